#include "core/collections/RingBuffer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace brenmoor {
namespace {

template <typename T>
std::vector<T> Walk(const RingBuffer<T>& buffer, int start, int count) {
    auto values = buffer.GetPreviousContiguousValues(start, count);
    return std::vector<T>(values.begin(), values.end());
}

TEST(RingBufferTest, HeadRuleWithCapacityEight) {
    struct Case {
        int head;
        int index;
        bool moves;
    };
    for (Case c : {Case{6, 7, true}, Case{6, 1, true}, Case{6, 2, false}, Case{6, 5, false}, Case{6, 6, false},
                   Case{0, 4, false}, Case{0, 3, true}}) {
        RingBuffer<int> buffer(8);
        bool moved = false;
        buffer.AddOrUpdate(c.head, 1, moved);
        EXPECT_TRUE(moved);  // the first store always moves the head
        buffer.AddOrUpdate(c.index, 2, moved);
        EXPECT_EQ(moved, c.moves) << "head " << c.head << " index " << c.index;
        EXPECT_EQ(buffer.headIndex(), c.moves ? c.index : c.head);
        EXPECT_EQ(buffer[c.index], 2);  // stored either way
    }
}

TEST(RingBufferTest, SmallCapacitiesKeepTheirFirstHead) {
    for (int capacity : {1, 2}) {
        RingBuffer<int> buffer(capacity);
        bool moved = false;
        buffer.AddOrUpdate(capacity - 1, 1, moved);
        for (int i = 0; i < capacity; ++i) {
            buffer.AddOrUpdate(i, 2, moved);
            EXPECT_FALSE(moved);
        }
        EXPECT_EQ(buffer.headIndex(), capacity - 1);
    }
}

TEST(RingBufferTest, LookupsRemovalAndRangeErrors) {
    RingBuffer<int> buffer(4);
    EXPECT_EQ(buffer.headIndex(), -1);
    buffer.Set(2, 7);
    int value = 0;
    EXPECT_TRUE(buffer.TryGetValue(2, value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(buffer.Remove(2));
    EXPECT_FALSE(buffer.Remove(2));
    EXPECT_FALSE(buffer.TryGetValue(2, value));
    EXPECT_EQ(buffer[2], 0);
    EXPECT_EQ(buffer.headIndex(), 2);  // removal never moves the head
    EXPECT_THROW(buffer.Set(4, 1), std::out_of_range);
    EXPECT_THROW(buffer.Set(-1, 1), std::out_of_range);
    EXPECT_EQ(buffer[9], 0);
    EXPECT_FALSE(buffer.Remove(-3));
}

TEST(RingBufferTest, WalksBackwardsOverTheWindowThenDefaults) {
    RingBuffer<int> buffer(8);
    for (int i : {6, 7, 0, 1, 2, 3, 4, 5}) buffer.Set(i, 100 + i);  // the head ends at 5
    ASSERT_EQ(buffer.headIndex(), 5);
    EXPECT_EQ(Walk(buffer, 2, 8), (std::vector<int>{102, 101, 100, 107, 106, 0, 0, 0}));
    // From the head with more than the capacity: the whole window, then defaults.
    EXPECT_EQ(Walk(buffer, 5, 10), (std::vector<int>{105, 104, 103, 102, 101, 100, 107, 106, 0, 0}));
    EXPECT_TRUE(Walk(buffer, 5, 0).empty());
    EXPECT_TRUE(Walk(buffer, 5, -3).empty());

    RingBuffer<int> empty(8);
    EXPECT_EQ(Walk(empty, 3, 4), (std::vector<int>(4, 0)));
}

TEST(RingBufferTest, WalkIsLazyAndRunsAnewEachTime) {
    RingBuffer<int> buffer(8);
    buffer.Set(0, 1);
    auto values = buffer.GetPreviousContiguousValues(1, 2);
    buffer.Set(1, 2);  // before the first value is asked for: seen
    EXPECT_EQ(std::vector<int>(values.begin(), values.end()), (std::vector<int>{2, 1}));
    buffer.Set(1, 3);
    EXPECT_EQ(std::vector<int>(values.begin(), values.end()), (std::vector<int>{3, 1}));
}

}  // namespace
}  // namespace brenmoor
