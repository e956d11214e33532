#include "engine/native/NativeMemory.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace brenmoor::engine {

namespace {

constexpr std::size_t kMaxAlignment = 64;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// From this size a block goes on huge pages: one fault for a whole huge page costs less than
// one per 4 KiB for its first touch, though up to half the page may go unused.
constexpr std::size_t kLargeBlock = std::size_t{1} << 20;

std::array<std::atomic<std::int64_t>, 5> g_liveAllocations{};

// Safety slots live in fixed chunks that are never freed or moved, so a check
// through a stale handle reads valid memory without a lock.
constexpr std::uint32_t kChunkBits = 12;
constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
constexpr std::uint32_t kMaxChunks = 4096;

struct SafetyTable {
    std::array<std::atomic<std::atomic<std::uint32_t>*>, kMaxChunks> chunks{};
    std::mutex mutex;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t nextSlot = 0;

    std::atomic<std::uint32_t>& At(std::uint32_t slot) {
        return chunks[slot >> kChunkBits].load(std::memory_order_acquire)[slot & (kChunkSize - 1)];
    }
};

SafetyTable& Table() {
    static SafetyTable* table = new SafetyTable();  // lives to the end of the process
    return *table;
}

void CheckRequest(std::size_t alignment, Allocator allocator) {
    if (allocator == Allocator::Invalid || allocator == Allocator::None)
        throw std::invalid_argument("allocator must be Temp, TempJob or Persistent");
    if (alignment > kMaxAlignment || alignment == 0 || (alignment & (alignment - 1)) != 0)
        throw std::invalid_argument("alignment must be a power of two up to 64");
}

// Zeroed large blocks mapped straight from the kernel, by address: fresh anonymous pages read
// zero, so they need no clearing. Only a huge-page-aligned address is looked up here.
struct MappedBlocks {
    std::mutex mutex;
    std::vector<std::pair<std::uintptr_t, std::size_t>> blocks;  // address, mapped length
};

MappedBlocks& Mapped() {
    static MappedBlocks* mapped = new MappedBlocks();  // lives to the end of the process
    return *mapped;
}

bool HugeAligned(const void* memory) { return (reinterpret_cast<std::uintptr_t>(memory) & (kHugePage - 1)) == 0; }

// Fresh zero memory of `bytes` (whole huge pages) starting on a huge-page boundary and advised
// for huge pages, or null.
void* MapHugeAligned(std::size_t bytes) {
    // One huge page more than needed, then the ends cut off, leaves an aligned block.
    void* mapping = ::mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = start + bytes + kHugePage;
    if (aligned > start) ::munmap(mapping, aligned - start);
    if (end > aligned + bytes) ::munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
    void* memory = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
    ::madvise(memory, bytes, MADV_HUGEPAGE);  // a hint; the memory works without it
#endif
    return memory;
}

// A fresh zero block of at least `size` bytes on huge-page boundaries, or null.
void* MapZeroed(std::size_t size) {
    const std::size_t bytes = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = MapHugeAligned(bytes);
    if (memory == nullptr) return nullptr;
    const auto aligned = reinterpret_cast<std::uintptr_t>(memory);
#if defined(MADV_POPULATE_WRITE)
    // The pages are taken now, as a clearing would have: a later first touch must not fault
    // inside some frame. Without the call (an older kernel) they are taken as touched.
    ::madvise(memory, bytes, MADV_POPULATE_WRITE);
#endif
    MappedBlocks& mapped = Mapped();
    try {
        const std::lock_guard lock(mapped.mutex);
        mapped.blocks.emplace_back(aligned, bytes);
    } catch (...) {
        ::munmap(memory, bytes);
        return nullptr;
    }
    return memory;
}

// The mapped length of a block from MapZeroed (0 for any other block), forgotten when `take`.
std::size_t MappedLength(const void* memory, bool take) {
    if (!HugeAligned(memory)) return 0;
    MappedBlocks& mapped = Mapped();
    const std::lock_guard lock(mapped.mutex);
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    for (auto it = mapped.blocks.begin(); it != mapped.blocks.end(); ++it) {
        if (it->first != address) continue;
        const std::size_t length = it->second;
        if (take) {
            *it = mapped.blocks.back();
            mapped.blocks.pop_back();
        }
        return length;
    }
    return 0;
}

// Large blocks carved from one region mapped and backed once, at start-up, in units of a huge
// page. Memory the kernel hands over later is slow to back at unpredictable times (a huge page
// may have to be found, or cleared by a host that never lent it before: milliseconds inside a
// frame); the region's memory is the process's own from then on. A freed block's units go back to
// the region and are cleared again only when handed out zeroed, and only as far as they were used.
class LargeBlockRegion {
public:
    static constexpr std::size_t kMaxUnits = 64;

