#include "core/collections/NativeScrollToFrontList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace brenmoor {
namespace {

using engine::Allocator;

// The slot that holds each element, read through the raw buffer.
template <typename T>
std::vector<int> Slots(const NativeScrollToFrontList<T>& list) {
    std::vector<int> slots;
    const T* base = NativeScrollToFrontListUnsafeUtility::GetUnsafePtr(list);
    for (int i = 0; i < list.Count(); ++i) slots.push_back(static_cast<int>(&list.GetItemByRef(i) - base));
    return slots;
}

template <typename T>
std::vector<T> Values(const NativeScrollToFrontList<T>& list) {
    std::vector<T> values;
    for (T value : list) values.push_back(value);
    return values;
}

TEST(NativeScrollToFrontListTest, FrontInsertionsFillFromTheEndWithoutMoving) {
    NativeScrollToFrontList<int> list(Allocator::Persistent, 4);
    list.Insert(0, 1);
    EXPECT_EQ(Slots(list), (std::vector<int>{3}));
    const int* first = &list.GetItemByRef(0);
    list.Insert(0, 2);
    list.Insert(0, 3);
    list.Insert(0, 4);
    EXPECT_EQ(list.GetBufferData()->headIndex, 0);
    EXPECT_EQ(&list.GetItemByRef(3), first);  // the first element never moved
    EXPECT_EQ(Values(list), (std::vector<int>{4, 3, 2, 1}));

    list.Insert(0, 5);  // grows to 8: copied to 0..3, moved to 4..7, new head at 3
    EXPECT_EQ(list.Capacity(), 8);
    EXPECT_EQ(Slots(list), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(Values(list), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(list.GetUnsafePtr(), NativeScrollToFrontListUnsafeUtility::GetUnsafePtr(list) + 3);
    list.Dispose();
}

TEST(NativeScrollToFrontListTest, AddShiftsTheBlockUntilGrowth) {
    NativeScrollToFrontList<int> list(Allocator::Persistent, 4);
    list.Add(1);
    EXPECT_EQ(Slots(list), (std::vector<int>{3}));
    list.Add(2);
    EXPECT_EQ(Slots(list), (std::vector<int>{2, 3}));
    list.Add(3);
    list.Add(4);
    EXPECT_EQ(Slots(list), (std::vector<int>{0, 1, 2, 3}));
    list.Add(5);  // grows to 8 (elements to slots 0..3) and writes slot 4
    EXPECT_EQ(Slots(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4, 5}));
    list.Dispose();

    NativeScrollToFrontList<int> empty(Allocator::Persistent, 0);
    EXPECT_EQ(empty.GetBufferData()->headIndex, -1);
    empty.Insert(0, 7);
    EXPECT_EQ(empty.Capacity(), NativeScrollToFrontList<int>::DEFAULT_CAPACITY);
    EXPECT_EQ(empty[0], 7);
    empty.Dispose();
}

TEST(NativeScrollToFrontListTest, InsertInTheMiddleMovesOnlyTheFront) {
    NativeScrollToFrontList<int> list(Allocator::Persistent, {1, 2, 3, 4});
    list.SetCapacity(8);  // head at slot 0, block 0..3
    list.Insert(2, 9);    // no free slot in front: repacked against the end
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 9, 3, 4}));
    EXPECT_EQ(Slots(list), (std::vector<int>{3, 4, 5, 6, 7}));
    const int* back = &list.GetItemByRef(4);
    list.Insert(1, 8);  // a free slot in front: only element 0 moves
    EXPECT_EQ(Values(list), (std::vector<int>{1, 8, 2, 9, 3, 4}));
    EXPECT_EQ(&list.GetItemByRef(5), back);
    list.Insert(list.Count(), 5);  // at the end
    EXPECT_EQ(Values(list), (std::vector<int>{1, 8, 2, 9, 3, 4, 5}));
    list.Dispose();
}

