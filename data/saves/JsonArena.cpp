#include "data/saves/JsonArena.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BRENMOOR_JSON_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRENMOOR_JSON_ARENA_ASAN 1
#endif
#endif
#ifdef BRENMOOR_JSON_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace brenmoor {

namespace {
constexpr size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }
// Blocks double up to this size, so that a huge document does not overshoot by as much again.
constexpr size_t LargestGrowth = size_t{8} << 20;
// Each thread keeps the first block of the last document it freed (up to this size) for its next
// one: a large block freed and taken again per document costs the allocator a merge of all its
// small free chunks each time.
constexpr size_t KeptBlock = size_t{1} << 20;

// The first block of the thread's last freed document, for its next one. While kept it is
// poisoned for the address sanitizer, so that a value left pointing into a freed document is
// still caught.
struct KeptFirstBlock {
    void* memory = nullptr;
    size_t bytes = 0;
    bool gone = false;  // the thread is ending: documents freed after this keep nothing
    ~KeptFirstBlock() {
        Drop();
        gone = true;
    }
    void Drop() noexcept {
        if (memory == nullptr) return;
        Unpoison();
        std::free(memory);
        memory = nullptr;
        bytes = 0;
    }
    void Poison() noexcept {
#ifdef BRENMOOR_JSON_ARENA_ASAN
        ASAN_POISON_MEMORY_REGION(memory, bytes);
#endif
    }
    void Unpoison() noexcept {
#ifdef BRENMOOR_JSON_ARENA_ASAN
        ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
#endif
    }
};
thread_local KeptFirstBlock kept;
}  // namespace

JsonArena* JsonArena::Create(size_t firstBlock) {
    const size_t head = RoundUp(sizeof(JsonArena), Alignment);
    size_t room = RoundUp(std::max<size_t>(firstBlock, 256), Alignment);
    void* memory;
    // Not a block far larger than asked for, which a small document could hold for long.
    if (kept.memory != nullptr && kept.bytes >= head + room && kept.bytes / 4 <= head + room) {
        kept.Unpoison();
        memory = kept.memory;
        room = kept.bytes - head;
        kept.memory = nullptr;
        kept.bytes = 0;
    } else {
        memory = std::malloc(head + room);
        if (memory == nullptr) throw std::bad_alloc();
    }
    auto* arena = new (memory) JsonArena();
    arena->next_ = static_cast<char*>(memory) + head;
    arena->end_ = arena->next_ + room;
    arena->nextBlock_ = std::min(room * 2, LargestGrowth);
    return arena;
}

void JsonArena::Destroy(JsonArena* arena) noexcept {
    if (arena == nullptr) return;
    // The first block, when it was the only one, runs from the arena to the end of its room.
    char* const first = reinterpret_cast<char*>(arena);
    const size_t bytes = arena->blocks_ == nullptr ? static_cast<size_t>(arena->end_ - first) : 0;
    for (Block* b = arena->blocks_; b != nullptr;) {
        Block* previous = b->previous;
        std::free(b);
        b = previous;
    }
    arena->~JsonArena();
    if (bytes != 0 && bytes <= KeptBlock && bytes > kept.bytes && !kept.gone) {
        kept.Drop();
        kept.memory = arena;
        kept.bytes = bytes;
        kept.Poison();
        return;
    }
    std::free(arena);
}

void* JsonArena::AllocateSlow(size_t bytes) {
    const size_t head = RoundUp(sizeof(Block), Alignment);
    const size_t room = std::max(nextBlock_, bytes);
    void* memory = std::malloc(head + room);
    if (memory == nullptr) throw std::bad_alloc();
    auto* block = static_cast<Block*>(memory);
    block->previous = blocks_;
    blocks_ = block;
    next_ = static_cast<char*>(memory) + head;
    end_ = next_ + room;
    nextBlock_ = std::max(nextBlock_, std::min(room * 2, LargestGrowth));
    void* p = next_;
    next_ += bytes;
    return p;
}

}  // namespace brenmoor