    // Maps and backs `bytes` (whole units); false when it exists already or cannot be mapped.
    bool Make(std::size_t bytes) {
        const std::lock_guard lock(mutex_);
        if (base_.load(std::memory_order_relaxed) != 0) return false;
        const std::size_t units = std::min(kMaxUnits, bytes / kHugePage);
        if (units == 0) return false;
        const std::size_t length = units * kHugePage;
        auto* memory = static_cast<char*>(MapHugeAligned(length));
        if (memory == nullptr) return false;
        const auto aligned = reinterpret_cast<std::uintptr_t>(memory);
        bool populated = false;
#if defined(MADV_POPULATE_WRITE)
        populated = ::madvise(memory, length, MADV_POPULATE_WRITE) == 0;
#endif
        // A write per page where the kernel cannot populate; zero keeps the pages reading zero.
        if (!populated)
            for (std::size_t offset = 0; offset < length; offset += 4096) static_cast<volatile char*>(memory)[offset] = 0;
        units_ = units;
        unitUsed_.fill(0);
        unitDirtyBytes_.fill(0);
        blockSize_.fill(0);
        base_.store(aligned, std::memory_order_release);
        end_.store(aligned + length, std::memory_order_release);
        return true;
    }

    std::size_t Bytes() const { return end_.load(std::memory_order_acquire) - base_.load(std::memory_order_acquire); }

    bool Owns(const void* memory) const {
        const auto address = reinterpret_cast<std::uintptr_t>(memory);
        return address >= base_.load(std::memory_order_acquire) && address < end_.load(std::memory_order_acquire);
    }

    // A block of `size` bytes (at least 1), zeroed when asked; null when no run of free units is
    // long enough. A zeroed block takes the run with the fewest used bytes to clear, any other
    // block the run with the most (leaving clean units for zeroed ones).
    void* Take(std::size_t size, bool zeroed) {
        if (base_.load(std::memory_order_acquire) == 0) return nullptr;
        const std::size_t count = (size + kHugePage - 1) / kHugePage;
        const std::lock_guard lock(mutex_);
        std::size_t best = units_;
        std::size_t bestDirty = 0;
        for (std::size_t first = 0; first + count <= units_; ++first) {
            std::size_t dirty = 0;
            std::size_t unit = first;
            for (; unit < first + count && unitUsed_[unit] == 0; ++unit) dirty += unitDirtyBytes_[unit];
            if (unit < first + count) {
                first = unit;  // the run is broken by a used unit: go on past it
                continue;
            }
            if (best == units_ || (zeroed ? dirty < bestDirty : dirty > bestDirty)) {
                best = first;
                bestDirty = dirty;
            }
        }
        if (best == units_) return nullptr;
        auto* memory = reinterpret_cast<char*>(base_.load(std::memory_order_relaxed) + best * kHugePage);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t unit = best + i;
            // Only as far as the request reaches: bytes past it are cleared when a later block uses them.
            const std::size_t wanted = std::min(kHugePage, size - i * kHugePage);
            if (zeroed && unitDirtyBytes_[unit] != 0) {
                std::memset(memory + i * kHugePage, 0, std::min<std::size_t>(unitDirtyBytes_[unit], wanted));
                if (unitDirtyBytes_[unit] <= wanted) unitDirtyBytes_[unit] = 0;
            }
            unitUsed_[unit] = 1;
        }
        blockSize_[best] = size;
        return memory;
    }

