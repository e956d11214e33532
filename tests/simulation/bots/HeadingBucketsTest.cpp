#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/bots/HeadingBuckets.h"

namespace brenmoor {
namespace heading_buckets_test {
namespace {

std::vector<std::uint32_t> Listed(const HeadingBuckets& buckets, int heading) {
    const std::span<const std::uint32_t> list = buckets[heading];
    return {list.begin(), list.end()};
}

// Ranges that wrap round either end of the ring, an index under every heading and empty
// headings, read back heading by heading in the order filed.
TEST(HeadingBuckets, ListsEachHeadingsIndexesInTheOrderFiledAcrossTheRingsEnds) {
    HeadingBuckets buckets;
    buckets.Clear(6);
    buckets.FileRange(0, -1, 1);   // headings 5, 0, 1
    buckets.FileRange(1, 2, 2);    // heading 2
    buckets.FileEverywhere(2);     // all six
    buckets.FileRange(3, 5, 7);    // headings 5, 0, 1
    buckets.FileRange(4, 3, 2);    // an empty range files nothing
    buckets.Build();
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
    buckets.Build();
    EXPECT_TRUE(buckets[0].empty());
    EXPECT_EQ(Listed(buckets, 1), (std::vector<std::uint32_t>{7}));
    EXPECT_TRUE(buckets[2].empty());

    buckets.Clear(0);
    buckets.Build();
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
            for (int m = first; m <= last; ++m) expected[static_cast<std::size_t>((m % count + count) % count)].push_back(index);
        }
        buckets.Build();
        for (int k = 0; k < count; ++k)
            ASSERT_EQ(Listed(buckets, k), expected[static_cast<std::size_t>(k)]) << "trial " << trial << ", heading " << k;
    }
}

}  // namespace
}  // namespace heading_buckets_test
}  // namespace brenmoor
