#include "engine/native/ProcessMemory.h"

#include "engine/native/NativeMemory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

// A sanitizer brings its own allocator: the C library's heap is not the one in use.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BRENMOOR_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define BRENMOOR_SANITIZER_HEAP 1
#endif
#endif

namespace brenmoor::engine {

namespace {

std::atomic<std::size_t> g_heapReservedBytes{0};

#if defined(__GLIBC__) && !defined(BRENMOOR_SANITIZER_HEAP)

// Blocks from this size up are mapped on their own when the heap has no room left for them;
// the heap's own memory serves everything smaller. Any tuning turns off the C library's own
// rule that raises this bound as large blocks come and go, so it is set here to about where
// that rule settles once a match has run.
constexpr std::size_t kHeapMapThreshold = std::size_t{4} << 20;
// The reserve is taken in pieces below kHeapMapThreshold, so they come from the heap's top and
// merge back into it when freed.
constexpr std::size_t kReservePieceBytes = std::size_t{1} << 20;
constexpr std::size_t kReservePieces = ProcessMemory::kReserveBytes / kReservePieceBytes;

// The heap grows by its default pad again once the reserve is made.
constexpr int kHeapDefaultTopPad = 128 << 10;
constexpr std::uintptr_t kHeapHugePage = std::uintptr_t{2} << 20;

// Backs [begin, end) with memory now: one call where the kernel can, else a write per page.
void PopulateHeapRange(char* begin, char* end) {
#if defined(MADV_POPULATE_WRITE)
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / page * page;
    if (last > first && ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE) == 0) return;
#endif
    // The block is the caller's until freed: writing into it is sound, and volatile keeps the
    // writes from being left out.
    for (volatile char* p = begin; p < end; p += 4096) *p = 0;
    if (end > begin) *(static_cast<volatile char*>(end) - 1) = 0;
}

// Grows the heap by the whole reserve in one step and asks for huge pages over it before any of
// its pages is touched (a 2 MiB range with one small page in it can no longer become a huge
// page). The hot data of the match's frames then lives on a few dozen pages instead of thousands
// of 4 KiB ones, which the processor's address cache holds. Returns the block that made the heap
// grow, for the caller to free once the reserve is made; a hint only: nothing depends on it.
void* GrowHeapOnHugePages() {
    if (mallopt(M_TOP_PAD, static_cast<int>(ProcessMemory::kReserveBytes)) != 1) return nullptr;
    // A block larger than the heap's free top makes the heap grow by the block and the pad.
    void* grow = std::malloc(mallinfo2().keepcost + 64);
    mallopt(M_TOP_PAD, kHeapDefaultTopPad);
    const auto begin = reinterpret_cast<std::uintptr_t>(grow);
    const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    // Only where the block is in the heap's own range just grown (not mapped on its own).
    if (grow != nullptr && begin < end && end - begin <= 2 * ProcessMemory::kReserveBytes) {
        const std::uintptr_t first = (begin + kHeapHugePage - 1) / kHeapHugePage * kHeapHugePage;
        const std::uintptr_t last = end / kHeapHugePage * kHeapHugePage;
#if defined(MADV_HUGEPAGE)
        if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
    }
    return grow;
}

void ApplyHeapPolicy() {
    // Never shrink: memory handed back after a match would be backed again, page by page, in
    // the next one's frames.
    if (mallopt(M_TRIM_THRESHOLD, 1 << 30) != 1) return;
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapMapThreshold));
    // The job workers take their blocks from the same heap, so a level's loading jobs land on
    // the reserve too instead of each growing an arena of its own; they allocate little, so
    // the one heap's lock is seldom waited for.
    mallopt(M_ARENA_MAX, 1);
    void* grow = GrowHeapOnHugePages();
    // The block holds the heap's free top from before, which may never have been touched.
    if (grow != nullptr)
        PopulateHeapRange(static_cast<char*>(grow), static_cast<char*>(grow) + malloc_usable_size(grow));
    void* pieces[kReservePieces] = {};
    std::size_t taken = 0;
    for (; taken < kReservePieces; ++taken) {
        pieces[taken] = std::malloc(kReservePieceBytes);
        if (pieces[taken] == nullptr) break;
        PopulateHeapRange(static_cast<char*>(pieces[taken]), static_cast<char*>(pieces[taken]) + kReservePieceBytes);
    }
    // Last first, so that each piece joins the free top of the heap as it is freed.
    for (std::size_t i = taken; i-- > 0;) std::free(pieces[i]);
    std::free(grow);
    g_heapReservedBytes.store(taken * kReservePieceBytes, std::memory_order_relaxed);
    NativeMemory::ReserveLargeBlocks(ProcessMemory::kLargeBlockBytes);
}

#else

void ApplyHeapPolicy() {}

#endif

}  // namespace

void ProcessMemory::ApplyGamePolicy() {
    static std::once_flag once;
    std::call_once(once, ApplyHeapPolicy);
}

std::size_t ProcessMemory::ReservedBytes() { return g_heapReservedBytes.load(std::memory_order_relaxed); }

}  // namespace brenmoor::engine
