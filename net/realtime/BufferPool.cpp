/*
 * Recycles byte buffers through one static queue, taking from the front and returning to the back
 * under the lock.
 */
#include "net/realtime/BufferPool.h"

namespace brenmoor::NetcodeLink {

std::mutex BufferPool::lock_;
std::deque<std::shared_ptr<ByteBuffer>> BufferPool::pool;

std::shared_ptr<ByteBuffer> BufferPool::GetBuffer(std::int32_t size) {
    {
        std::lock_guard guard(lock_);
        if (!pool.empty()) {
            std::shared_ptr<ByteBuffer> buffer = std::move(pool.front());
            pool.pop_front();
            buffer->SetSize(size);
            return buffer;
        }
    }
    // Allocates after the lock is released, so other threads are not held up.
    return std::make_shared<ByteBuffer>(size);
}

void BufferPool::ReturnBuffer(std::shared_ptr<ByteBuffer> buffer) {
    // Null is never pooled, so GetBuffer can dereference what it pops.
    if (!buffer) return;
    std::lock_guard guard(lock_);
    pool.push_back(std::move(buffer));
}

std::size_t BufferPool::Count() {
    std::lock_guard guard(lock_);
    return pool.size();
}

}  // namespace brenmoor::NetcodeLink
