/*
 * Exercises the native containers and the allocator beneath them: sharing between copies, zeroing,
 * resizing, alignment, sorting and debug checks. Copies of an array or list refer to the same
 * storage, so the tests write through one copy and read through another, then dispose through a
 * single owner. Many tests compare the live allocation count with a baseline taken at their start,
 * which shows leaks without assuming that nothing else is allocated. Death tests at the end cover
 * misuse that stops the process in debug builds.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "engine/native/NativeArray.h"
#include "engine/native/NativeList.h"
#include "engine/native/NativeSlice.h"
#include "engine/native/NativeSort.h"

namespace brenmoor::engine {
namespace {

// Two floats in front of the id, so that the stride test has a field away from the start of the
// record.
struct Point {
    float x;
    float y;
    int id;
};

TEST(NativeArrayTest, CopiesShareOneBufferAndOwnerDisposesOnce) {
    std::int64_t before = NativeMemory::LiveAllocations(Allocator::Persistent);
    NativeArray<int> owner(4, Allocator::Persistent);
    EXPECT_TRUE(owner.IsCreated());
    EXPECT_EQ(owner.Length(), 4);
    for (int v : owner) EXPECT_EQ(v, 0);  // cleared by default
    NativeArray<int> copy = owner;
    copy[2] = 42;
    EXPECT_EQ(owner[2], 42);
    EXPECT_EQ(copy.GetUnsafePtr(), owner.GetUnsafePtr());
    // Two array values but one more allocation: copying must not allocate.
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::Persistent), before + 1);

    owner.Dispose();
    EXPECT_FALSE(owner.IsCreated());
    // The safety handle is shared, so a disposal through the owner shows up in the copy, which was
    // not touched itself.
    EXPECT_FALSE(copy.GetSafetyHandle().IsValid());
    owner.Dispose();  // the same copy again: nothing
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::Persistent), before);
}

TEST(NativeArrayTest, SubArrayIsAViewOfTheSameElements) {
    const int values[] = {1, 2, 3, 4, 5};
    NativeArray<int> array(std::span<const int>(values), Allocator::Temp);
    // Start and length, not start and end: the view covers 2, 3 and 4.
    NativeArray<int> view = array.GetSubArray(1, 3);
    EXPECT_TRUE(view.IsView());
    EXPECT_EQ(view.Length(), 3);
    view[0] = 20;
    EXPECT_EQ(array[1], 20);
    std::array<int, 3> out{};
    view.CopyTo(out);
    EXPECT_EQ(out, (std::array<int, 3>{20, 3, 4}));
    // Only the array is disposed; the view owns no memory of its own.
    array.Dispose();
}

TEST(NativeArrayTest, InvalidAllocatorIsRefused) {
    EXPECT_THROW(NativeArray<int>(3, Allocator::None), std::invalid_argument);
    EXPECT_THROW(NativeArray<int>(3, Allocator::Invalid), std::invalid_argument);
}

TEST(NativeArrayTest, BlocksOfSomeMegabytesAreClearedWholeAndKeepTheirElementsWhenResized) {
    // Large blocks take another path (huge pages): each size around the 1 and 2 MiB lines.
    for (const std::size_t bytes : {(std::size_t{1} << 20) - 4, std::size_t{1} << 20, std::size_t{2} << 20,
                                    (std::size_t{2} << 20) + 4, std::size_t{6000000}}) {
        SCOPED_TRACE(bytes);
        // Each size is a multiple of four, so the length loses nothing: 1 MiB - 4 gives 262143
        // elements.
        const int length = static_cast<int>(bytes / sizeof(int));
        NativeArray<int> array(length, Allocator::Persistent);
        // Counting first gives one failure for a dirty block, where an expectation per element
        // could report up to 1.5 million.
        int nonZero = 0;
        for (int v : array) nonZero += v != 0;
        EXPECT_EQ(nonZero, 0);
        array[0] = 7;
        array[length - 1] = 9;
        array.Dispose();

        void* block = NativeMemory::Malloc(bytes, alignof(int), Allocator::Persistent);
        auto* ints = static_cast<int*>(block);
        ints[0] = 1;
        ints[length - 1] = 2;
        // The second size applies to the block already doubled, so a 2 MiB block goes to 4 MiB and
        // then down to 512 KiB, crossing the size lines both ways.
        for (const std::size_t resized : {bytes * 2, bytes / 4}) {
            block = NativeMemory::Realloc(block, resized, alignof(int), Allocator::Persistent);
            // A resize may move the block, so the typed pointer has to be taken again before each
            // access.
            ints = static_cast<int*>(block);
            EXPECT_EQ(ints[0], 1);
            // After the shrink the old last element lies outside the block, so it can be read only
            // after the growth.
            if (resized > bytes) {
                EXPECT_EQ(ints[length - 1], 2);
            }
        }
        NativeMemory::Free(block, Allocator::Persistent);
    }
}

TEST(NativeArrayTest, ZeroedBlocksReadZeroWhetherFreshOrHandedBackByTheHeap) {
    // Small blocks, heap blocks the kernel maps, and huge-page blocks; each allocated twice after
    // a dirty block of its size was freed, so the heap may hand the dirty memory back.
    struct ZeroedCase {
        std::size_t bytes;
        std::size_t alignment;
    };
    // The same sizes appear with 16 or less and with 64, because an alignment of 64 is more than
    // an ordinary heap allocation promises.
    const ZeroedCase cases[] = {{40, 4}, {40, 64}, {300000, 16}, {300000, 64}, {std::size_t{2} << 20, 16},
                                {6000000, 64}};
    const std::int64_t before = NativeMemory::LiveAllocations(Allocator::Persistent);
    for (const ZeroedCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        for (int round = 0; round < 2; ++round) {
            void* dirty = NativeMemory::Malloc(c.bytes, c.alignment, Allocator::Persistent);
            std::memset(dirty, 0xAB, c.bytes);
            NativeMemory::Free(dirty, Allocator::Persistent);
            auto* block = static_cast<unsigned char*>(NativeMemory::MallocZeroed(c.bytes, c.alignment, Allocator::Persistent));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.alignment, 0u);
            // A single leftover 0xAB or 0xCD byte makes the count of zeros fall short of the size.
            EXPECT_EQ(std::count(block, block + c.bytes, 0), static_cast<std::ptrdiff_t>(c.bytes));
            // Dirtied again before it is freed, so the second round may meet this block's contents
            // as well.
            std::memset(block, 0xCD, c.bytes);
            NativeMemory::Free(block, Allocator::Persistent);
        }
    }
    // A large zeroed block keeps its bytes when resized, and is freed as any other.
    const std::size_t bytes = 6000000;
    auto* block = static_cast<unsigned char*>(NativeMemory::MallocZeroed(bytes, 16, Allocator::Persistent));
    block[0] = 1;
    block[bytes - 1] = 2;
    block = static_cast<unsigned char*>(NativeMemory::Realloc(block, bytes * 2, 16, Allocator::Persistent));
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[bytes - 1], 2);
    // A resize replaces the block and must not count as a second live allocation.
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::Persistent), before + 1);
    NativeMemory::Free(block, Allocator::Persistent);
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::Persistent), before);
    // An alignment of 128 is refused, while 64 was accepted above.
    EXPECT_THROW(NativeMemory::MallocZeroed(8, 128, Allocator::Persistent), std::invalid_argument);
    EXPECT_THROW(NativeMemory::MallocZeroed(8, 16, Allocator::None), std::invalid_argument);
}

// A sanitizer's shadow memory faults on its own first touches: page faults say nothing there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kNativeRegionTestCountsFaults = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Where faults are not counted, the region test still checks contents and alignment and leaves out
// only the limit on page faults.
constexpr bool kNativeRegionTestCountsFaults = false;
#else
constexpr bool kNativeRegionTestCountsFaults = true;
#endif
#else
constexpr bool kNativeRegionTestCountsFaults = true;
#endif

// The count covers the whole process since its start and only grows, so callers compare two
// readings. Minor faults are those served without disk access, as on the first touch of fresh
// memory.
long NativeRegionTestMinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

TEST(NativeLargeBlockRegionTest, LargeBlocksTakeNoFreshPagesReadZeroWhenReusedAndOverflowElsewhere) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const std::size_t region = NativeMemory::ReserveLargeBlocks(16 * kMiB);
    // The reserved size may be larger than asked for, so the code below works from the returned
    // value and not from 16 MiB.
    ASSERT_GE(region, 16 * kMiB);
    EXPECT_EQ(NativeMemory::ReserveLargeBlocks(64 * kMiB), region);  // the first region stays
    const std::int64_t before = NativeMemory::LiveAllocations(Allocator::Persistent);

    // Plain and zeroed blocks of whole and part units, each made dirty and handed out again zeroed.
    for (const std::size_t bytes : {kMiB, 3 * kMiB, std::size_t{6000048}}) {
        SCOPED_TRACE(bytes);
        for (int round = 0; round < 3; ++round) {
            const long faults = NativeRegionTestMinorFaults();
            void* dirty = NativeMemory::Malloc(bytes, 16, Allocator::Persistent);
            std::memset(dirty, 0xAB, bytes);
            // The first block is still held, so this one has to be separate memory. Reuse of dirty
            // memory comes in the next round, once both blocks have been freed with their 0xAB and
            // 0xCD contents.
            auto* block = static_cast<unsigned char*>(NativeMemory::MallocZeroed(bytes, 64, Allocator::Persistent));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u);
            EXPECT_EQ(std::count(block, block + bytes, 0), static_cast<std::ptrdiff_t>(bytes));
            std::memset(block, 0xCD, bytes);
            // Both were backed when the region was made: writing them all faults on no page.
            if (kNativeRegionTestCountsFaults) {
                // The limit leaves room for a few unrelated faults in the process. With 4 KiB
                // pages, two fresh blocks of 1 MiB would already cost 512.
                EXPECT_LT(NativeRegionTestMinorFaults() - faults, 8);
            }
            NativeMemory::Free(dirty, Allocator::Persistent);
            NativeMemory::Free(block, Allocator::Persistent);
        }
    }

    // With the region full, blocks come from elsewhere and still read zero; a region block keeps
    // its bytes when resized.
    std::vector<unsigned char*> blocks;
    // Two blocks more than the region can hold: a region of 16 MiB gives 8 + 2 = 10 blocks, of
    // which at least two must come from elsewhere.
    for (std::size_t i = 0; i < region / (2 * kMiB) + 2; ++i) {
        blocks.push_back(static_cast<unsigned char*>(NativeMemory::MallocZeroed(2 * kMiB, 16, Allocator::Persistent)));
        EXPECT_EQ(std::count(blocks.back(), blocks.back() + 2 * kMiB, 0), static_cast<std::ptrdiff_t>(2 * kMiB));
        // The pattern also guards against overlap: a later block sharing memory with this one
        // would not read as zero.
        std::memset(blocks.back(), 0x5A, 2 * kMiB);
    }
    blocks[0][0] = 1;
    blocks[0][2 * kMiB - 1] = 2;
    // Block 0 was allocated while the region had room. Growing it to 5 MiB with the region full
    // means its old 2 MiB must be carried over to new memory.
    blocks[0] = static_cast<unsigned char*>(NativeMemory::Realloc(blocks[0], 5 * kMiB, 16, Allocator::Persistent));
    EXPECT_EQ(blocks[0][0], 1);
    EXPECT_EQ(blocks[0][2 * kMiB - 1], 2);
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::Persistent), before + static_cast<std::int64_t>(blocks.size()));
    // Blocks from inside and outside the region go back through the same call; the caller need not
    // know which is which.
    for (unsigned char* block : blocks) NativeMemory::Free(block, Allocator::Persistent);
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::Persistent), before);
    // The region has just been filled with 0x5A and freed, so the array's default clearing is
    // tested on memory that may be dirty.
    NativeArray<int> cleared(static_cast<int>(4 * kMiB / sizeof(int)), Allocator::Persistent);
    EXPECT_EQ(std::count(cleared.begin(), cleared.end(), 0), cleared.Length());
    cleared.Dispose();
}

TEST(NativeListTest, CopiesShareTheHeaderAcrossGrowth) {
    NativeList<int> owner(Allocator::Persistent);
    NativeList<int> copy = owner;
    // The growth happens through the copy and moves the elements; the owner must see the new
    // buffer and length, not a stale pointer.
    for (int i = 0; i < 100; ++i) copy.Add(i);
    EXPECT_EQ(owner.Length(), 100);
    EXPECT_GE(owner.Capacity(), 100);
    EXPECT_EQ(owner.GetUnsafePtr(), copy.GetUnsafePtr());
    EXPECT_EQ(owner[99], 99);

    // The source pointer refers to the buffer that the growth replaces, so the elements have to be
    // copied before the old buffer is let go.
    owner.AddRange(owner.GetUnsafePtr(), 100);  // from its own buffer, across a growth
    ASSERT_EQ(copy.Length(), 200);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(copy[i], i % 100);

    copy.RemoveAtSwapBack(0);
    // The last of the 200 elements, 199 % 100 = 99, takes the place of the removed one, so order
    // is not kept.
    EXPECT_EQ(owner[0], 99);
    EXPECT_EQ(owner.Length(), 199);

    NativeArray<int> view = owner.AsArray();
    EXPECT_EQ(view.Length(), 199);
    EXPECT_EQ(view.GetUnsafePtr(), owner.GetUnsafePtr());

    owner.Resize(300);
    // Index 250 lies past the old length of 199: elements gained by a resize read as zero.
    EXPECT_EQ(copy[250], 0);
    // A capacity below the current length of 300 is refused instead of cutting off elements.
    EXPECT_THROW(owner.SetCapacity(10), std::out_of_range);
    owner.Clear();
    EXPECT_EQ(copy.Length(), 0);
    owner.Dispose();
    EXPECT_FALSE(copy.GetSafetyHandle().IsValid());
}

// A list sliding forward, as a path cache does: points enter in front and leave at the back,
// now and then in runs, now and then growing at the back; a deque is the reference.
TEST(NativeListTest, FrontInsertionsAndRemovalsKeepOrderAcrossMovesAndGrowth) {
    std::int64_t before = NativeMemory::LiveAllocations(Allocator::Persistent);
    NativeList<int> list(Allocator::Persistent);
    NativeList<int> copy = list;
    std::deque<int> expected;
    int next = 0;
    for (int step = 0; step < 400; ++step) {
        const int added = 1 + step % 3;
        std::vector<int> items;
        for (int i = 0; i < added; ++i) items.push_back(next++);
        // The address and the free room in front are both read before the insertion, since the
        // insertion may change them.
        const int* oldFirst = list.Length() > 0 ? &list[0] : nullptr;
        const bool room = list.FrontCapacity() >= added;
        list.InsertRangeAtFront(items.data(), added);
        expected.insert(expected.begin(), items.begin(), items.end());
        // While free slots in front last, the elements already there stay where they are.
        if (room && oldFirst != nullptr) {
            // The old first element now has the index of the number added, but must still be at
            // the same address.
            ASSERT_EQ(&list[added], oldFirst);
        }
        if (step % 5 == 0) {
            list.Add(-step);  // growth at the back
            expected.push_back(-step);
        }
        // At least one element was just inserted, so the length cannot go below zero. More enter
        // than leave on average, which keeps the list growing through several buffers.
        const int cut = step % 7 == 0 ? std::min(list.Length(), 3) : 1;
        list.Resize(list.Length() - cut);
        for (int i = 0; i < cut; ++i) expected.pop_back();
        if (step % 11 == 0 && list.Length() > 2) {
            // Changes alternate between the two copies, so each must follow the other's moves of
            // the first element.
            copy.RemoveRangeAtFront(2);
            expected.erase(expected.begin(), expected.begin() + 2);
        }
        // The value comes from the list's last element, so it must survive a growth that moves the
        // buffer during the insertion.
        copy.InsertAtFront(copy.Length() > 0 ? copy[copy.Length() - 1] : 7);  // from the list itself
        expected.push_front(expected.empty() ? 7 : expected.back());
        ASSERT_EQ(copy.Length(), static_cast<int>(expected.size()));
        for (int i = 0; i < copy.Length(); ++i) ASSERT_EQ(copy[i], expected[static_cast<std::size_t>(i)]) << step;
    }
    EXPECT_EQ(list.GetUnsafePtr(), copy.GetUnsafePtr());
    list.SetCapacity(list.Length());  // an exact block drops the free slots in front
    EXPECT_EQ(list.FrontCapacity(), 0);
    for (int i = 0; i < list.Length(); ++i) ASSERT_EQ(list[i], expected[static_cast<std::size_t>(i)]);
    list.Dispose();
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::Persistent), before);
}

TEST(NativeSliceTest, StridedSliceReadsOneFieldOfEachRecord) {
    const Point points[] = {{1, 2, 10}, {3, 4, 11}, {5, 6, 12}};
    NativeArray<Point> array(std::span<const Point>(points), Allocator::Temp);
    NativeSlice<Point> all(array);
    EXPECT_TRUE(all.IsContiguous());
    // The slice keeps the record's stride but starts at the id, so consecutive elements are one
    // whole Point apart and the slice is not contiguous.
    NativeSlice<int> ids = all.SliceWithStride<int>(offsetof(Point, id));
    EXPECT_FALSE(ids.IsContiguous());
    ASSERT_EQ(ids.Length(), 3);
    EXPECT_EQ(ids[0], 10);
    EXPECT_EQ(ids[2], 12);
    ids.Set(1, 99);
    // The slice is a view: setting its element 1 changes the id of the array's second record.
    EXPECT_EQ(array[1].id, 99);
    NativeSlice<Point> tail(array, 1);
    EXPECT_EQ(tail.Length(), 2);
    EXPECT_EQ(tail[0].x, 3.0f);
    array.Dispose();
}

TEST(NativeSortTest, SortsByComparerAndNaturalOrder) {
    const int values[] = {5, 1, 4, 2, 3};
    NativeArray<int> array(std::span<const int>(values), Allocator::Temp);
    Sort(array);
    EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{1, 2, 3, 4, 5}));
    // The comparer returns a signed number, not a bool: for 1 and 5 it gives 4, which is positive
    // and places 5 first, so the order is descending.
    Sort(array, [](int a, int b) { return b - a; });
    EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{5, 4, 3, 2, 1}));
    array.Dispose();
}

#ifndef NDEBUG
// Built only without NDEBUG, because the checks that these tests expect to stop the process are
// debug checks.
class NativeDeathTest : public ::testing::Test {
protected:
    // In this style GoogleTest runs the test binary anew for each death statement instead of just
    // forking, which matters once other threads may exist in the process.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(NativeDeathTest, DebugChecksStopOnMisuse) {
    // Valid indices are 0 and 1. The text is matched against the child process's error output, so
    // changing a check's message breaks the test.
    EXPECT_DEATH(
        {
            NativeArray<int> array(2, Allocator::Temp);
            (void)array[2];
        },
        "index out of range");
    EXPECT_DEATH(
        {
            NativeArray<int> array(2, Allocator::Temp);
            NativeArray<int> copy = array;
            array.Dispose();
            (void)copy[0];
        },
        "used after dispose");
    // Disposing through a second copy is fatal, while disposing the same copy twice does nothing:
    // only the copy that was used to dispose knows that it is empty.
    EXPECT_DEATH(
        {
            NativeArray<int> array(2, Allocator::Temp);
            NativeArray<int> copy = array;
            array.Dispose();
            copy.Dispose();
        },
        "disposed twice");
    // Lists follow the same rule: the shared handle catches an Add through a copy after the owner
    // has released the storage.
    EXPECT_DEATH(
        {
            NativeList<int> list(Allocator::Temp);
            NativeList<int> copy = list;
            list.Dispose();
            copy.Add(1);
        },
        "used after dispose");
}
#endif

}  // namespace
}  // namespace brenmoor::engine
