#pragma once
// Blocks for the small records the engine makes and frees by the thousand when objects come and
// go (components, liveness flags, event handlers): each size (rounded up to 16 bytes) has a list
// of freed blocks, reused last-freed first, so making and freeing one is a few instructions and
// no call into the heap. Larger requests go to the heap. Any thread may allocate and free (a
// short lock guards the lists); blocks are kept for the process's life. Under
// AddressSanitizer every block is its own heap allocation, so a use after free is still caught.

#include <cstddef>
#include <new>

namespace brenmoor::engine {

class SmallBlocks {
public:
    /// Sizes up to this come from the lists; larger ones from the heap.
    static constexpr std::size_t kMaxBytes = 512;
    static constexpr std::size_t kGranule = 16;

    /// A block of at least `bytes` bytes, aligned for any fundamental type; throws std::bad_alloc.
    static void* Allocate(std::size_t bytes);
    /// Gives back a block from Allocate with the same `bytes` (null: nothing).
    static void Free(void* block, std::size_t bytes) noexcept;
};

/// An allocator over SmallBlocks, for std::allocate_shared and containers of small records.
template <typename T>
struct SmallBlockAllocator {
    using value_type = T;
    SmallBlockAllocator() = default;
    template <typename U>
    SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned records need their own allocator");
        return static_cast<T*>(SmallBlocks::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { SmallBlocks::Free(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const SmallBlockAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace brenmoor::engine
