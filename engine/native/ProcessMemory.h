#pragma once
// How the process's C heap grows and keeps its memory. A frame that builds many small objects
// at once (a match's snake views) would otherwise spend most of its time in the kernel, backing
// each fresh heap page on its first touch.

#include <cstddef>

namespace brenmoor::engine {

class ProcessMemory {
public:
    // The heap the game starts with, already backed by the kernel: about what a DeathMatch's
    // level and its snakes hold by the time every snake is drawn.
    static constexpr std::size_t kReserveBytes = std::size_t{48} << 20;
    // The native containers' region for blocks of 1 MiB and more (NativeMemory::ReserveLargeBlocks),
    // backed at start-up too: a DeathMatch level's object grid holds 6 MiB of it, larger levels more.
    static constexpr std::size_t kLargeBlockBytes = std::size_t{16} << 20;

    // Applies the game's heap policy, once: every thread allocates from one heap, which keeps
    // what it has grown to instead of handing it back between matches and starts with
    // kReserveBytes backed now (on huge pages where the kernel grants them), so that the first
    // match's allocations land on memory touched before it began. Call it early in main,
    // before threads start; later calls do nothing. Where the C library's heap cannot be tuned
    // (another C library, or a sanitizer's allocator in its place) it does nothing at all.
    static void ApplyGamePolicy();
    // The bytes ApplyGamePolicy backed in advance (0 before it runs, or where it does nothing).
    static std::size_t ReservedBytes();
};

}  // namespace brenmoor::engine
