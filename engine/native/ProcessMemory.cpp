#include "engine/native/ProcessMemory.h"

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

std::atomic<std::size_t> g_reservedBytes{0};

#if defined(__GLIBC__) && !defined(BRENMOOR_SANITIZER_HEAP)

// Blocks from this size up are mapped on their own when the heap has no room left for them;
// the heap's own memory serves everything smaller. Any tuning turns off the C library's own
// rule that raises this bound as large blocks come and go, so it is set here to about where
// that rule settles once a match has run.
constexpr std::size_t kMapThreshold = std::size_t{4} << 20;
// The reserve is taken in pieces below kMapThreshold, so they come from the heap's top and
// merge back into it when freed.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
constexpr std::size_t kPieces = ProcessMemory::kReserveBytes / kPieceBytes;

// Backs [begin, end) with memory now: one call where the kernel can, else a write per page.
void Populate(char* begin, char* end) {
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

void Apply() {
    // Never shrink: memory handed back after a match would be backed again, page by page, in
    // the next one's frames.
    if (mallopt(M_TRIM_THRESHOLD, 1 << 30) != 1) return;
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMapThreshold));
    // The job workers take their blocks from the same heap, so a level's loading jobs land on
    // the reserve too instead of each growing an arena of its own; they allocate little, so
    // the one heap's lock is seldom waited for.
    mallopt(M_ARENA_MAX, 1);
    void* pieces[kPieces] = {};
    std::size_t taken = 0;
    for (; taken < kPieces; ++taken) {
        pieces[taken] = std::malloc(kPieceBytes);
        if (pieces[taken] == nullptr) break;
        Populate(static_cast<char*>(pieces[taken]), static_cast<char*>(pieces[taken]) + kPieceBytes);
    }
    // Last first, so that each piece joins the free top of the heap as it is freed.
    for (std::size_t i = taken; i-- > 0;) std::free(pieces[i]);
    g_reservedBytes.store(taken * kPieceBytes, std::memory_order_relaxed);
}

#else

void Apply() {}

#endif

}  // namespace

void ProcessMemory::ApplyGamePolicy() {
    static std::once_flag once;
    std::call_once(once, Apply);
}

std::size_t ProcessMemory::ReservedBytes() { return g_reservedBytes.load(std::memory_order_relaxed); }

}  // namespace brenmoor::engine
