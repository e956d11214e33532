#include "engine/BlockPool.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include <sys/mman.h>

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
    : alignment_(std::max<std::size_t>(alignment, 1)), blocksPerChunk_(std::max<std::size_t>(blocksPerChunk, 1)) {
    if ((alignment_ & (alignment_ - 1)) != 0) throw std::invalid_argument("block alignment must be a power of two");
    blockSize_ = std::max<std::size_t>(blockSize, 1);
    blockSize_ = (blockSize_ + alignment_ - 1) / alignment_ * alignment_;
}

BlockPool::~BlockPool() = default;

void BlockPool::ChunkDeleter::operator()(std::byte* chunk) const {
    ::operator delete(chunk, std::align_val_t(alignment));
}

void BlockPool::AddChunk() {
    // The first chunk is small (most engines make few objects); later ones are
    // huge pages, so tens of thousands of objects sit on a few pages instead
    // of thousands of small ones and random access to them misses the address
    // cache far less. Blocks are handed out from the chunk's start in address
    // order, so its pages are touched only as they are used.
    const bool huge = !chunks_.empty() && blockSize_ <= kHugePage;
    std::size_t bytes = huge ? kHugePage : blockSize_ * blocksPerChunk_;
    const std::size_t alignment = huge ? std::max(alignment_, kHugePage) : alignment_;
    const std::size_t blocks = bytes / blockSize_;
    free_.reserve(blocks_ + blocks);  // so Free never allocates
    chunks_.reserve(chunks_.size() + 1);
    auto* chunk = static_cast<std::byte*>(::operator new(bytes, std::align_val_t(alignment)));
    chunks_.emplace_back(chunk, ChunkDeleter{alignment});
    blocks_ += blocks;
#if defined(MADV_HUGEPAGE)
    if (huge) ::madvise(chunk, bytes, MADV_HUGEPAGE);  // a hint; without it the chunk still works
#endif
    next_ = chunk;
    end_ = chunk + blocks * blockSize_;
}

void BlockPool::Prefetch(const std::byte* block) const {
    for (std::size_t offset = 0; offset < blockSize_; offset += 64) __builtin_prefetch(block + offset, 1, 3);
}

void* BlockPool::Allocate() {
#ifdef BRENMOOR_BLOCK_POOL_BYPASS
    return ::operator new(blockSize_, std::align_val_t(alignment_));
#else
    if (!free_.empty()) {
        std::byte* block = free_.back();
        free_.pop_back();
        if (!free_.empty()) Prefetch(free_.back());
        return block;
    }
    if (next_ == end_) AddChunk();
    void* block = next_;
    next_ += blockSize_;
    return block;
#endif
}

void BlockPool::Free(void* block) {
    if (block == nullptr) return;
#ifdef BRENMOOR_BLOCK_POOL_BYPASS
    ::operator delete(block, std::align_val_t(alignment_));
#else
    free_.push_back(static_cast<std::byte*>(block));
#endif
}

void BlockPool::Reserve(std::size_t blocks) {
#ifndef BRENMOOR_BLOCK_POOL_BYPASS
    while (spare() < blocks) {
        // The newest chunk's blocks not yet handed out are listed as free (lowest address
        // last, so handed out first) rather than left behind by the new chunk.
        for (std::byte* block = end_; block != next_;) {
            block -= blockSize_;
            free_.push_back(block);
        }
        next_ = end_;
        AddChunk();
        constexpr std::size_t kPage = 4096;
        for (std::byte* page = next_; page < end_; page += kPage) *reinterpret_cast<volatile std::byte*>(page) = std::byte{0};
    }
#else
    (void)blocks;
#endif
}

}  // namespace brenmoor::engine
