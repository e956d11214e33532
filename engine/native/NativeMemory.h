#pragma once
// Native (unmanaged) memory for the native containers: allocation by allocator
// kind, and safety handles that let every copy of a container tell whether the
// buffer it shares has been disposed.

#include <cstddef>
#include <cstdint>

namespace brenmoor::engine {

// Allocator kinds. Temp is for data that lives within one frame or one call,
// TempJob for data handed to jobs for a few frames, Persistent for data owned by
// an object for its whole life. They share one heap; the kind is recorded so
// that leaks can be counted per kind.
enum class Allocator : std::uint8_t { Invalid = 0, None = 1, Temp = 2, TempJob = 3, Persistent = 4 };

// What a constructor does with new slots.
enum class NativeArrayOptions : std::uint8_t { UninitializedMemory = 0, ClearMemory = 1 };

class NativeMemory {
public:
    // Allocates `size` bytes aligned to `alignment` (a power of two, at most 64). Throws
    // std::invalid_argument for Allocator::Invalid or None or a larger alignment,
    // std::bad_alloc when out of memory.
    static void* Malloc(std::size_t size, std::size_t alignment, Allocator allocator);
    // Malloc with every byte zero. Memory the kernel maps fresh for the call is zero already
    // and is not written again (a large block's pages are still taken at once); memory the
    // heap hands back from earlier blocks is cleared.
    static void* MallocZeroed(std::size_t size, std::size_t alignment, Allocator allocator);
    // Resizes a block from Malloc to `size` bytes, keeping its first bytes (as many
    // as both sizes hold), in place when the heap allows. The block may move.
    static void* Realloc(void* memory, std::size_t size, std::size_t alignment, Allocator allocator);
    // Frees a block from Malloc with the same allocator kind; nullptr is ignored.
    static void Free(void* memory, Allocator allocator);
    // Maps and backs, once, a region of `bytes` (whole huge pages, at most 128 MiB) that blocks
    // of 1 MiB and more are carved from while it has room, and go back to when freed, so that a
    // level's large arrays take no memory fresh from the kernel inside a frame. Call it at
    // start-up; later calls keep the first region. Returns the region's size (0 without one).
    static std::size_t ReserveLargeBlocks(std::size_t bytes);
    static std::size_t LargeBlocksReserved();
    // Blocks allocated and not yet freed, for one kind (leak checks in tests).
    static std::int64_t LiveAllocations(Allocator allocator);
};

// Identifies one live native buffer. Copies of a container copy the handle; the
// owner releases it on Dispose, after which IsValid() is false for every copy.
// Slots are never freed, so checking a stale handle is always safe.
class SafetyHandle {
public:
    SafetyHandle() = default;
    static SafetyHandle Create();
    // Invalidates the handle for every copy. Returns false when it was already
    // released (a second dispose through another copy) or is empty.
    bool Release();
    bool IsValid() const;
    bool IsEmpty() const { return m_Version == 0; }

private:
    SafetyHandle(std::uint32_t slot, std::uint32_t version) : m_Slot(slot), m_Version(version) {}
    std::uint32_t m_Slot = 0;
    std::uint32_t m_Version = 0;  // 0: no handle (a view of memory no container owns)
};

namespace detail {
[[noreturn]] void NativeCheckFailed(const char* message, const char* file, int line);
}

}  // namespace brenmoor::engine

// Debug-build check for native containers: bounds and use after dispose. It
// stops the program with a message in debug builds and costs nothing under NDEBUG.
#ifdef NDEBUG
#define BRENMOOR_NATIVE_ASSERT(condition, message) ((void)0)
#else
#define BRENMOOR_NATIVE_ASSERT(condition, message) \
    ((condition) ? (void)0 : ::brenmoor::engine::detail::NativeCheckFailed(message, __FILE__, __LINE__))
#endif
