#include "data/saves/JsonArena.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace brenmoor {

namespace {
constexpr size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }
// Blocks double up to this size, so that a huge document does not overshoot by as much again.
constexpr size_t LargestGrowth = size_t{8} << 20;
}  // namespace

JsonArena* JsonArena::Create(size_t firstBlock) {
    const size_t head = RoundUp(sizeof(JsonArena), Alignment);
    const size_t room = RoundUp(std::max<size_t>(firstBlock, 256), Alignment);
    void* memory = std::malloc(head + room);
    if (memory == nullptr) throw std::bad_alloc();
    auto* arena = new (memory) JsonArena();
    arena->next_ = static_cast<char*>(memory) + head;
    arena->end_ = arena->next_ + room;
    arena->nextBlock_ = std::min(room * 2, LargestGrowth);
    return arena;
}

void JsonArena::Destroy(JsonArena* arena) noexcept {
    if (arena == nullptr) return;
    for (Block* b = arena->blocks_; b != nullptr;) {
        Block* previous = b->previous;
        std::free(b);
        b = previous;
    }
    arena->~JsonArena();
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