TEST(NativeScrollToFrontListTest, TrimsAtEitherEndCopyNothing) {
    NativeScrollToFrontList<int> list(Allocator::Persistent, 8);
    for (int i = 0; i < 6; ++i) list.Insert(0, i);  // 5 4 3 2 1 0 in slots 2..7
    const int* third = &list.GetItemByRef(2);
    list.RemoveRange(0, 2);  // front: the head moves
    EXPECT_EQ(&list.GetItemByRef(0), third);
    list.RemoveRange(list.Count() - 1, 1);  // back: the length shrinks
    EXPECT_EQ(Values(list), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(&list.GetItemByRef(0), third);
    list.RemoveAt(1);  // middle: the front moves toward the end
    EXPECT_EQ(Values(list), (std::vector<int>{3, 1}));
    EXPECT_THROW(list.RemoveRange(-1, 1), std::out_of_range);
    EXPECT_THROW(list.RemoveRange(1, 2), std::out_of_range);
    EXPECT_THROW(list.RemoveRange(0, -1), std::out_of_range);
    EXPECT_EQ(Values(list), (std::vector<int>{3, 1}));

    list.RemoveRange(0, list.Count());  // empties by moving the head past the last element
    EXPECT_EQ(list.GetBufferData()->headIndex, 7);
    EXPECT_EQ(list.Count(), 0);
    list.Dispose();

    NativeScrollToFrontList<int> full(Allocator::Persistent, 4);
    for (int i = 0; i < 3; ++i) full.Insert(0, i);  // slots 1..3: the block ends at the last slot
    full.RemoveRange(0, 3);
    EXPECT_EQ(full.GetBufferData()->headIndex, full.Capacity());
    full.Clear();  // empty: nothing
    EXPECT_EQ(full.GetBufferData()->headIndex, full.Capacity());
    full.Add(42);
    EXPECT_EQ(Slots(full), (std::vector<int>{full.Capacity() - 1}));
    full.Clear();
    EXPECT_EQ(full.GetBufferData()->headIndex, full.Capacity() - 1);
    EXPECT_EQ(full.Count(), 0);
    full.Insert(0, 1);
    EXPECT_EQ(Slots(full), (std::vector<int>{3}));
    full.Dispose();
}

TEST(NativeScrollToFrontListTest, CapacitySearchesAndViews) {
    NativeScrollToFrontList<int> list(Allocator::Persistent, 8);
    for (int v : {10, 20, 30, 40}) list.Insert(0, v);  // 40 30 20 10
    EXPECT_THROW(list.SetCapacity(3), std::out_of_range);
    const int* head = list.GetUnsafePtr();
    list.SetCapacity(8);  // unchanged
    EXPECT_EQ(list.GetUnsafePtr(), head);
    EXPECT_EQ(list.IndexOf(20), 2);
    list.SetCapacity(16);
    EXPECT_EQ(list.IndexOf(20), 2);
    EXPECT_EQ(Values(list), (std::vector<int>{40, 30, 20, 10}));
    EXPECT_FALSE(list.Remove(99));
    EXPECT_EQ(list.Count(), 4);
    EXPECT_TRUE(list.Remove(30));
    EXPECT_EQ(Values(list), (std::vector<int>{40, 20, 10}));

    engine::NativeArray<int> view = list.AsArray();
    EXPECT_TRUE(view.IsView());
    EXPECT_EQ(view.Length(), 3);
    list.GetItemByRef(1) = 21;  // views see changes in place
    EXPECT_EQ(view[1], 21);
    list[2] = 11;  // the indexer writes the slot too
    EXPECT_EQ(view[2], 11);
    list[2] = 10;
    engine::NativeArray<int> sub = list.GetSubArray(1, 2);
    EXPECT_EQ(sub[0], 21);
    EXPECT_EQ(sub[1], 10);
    list.Dispose();
}

TEST(NativeScrollToFrontListTest, CopiesShareOneHeaderAndTheOwnerDisposesOnce) {
    std::int64_t live = engine::NativeMemory::LiveAllocations(Allocator::Persistent);
    NativeScrollToFrontList<int> owner(Allocator::Persistent, 2);
    NativeScrollToFrontList<int> copy = owner;
    for (int i = 0; i < 10; ++i) copy.Insert(0, i);  // growth through the copy
    EXPECT_EQ(owner.Count(), 10);
    EXPECT_EQ(owner.Capacity(), copy.Capacity());
    EXPECT_EQ(owner.GetUnsafePtr(), copy.GetUnsafePtr());
    EXPECT_EQ(engine::NativeMemory::LiveAllocations(Allocator::Persistent), live + 2);  // header and slots
    owner.Dispose();
    EXPECT_FALSE(owner.IsCreated());
    EXPECT_FALSE(copy.GetSafetyHandle().IsValid());
    EXPECT_EQ(engine::NativeMemory::LiveAllocations(Allocator::Persistent), live);
}

TEST(NativeScrollToFrontListTest, EnumeratorFollowsTheLengthAndEndsWithDefault) {
    NativeScrollToFrontList<int> list(Allocator::Persistent, 4);
    auto empty = list.GetEnumerator();
    EXPECT_FALSE(empty.MoveNext());
    EXPECT_EQ(empty.Current(), 0);
    list.Add(5);
    list.Add(6);
    auto walk = list.GetEnumerator();
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), 5);
    list.Add(7);  // seen: the length is read at every step
    ASSERT_TRUE(walk.MoveNext());
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), 7);
    EXPECT_FALSE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), 0);
    walk.Reset();
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), 5);
    list.Dispose();
}

}  // namespace
}  // namespace brenmoor
