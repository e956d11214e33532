#pragma once
// The bump arena of one parsed JSON document: the storage of every array and object in the tree
// comes from a few large blocks, taken in one go and freed in one go with the document's root.
#include <cstddef>

namespace brenmoor {

class JsonArena {
public:
    // The first block holds the arena itself and about firstBlock bytes; later blocks double.
    static JsonArena* Create(size_t firstBlock);
    static void Destroy(JsonArena* arena) noexcept;

    // Room for bytes, aligned for any JSON node; never null (throws std::bad_alloc).
    void* Allocate(size_t bytes) {
        bytes = (bytes + (Alignment - 1)) & ~(Alignment - 1);
        if (static_cast<size_t>(end_ - next_) < bytes) return AllocateSlow(bytes);
        void* p = next_;
        next_ += bytes;
        return p;
    }

    JsonArena(const JsonArena&) = delete;
    JsonArena& operator=(const JsonArena&) = delete;

private:
    static constexpr size_t Alignment = alignof(std::max_align_t);
    struct Block {
        Block* previous;
    };

    JsonArena() = default;
    void* AllocateSlow(size_t bytes);

    char* next_ = nullptr;
    char* end_ = nullptr;
    Block* blocks_ = nullptr;  // the later blocks, newest first
    size_t nextBlock_ = 0;
};

}  // namespace brenmoor
