#pragma once
// The shared pool of byte buffers, oldest first, guarded by one lock.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "net/realtime/ByteBuffer.h"

namespace brenmoor::NetcodeLink {

class BufferPool {
public:
    // The oldest pooled buffer resized to `size`, or a new one of that size.
    static std::shared_ptr<ByteBuffer> GetBuffer(std::int32_t size);
    static void ReturnBuffer(std::shared_ptr<ByteBuffer> buffer);
    static std::size_t Count();

private:
    static std::mutex lock_;
    static std::deque<std::shared_ptr<ByteBuffer>> pool;
};

}  // namespace brenmoor::NetcodeLink
