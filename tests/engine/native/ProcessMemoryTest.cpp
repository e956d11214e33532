#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/native/ProcessMemory.h"

namespace brenmoor::engine {
namespace {

// This thread's faults only: the program's other threads (a job pool left by an earlier test)
// may fault meanwhile on a busy machine.
long ProcessMemoryTestMinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Allocates `bytes` in blocks of the sizes a busy frame asks for, writes every page, and frees
// them; returns the minor page faults that took.
long ProcessMemoryTestFaultsToFill(std::size_t bytes) {
    const std::size_t sizes[] = {48, 256, 4096, 65536, 1 << 20};
    std::vector<void*> blocks;
    blocks.reserve(4096);
    const long before = ProcessMemoryTestMinorFaults();
    std::size_t filled = 0;
    for (std::size_t i = 0; filled < bytes; ++i) {
        const std::size_t size = sizes[i % std::size(sizes)];
        void* block = std::malloc(size);
        std::memset(block, 1, size);
        blocks.push_back(block);
        filled += size;
    }
    const long faults = ProcessMemoryTestMinorFaults() - before;
    for (void* block : blocks) std::free(block);
    return faults;
}

TEST(ProcessMemoryTest, HeapStartsBackedKeepsWhatItFreedAndIsMadeOnce) {
    ProcessMemory::ApplyGamePolicy();
    if (ProcessMemory::ReservedBytes() == 0) GTEST_SKIP() << "this heap is not the C library's (a sanitizer's)";
    EXPECT_EQ(ProcessMemory::ReservedBytes(), ProcessMemory::kReserveBytes);

    // 16 MB is some 4,000 pages: fresh heap would fault on each. A few faults are allowed for
    // the bookkeeping vector.
    constexpr std::size_t kFill = std::size_t{16} << 20;
    EXPECT_LT(ProcessMemoryTestFaultsToFill(kFill), 64);
    // A second call makes no second reserve, and what was freed stays backed for the next use.
    ProcessMemory::ApplyGamePolicy();
    EXPECT_EQ(ProcessMemory::ReservedBytes(), ProcessMemory::kReserveBytes);
    EXPECT_LT(ProcessMemoryTestFaultsToFill(kFill), 64);
}

}  // namespace
}  // namespace brenmoor::engine