    // The size a block from Take was asked with.
    std::size_t SizeOf(const void* memory) {
        const std::lock_guard lock(mutex_);
        return blockSize_[UnitOf(memory)];
    }

    void Give(void* memory) {
        const std::lock_guard lock(mutex_);
        const std::size_t first = UnitOf(memory);
        const std::size_t size = blockSize_[first];
        const std::size_t count = (size + kHugePage - 1) / kHugePage;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t unit = first + i;
            // The holder may have written anywhere in the bytes it asked for.
            unitDirtyBytes_[unit] = std::max<std::size_t>(unitDirtyBytes_[unit], std::min(kHugePage, size - i * kHugePage));
            unitUsed_[unit] = 0;
        }
        blockSize_[first] = 0;
    }

private:
    std::size_t UnitOf(const void* memory) const {
        return (reinterpret_cast<std::uintptr_t>(memory) - base_.load(std::memory_order_relaxed)) / kHugePage;
    }

    std::mutex mutex_;
    std::atomic<std::uintptr_t> base_{0};
    std::atomic<std::uintptr_t> end_{0};
    std::size_t units_ = 0;
    std::array<std::uint8_t, kMaxUnits> unitUsed_{};
    std::array<std::uint32_t, kMaxUnits> unitDirtyBytes_{};  // from the unit's start: what holders may have written
    std::array<std::size_t, kMaxUnits> blockSize_{};         // by a block's first unit
};

LargeBlockRegion& Region() {
    static LargeBlockRegion* region = new LargeBlockRegion();  // lives to the end of the process
    return *region;
}

}  // namespace

std::size_t NativeMemory::ReserveLargeBlocks(std::size_t bytes) {
    LargeBlockRegion& region = Region();
    region.Make(bytes);
    return region.Bytes();
}

std::size_t NativeMemory::LargeBlocksReserved() { return Region().Bytes(); }

void* NativeMemory::MallocZeroed(std::size_t size, std::size_t alignment, Allocator allocator) {
    CheckRequest(alignment, allocator);
    if (size < kHugePage) {
        // Cleared here, not left to the heap (which skips memory fresh from the kernel): its
        // pages are then taken now, not at a first touch inside some later frame.
        void* memory = Malloc(size, alignment, allocator);
        std::memset(memory, 0, size);
        return memory;
    }
    void* memory = Region().Take(size, true);
    if (memory == nullptr) memory = MapZeroed(size);
    if (memory == nullptr) throw std::bad_alloc();
    g_liveAllocations[static_cast<std::size_t>(allocator)].fetch_add(1, std::memory_order_relaxed);
    return memory;
}

void* NativeMemory::Malloc(std::size_t size, std::size_t alignment, Allocator allocator) {
    CheckRequest(alignment, allocator);
    if (size == 0) size = 1;
    // malloc's blocks are aligned for every fundamental type; wider alignments
    // take the aligned allocator, whose blocks free() also releases.
    void* memory = nullptr;
    if (size >= kLargeBlock && (memory = Region().Take(size, false)) != nullptr) {
        // A large block from the region backed at start-up.
    } else if (size >= kLargeBlock) {
        // A large block (a level's grids and maps) on huge pages: its first touch, usually
        // clearing it, then takes a few page faults instead of one per 4 KiB page.
        const std::size_t bytes = (size + kHugePage - 1) / kHugePage * kHugePage;
        memory = std::aligned_alloc(kHugePage, bytes);
#if defined(MADV_HUGEPAGE)
        if (memory != nullptr) ::madvise(memory, bytes, MADV_HUGEPAGE);  // a hint; the block works without it
#endif
    } else {
        memory = alignment <= alignof(std::max_align_t)
                     ? std::malloc(size)
                     : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }
    if (memory == nullptr) throw std::bad_alloc();
    g_liveAllocations[static_cast<std::size_t>(allocator)].fetch_add(1, std::memory_order_relaxed);
    return memory;
}

