#include "engine/BlockPool.h"

#include <algorithm>
#include <new>
#include <stdexcept>

// Under AddressSanitizer every block is its own allocation, so a use after
// Free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define BRENMOOR_BLOCK_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRENMOOR_BLOCK_POOL_BYPASS 1
#endif
#endif

namespace brenmoor::engine {

BlockPool::BlockPool(std::size_t blockSize, std::size_t alignment, std::size_t blocksPerChunk)
    : alignment_(std::max(alignment, alignof(FreeBlock))), blocksPerChunk_(std::max<std::size_t>(blocksPerChunk, 1)) {
    if ((alignment_ & (alignment_ - 1)) != 0) throw std::invalid_argument("block alignment must be a power of two");
    blockSize_ = std::max(blockSize, sizeof(FreeBlock));
    blockSize_ = (blockSize_ + alignment_ - 1) / alignment_ * alignment_;
}

BlockPool::~BlockPool() = default;

void BlockPool::ChunkDeleter::operator()(std::byte* chunk) const {
    ::operator delete(chunk, std::align_val_t(alignment));
}

void BlockPool::AddChunk() {
    auto* chunk = static_cast<std::byte*>(::operator new(blockSize_* blocksPerChunk_, std::align_val_t(alignment_)));
    chunks_.emplace_back(chunk, ChunkDeleter{alignment_});
    // Filed in reverse so the chunk hands its blocks out in address order.
    for (std::size_t i = blocksPerChunk_; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockSize_);
        block->next = free_;
        free_ = block;
    }
}

void* BlockPool::Allocate() {
#ifdef BRENMOOR_BLOCK_POOL_BYPASS
    return ::operator new(blockSize_, std::align_val_t(alignment_));
#else
    if (free_ == nullptr) AddChunk();
    FreeBlock* block = free_;
    free_ = block->next;
    return block;
#endif
}

void BlockPool::Free(void* block) {
    if (block == nullptr) return;
#ifdef BRENMOOR_BLOCK_POOL_BYPASS
    ::operator delete(block, std::align_val_t(alignment_));
#else
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_;
    free_ = freed;
#endif
}

}  // namespace brenmoor::engine
