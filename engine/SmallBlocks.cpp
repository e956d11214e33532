#include "engine/SmallBlocks.h"

#include <atomic>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define BRENMOOR_SMALL_BLOCKS_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRENMOOR_SMALL_BLOCKS_BYPASS 1
#endif
#endif

namespace brenmoor::engine {

#ifndef BRENMOOR_SMALL_BLOCKS_BYPASS
namespace {

constexpr std::size_t kClasses = SmallBlocks::kMaxBytes / SmallBlocks::kGranule;
// Fresh blocks are carved from chunks of this size, in address order, so a chunk's pages are
// touched only as its blocks are first handed out.
constexpr std::size_t kChunkBytes = std::size_t{64} << 10;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* freed = nullptr;
    std::byte* next = nullptr;  // the newest chunk's blocks not yet handed out
    std::byte* end = nullptr;
};

struct Lists {
    std::atomic<bool> locked{false};
    SizeClass classes[kClasses];

    void Lock() noexcept {
        while (locked.exchange(true, std::memory_order_acquire)) {
            while (locked.load(std::memory_order_relaxed)) {
            }
        }
    }
    void Unlock() noexcept { locked.store(false, std::memory_order_release); }
};

// Made before any code runs and never destroyed (it has nothing to destroy): objects with static
// storage may make and free blocks before and after every other static.
constinit Lists theLists{};
Lists& TheLists() { return theLists; }

std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / SmallBlocks::kGranule; }

// Out of the common path: the chunk is made without holding the lock.
[[gnu::noinline]] void* AllocateFromNewChunk(std::size_t index) {
    const std::size_t blockBytes = (index + 1) * SmallBlocks::kGranule;
    auto* chunk = static_cast<std::byte*>(::operator new(kChunkBytes));
    Lists& lists = TheLists();
    lists.Lock();
    SizeClass& sizeClass = lists.classes[index];
    // Another thread may have made one meanwhile: what is left of it is handed out later.
    for (std::byte* at = sizeClass.next; at != sizeClass.end; at += blockBytes) {
        auto* block = reinterpret_cast<FreeBlock*>(at);
        block->next = sizeClass.freed;
        sizeClass.freed = block;
    }
    sizeClass.next = chunk + blockBytes;
    sizeClass.end = chunk + kChunkBytes / blockBytes * blockBytes;
    lists.Unlock();
    return chunk;
}

}  // namespace
#endif

void* SmallBlocks::Allocate(std::size_t bytes) {
#ifdef BRENMOOR_SMALL_BLOCKS_BYPASS
    return ::operator new(bytes);
#else
    if (bytes > kMaxBytes) return ::operator new(bytes);
    const std::size_t index = ClassOf(bytes);
    Lists& lists = TheLists();
    lists.Lock();
    SizeClass& sizeClass = lists.classes[index];
    void* block;
    if (FreeBlock* freed = sizeClass.freed) {
        sizeClass.freed = freed->next;
        block = freed;
    } else if (sizeClass.next != sizeClass.end) {
        block = sizeClass.next;
        sizeClass.next += (index + 1) * kGranule;
    } else {
        lists.Unlock();
        return AllocateFromNewChunk(index);
    }
    lists.Unlock();
    return block;
#endif
}

void SmallBlocks::Free(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
#ifdef BRENMOOR_SMALL_BLOCKS_BYPASS
    (void)bytes;
    ::operator delete(block);
#else
    if (bytes > kMaxBytes) {
        ::operator delete(block);
        return;
    }
    Lists& lists = TheLists();
    auto* freed = static_cast<FreeBlock*>(block);
    lists.Lock();
    SizeClass& sizeClass = lists.classes[ClassOf(bytes)];
    freed->next = sizeClass.freed;
    sizeClass.freed = freed;
    lists.Unlock();
#endif
}

}  // namespace brenmoor::engine
