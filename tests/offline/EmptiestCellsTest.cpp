#include "offline/spawners/EmptiestCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace brenmoor::testing {
namespace {

// The cells not excluded, by count then index: what the walk must give.
std::vector<int> EmptiestCellsReferenceOrder(const std::vector<std::int32_t>& counts, const std::vector<bool>& excluded) {
    std::vector<std::pair<std::int32_t, int>> open;
    for (int cell = 0; cell < static_cast<int>(counts.size()); ++cell)
        if (!excluded[static_cast<std::size_t>(cell)]) open.emplace_back(counts[static_cast<std::size_t>(cell)], cell);
    std::sort(open.begin(), open.end());
    std::vector<int> order;
    for (const auto& entry : open) order.push_back(entry.second);
    return order;
}

std::vector<int> EmptiestCellsWalkAll(const EmptiestCells& cells) {
    std::vector<int> order;
    EmptiestCells::Walk walk;
    for (int cell = cells.Next(walk); cell >= 0; cell = cells.Next(walk)) order.push_back(cell);
    // A finished walk stays finished.
    EXPECT_EQ(cells.Next(walk), -1);
    return order;
}

TEST(EmptiestCellsTest, WalksByCountThenIndexLeavingOutTheExcludedCells) {
    struct Case {
        std::vector<std::int32_t> counts;
        std::vector<int> excluded;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{0}, {0}, {}},
        {{1, 0, 1, 0}, {}, {1, 3, 0, 2}},
        {{1, 0, 1, 0}, {3}, {1, 0, 2}},
        {{2, -1, 0, -1, 2}, {1}, {3, 2, 0, 4}},
        {{5, 5, 5}, {0, 1, 2}, {}},
        // Out of range exclusions change nothing.
        {{0, 1}, {-1, 2, 64}, {0, 1}},
    };
    for (const Case& c : cases) {
        EmptiestCells cells;
        cells.Reset(c.counts);
        for (int cell : c.excluded) cells.Exclude(cell);
        EXPECT_EQ(EmptiestCellsWalkAll(cells), c.order);
        EXPECT_EQ(cells.First(), c.order.empty() ? -1 : c.order.front());
    }
}

// Many cells (words of bits and their ends), counts moved one at a time as the generator moves
// them, exclusions made and lifted: the order stays the reference's.
TEST(EmptiestCellsTest, MovedCountsAndExclusionsKeepTheReferenceOrder) {
    std::mt19937 random(104);
    for (const int size : {1, 63, 64, 65, 130, 400}) {
        std::vector<std::int32_t> counts(static_cast<std::size_t>(size));
        for (std::int32_t& count : counts) count = static_cast<std::int32_t>(random() % 3);
        std::vector<bool> excluded(static_cast<std::size_t>(size), false);
        EmptiestCells cells;
        cells.Reset(counts);
        ASSERT_EQ(cells.cellCount(), size);
        for (int step = 0; step < 300; ++step) {
            const int cell = static_cast<int>(random() % static_cast<unsigned>(size));
            const auto at = static_cast<std::size_t>(cell);
            switch (random() % 3) {
                case 0: {
                    const std::int32_t to = counts[at] + (random() % 2 == 0 ? 1 : -1);
                    cells.Move(cell, counts[at], to);
                    counts[at] = to;
                    break;
                }
                case 1:
                    cells.Exclude(cell);
                    excluded[at] = true;
                    break;
                default:
                    cells.Include(cell);
                    excluded[at] = false;
                    break;
            }
            ASSERT_EQ(cells.IsExcluded(cell), excluded[at]);
            const std::vector<int> expected = EmptiestCellsReferenceOrder(counts, excluded);
            ASSERT_EQ(cells.First(), expected.empty() ? -1 : expected.front()) << size << " step " << step;
            if (step % 25 == 0) {
                ASSERT_EQ(EmptiestCellsWalkAll(cells), expected) << size << " step " << step;
            }
        }
    }
}

// The generator excludes each cell it leaves, and may exclude others meanwhile: a walk skips
// the cells excluded ahead of it and never gives a cell twice.
TEST(EmptiestCellsTest, AWalkSkipsTheCellsExcludedWhileItGoes) {
    EmptiestCells cells;
    cells.Reset({1, 0, 0, 1, 0, 2});
    EmptiestCells::Walk walk;
    EXPECT_EQ(cells.Next(walk), 1);
    cells.Exclude(1);
    cells.Exclude(4);
    EXPECT_EQ(cells.Next(walk), 2);
    cells.Exclude(0);
    EXPECT_EQ(cells.Next(walk), 3);
    // Lifted behind the walk: not given again.
    cells.Include(1);
    EXPECT_EQ(cells.Next(walk), 5);
    EXPECT_EQ(cells.Next(walk), -1);
    EXPECT_EQ(cells.First(), 1);
}

}  // namespace
}  // namespace brenmoor::testing