void* NativeMemory::Realloc(void* memory, std::size_t size, std::size_t alignment, Allocator allocator) {
    if (memory == nullptr) return Malloc(size, alignment, allocator);
    if (alignment > alignof(std::max_align_t)) {
        // No aligned realloc: a new block, and the caller copies what it needs.
        throw std::invalid_argument("Realloc supports fundamental alignments only");
    }
    if (Region().Owns(memory)) {
        // A block from the region moves to a block from Malloc; the count of live blocks stays.
        void* moved = Malloc(size, alignment, allocator);
        std::memcpy(moved, memory, std::min(Region().SizeOf(memory), size == 0 ? std::size_t{1} : size));
        Free(memory, allocator);
        return moved;
    }
    if (const std::size_t mapped = MappedLength(memory, false); mapped != 0) {
        // A mapped block moves to a block from Malloc; the count of live blocks stays.
        void* moved = Malloc(size, alignment, allocator);
        std::memcpy(moved, memory, std::min(mapped, size == 0 ? std::size_t{1} : size));
        Free(memory, allocator);
        return moved;
    }
    void* resized = std::realloc(memory, size == 0 ? 1 : size);
    if (resized == nullptr) throw std::bad_alloc();
    return resized;
}

void NativeMemory::Free(void* memory, Allocator allocator) {
    if (memory == nullptr) return;
    if (Region().Owns(memory))
        Region().Give(memory);
    else if (const std::size_t mapped = MappedLength(memory, true); mapped != 0)
        ::munmap(memory, mapped);
    else
        std::free(memory);
    g_liveAllocations[static_cast<std::size_t>(allocator)].fetch_sub(1, std::memory_order_relaxed);
}

std::int64_t NativeMemory::LiveAllocations(Allocator allocator) {
    return g_liveAllocations[static_cast<std::size_t>(allocator)].load(std::memory_order_relaxed);
}

SafetyHandle SafetyHandle::Create() {
    SafetyTable& table = Table();
    std::lock_guard lock(table.mutex);
    std::uint32_t slot;
    if (!table.freeSlots.empty()) {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        slot = table.nextSlot;
        std::uint32_t chunk = slot >> kChunkBits;
        if (chunk >= kMaxChunks) throw std::bad_alloc();
        if (table.chunks[chunk].load(std::memory_order_relaxed) == nullptr) {
            auto* fresh = new std::atomic<std::uint32_t>[kChunkSize];
            for (std::uint32_t i = 0; i < kChunkSize; ++i) fresh[i].store(1, std::memory_order_relaxed);
            table.chunks[chunk].store(fresh, std::memory_order_release);
        }
        ++table.nextSlot;
    }
    std::uint32_t version = table.At(slot).load(std::memory_order_relaxed);
    return SafetyHandle(slot, version);
}

bool SafetyHandle::Release() {
    if (m_Version == 0) return false;
    SafetyTable& table = Table();
    std::lock_guard lock(table.mutex);
    std::atomic<std::uint32_t>& cell = table.At(m_Slot);
    if (cell.load(std::memory_order_relaxed) != m_Version) return false;
    // The next owner of the slot gets a new version; 0 means "no handle".
    std::uint32_t next = m_Version + 1;
    if (next == 0) next = 1;
    cell.store(next, std::memory_order_release);
    table.freeSlots.push_back(m_Slot);
    return true;
}

bool SafetyHandle::IsValid() const {
    if (m_Version == 0) return false;
    return Table().At(m_Slot).load(std::memory_order_acquire) == m_Version;
}

namespace detail {
void NativeCheckFailed(const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: native container check failed: %s\n", file, line, message);
    std::fflush(stderr);
    std::abort();
}
}  // namespace detail

}  // namespace brenmoor::engine
