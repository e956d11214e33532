#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/bots/HeadingBuckets.h"

namespace brenmoor {
namespace heading_buckets_test {
namespace {

std::vector<std::uint32_t> Listed(const HeadingBuckets& buckets, int heading) {
    std::vector<std::uint32_t> list;
    for (const std::uint32_t index : buckets[heading]) list.push_back(index);
    return list;
}

// Ranges that wrap round either end of the ring, an index under every heading and empty
// headings, read back heading by heading in increasing order.
TEST(HeadingBuckets, ListsEachHeadingsIndexesInTheOrderFiledAcrossTheRingsEnds) {
    HeadingBuckets buckets;
    buckets.Clear(6);
    buckets.FileRange(0, -1, 1);  // headings 5, 0, 1
    buckets.FileRange(1, 2, 2);   // heading 2
    buckets.FileEverywhere(2);    // all six
    buckets.FileRange(3, 5, 7);   // headings 5, 0, 1
    buckets.FileRange(4, 3, 2);   // an empty range files nothing
    ASSERT_EQ(buckets.headingCount(), 6);
    EXPECT_EQ(Listed(buckets, 0), (std::vector<std::uint32_t>{0, 2, 3}));
    EXPECT_EQ(Listed(buckets, 1), (std::vector<std::uint32_t>{0, 2, 3}));
    EXPECT_EQ(Listed(buckets, 2), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(Listed(buckets, 3), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(Listed(buckets, 4), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(Listed(buckets, 5), (std::vector<std::uint32_t>{0, 2, 3}));
    EXPECT_EQ(buckets.size(), 13u);

    // A new filling forgets the last, with another number of headings.
    buckets.Clear(3);
    buckets.FileRange(7, 4, 4);  // a turn and one more: heading 1
    EXPECT_TRUE(buckets[0].empty());
    EXPECT_EQ(Listed(buckets, 1), (std::vector<std::uint32_t>{7}));
    EXPECT_TRUE(buckets[2].empty());

    buckets.Clear(0);
    EXPECT_EQ(buckets.headingCount(), 0);
    EXPECT_EQ(buckets.size(), 0u);
}

// The same lists as one growing list per heading, over many random fillings.
TEST(HeadingBuckets, HoldWhatAListPerHeadingWouldHold) {
    std::mt19937 random(104);
    HeadingBuckets buckets;
    for (int trial = 0; trial < 300; ++trial) {
        const int count = 1 + trial % 24;
        std::vector<std::vector<std::uint32_t>> expected(static_cast<std::size_t>(count));
        buckets.Clear(count);
        const int filings = static_cast<int>(random() % 40);
        for (int i = 0; i < filings; ++i) {
            const auto index = static_cast<std::uint32_t>(i);
            if (random() % 7 == 0) {
                buckets.FileEverywhere(index);
                for (auto& list : expected) list.push_back(index);
                continue;
            }
            const int first = static_cast<int>(random() % static_cast<unsigned>(3 * count)) - count;
            const int last = first + static_cast<int>(random() % static_cast<unsigned>(count));
            buckets.FileRange(index, first, last);
            for (int m = first; m <= last; ++m)
                expected[static_cast<std::size_t>((m % count + count) % count)].push_back(index);
        }
        for (int k = 0; k < count; ++k)
            ASSERT_EQ(Listed(buckets, k), expected[static_cast<std::size_t>(k)])
                << "trial " << trial << ", heading " << k;
    }
}

// Indexes of many blocks of 64, filed in any order and more than once, with more or less room
// made for them: each heading lists its own once each, in increasing order.
TEST(HeadingBuckets, ListEachIndexOnceInIncreasingOrderWhateverTheFilingOrder) {
    std::mt19937 random(2031);
    HeadingBuckets buckets;
    for (int trial = 0; trial < 200; ++trial) {
        const int count = 1 + trial % 19;
        const auto indexCount = static_cast<std::uint32_t>(1 + random() % 300);
        std::vector<std::set<std::uint32_t>> expected(static_cast<std::size_t>(count));
        buckets.Clear(count, trial % 3 == 0 ? 0 : (trial % 3 == 1 ? indexCount / 2 : indexCount));
        for (int filing = 0; filing < 60; ++filing) {
            const auto index = static_cast<std::uint32_t>(random() % indexCount);
            const int first = static_cast<int>(random() % static_cast<unsigned>(3 * count)) - count;
            const int last = first + static_cast<int>(random() % static_cast<unsigned>(2 * count)) - 1;
            buckets.FileRange(index, first, last);
            for (int m = first; m <= last && m < first + count; ++m)
                expected[static_cast<std::size_t>((m % count + count) % count)].insert(index);
        }
        std::size_t total = 0;
        for (int k = 0; k < count; ++k) {
            const std::set<std::uint32_t>& want = expected[static_cast<std::size_t>(k)];
            ASSERT_EQ(Listed(buckets, k), std::vector<std::uint32_t>(want.begin(), want.end()))
                << "trial " << trial << ", heading " << k;
            ASSERT_EQ(buckets[k].empty(), want.empty());
            total += want.size();
        }
        EXPECT_EQ(buckets.size(), total);
    }
}

// A run of neighbouring indexes filed at once lands where its indexes filed one by one land:
// runs inside a block, across blocks' edges and longer than a block, ranges wrapping round
// the ring and turns, and empty runs and ranges.
TEST(HeadingBuckets, FileARunAsItsIndexesOneByOne) {
    struct Case {
        std::uint32_t firstIndex;
        std::uint32_t count;
        int first;
        int last;  // first > last + 100: every heading
    };
    const Case cases[] = {
        {0, 1, 0, 0}, {3, 5, -2, 1}, {60, 8, 4, 6},   {64, 64, 17, 19},  {1, 63, 8, 30},   {100, 150, -20, -3},
        {7, 0, 1, 2}, {9, 4, 3, 2},  {0, 64, 0, 200}, {30, 70, 0, -200}, {127, 2, 35, 37}, {190, 3, -40, -36},
    };
    constexpr int kHeadings = 18;
    HeadingBuckets byRun;
    HeadingBuckets oneByOne;
    for (const Case& c : cases) {
        byRun.Clear(kHeadings, c.firstIndex % 3 == 0 ? 0 : 64);
        oneByOne.Clear(kHeadings);
        // Neighbours filed alone on either side stay as they are.
        if (c.firstIndex > 0) byRun.FileRange(c.firstIndex - 1, 5, 5);
        if (c.firstIndex > 0) oneByOne.FileRange(c.firstIndex - 1, 5, 5);
        byRun.FileRange(c.firstIndex + c.count, 6, 6);
        oneByOne.FileRange(c.firstIndex + c.count, 6, 6);
        const bool everywhere = c.first > c.last + 100;
        if (everywhere)
            byRun.FileRunEverywhere(c.firstIndex, c.count);
        else
            byRun.FileRunRange(c.firstIndex, c.count, c.first, c.last);
        for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.count; ++i) {
            if (everywhere)
                oneByOne.FileEverywhere(i);
            else
                oneByOne.FileRange(i, c.first, c.last);
        }
        for (int k = 0; k < kHeadings; ++k)
            ASSERT_EQ(Listed(byRun, k), Listed(oneByOne, k)) << "run " << c.firstIndex << "+" << c.count << " under "
                                                             << c.first << ".." << c.last << ", heading " << k;
        EXPECT_EQ(byRun.size(), oneByOne.size());
    }
}

}  // namespace
}  // namespace heading_buckets_test
}  // namespace brenmoor
