/*
 * Checks GridObjectSort::Sort against GridObjectSort::ComparisonSort, which serves as the
 * reference order. Inputs are generated from fixed seeds or built by hand, copied, sorted both
 * ways and compared entry by entry. They vary the count, the spread of ids and kinds, and the
 * number of shared keys, and one test keeps a single sorter through several sorts.
 */
#include "simulation/grids/GridObjectSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

namespace brenmoor {
namespace {

using SortEntry = Grid2DMaxRadiusObject;

// Entries of a few kinds as the camera's query meets them; ids drawn from `idRange`, each
// (kind, id) once unless `allowShared`.
std::vector<SortEntry> GridObjectSortInput(std::mt19937& random, int count, int idLow, int idHigh, bool allowShared,
                                           std::vector<std::int32_t> kinds = {1, 2, 3, 4, 150, 151, 199}) {
    std::uniform_int_distribution<int> kind(0, static_cast<int>(kinds.size()) - 1);
    std::uniform_int_distribution<int> id(idLow, idHigh);
    std::uniform_real_distribution<float> at(-50.0f, 50.0f);
    std::vector<SortEntry> entries;
    while (static_cast<int>(entries.size()) < count) {
        // Braced initialisers are evaluated left to right, so the kind, id and coordinates take
        // their random draws in a fixed order.
        SortEntry e{kinds[kind(random)], id(random), {at(random), at(random)}};
        // A repeat is drawn again, so the request must fit the available pairs or the loop would
        // not end. The tightest case below takes 2500 entries from 7 kinds × 401 ids = 2807 pairs.
        if (!allowShared && std::find(entries.begin(), entries.end(), e) != entries.end()) continue;
        entries.push_back(e);
    }
    return entries;
}

void ExpectSameOrder(const std::vector<SortEntry>& input) {
    std::vector<SortEntry> expected = input;
    GridObjectSort::ComparisonSort(expected.data(), static_cast<int>(expected.size()));
    std::vector<SortEntry> actual = input;
    GridObjectSort sort;
    sort.Sort(actual.data(), static_cast<int>(actual.size()));
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].typeId, expected[i].typeId) << i;
        EXPECT_EQ(actual[i].id, expected[i].id) << i;
        // Positions tell apart entries that share kind and id, so a swap between equal keys shows
        // up here.
        EXPECT_EQ(actual[i].position, expected[i].position) << i;
    }
}

TEST(GridObjectSort, GivesTheComparisonSortsOrderForEverySize) {
    std::mt19937 random(7);
    struct Case {
        int count;
        int idLow;
        int idHigh;
    };
    // Besides the sizes, the cases vary the ids: negative ones, a span too wide for an int
    // difference, and values above 65535 within a narrow range of 401.
    const Case cases[] = {{0, 0, 10},
                          {1, 0, 10},
                          {2, 0, 10},
                          {63, 0, 5000},
                          {64, 0, 5000},
                          {1000, 0, 65535},
                          {2500, 0, 400},
                          {500, -300000, 300000},
                          {200, INT_MIN + 1, INT_MAX - 1},
                          {300, 70000, 70400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ExpectSameOrder(GridObjectSortInput(random, c.count, c.idLow, c.idHigh, false));
    }
    // Kinds too far apart to be counted, and negative kinds.
    ExpectSameOrder(GridObjectSortInput(random, 400, 0, 300, false, {1, 150, 100000}));
    ExpectSameOrder(GridObjectSortInput(random, 400, 0, 300, false, {-5, 0, 3}));
}

TEST(GridObjectSort, SnakeBodiesMetInRisingRunsComeOutHighestIdFirst) {
    // As the camera's query meets them: per cell, short rising runs of each snake's ids.
    std::vector<SortEntry> input;
    // 5 and 12 share no factor, so (cell * 5) % 12 visits each block once, in the order 0, 5, 10,
    // 3 and so on. Every snake thus gets the ids 300 to 371 without repeats, rising within a cell
    // but jumping between cells.
    for (int cell = 0; cell < 12; ++cell)
        for (int snake = 0; snake < 4; ++snake)
            for (int i = 0; i < 6; ++i)
                input.push_back(SortEntry{150 + snake * 7, 300 + ((cell * 5) % 12) * 6 + i, {}});
    // These two ids lie far outside the snakes' range, one on each side.
    input.push_back(SortEntry{1, 40000, {}});
    input.push_back(SortEntry{1, 7, {}});
    ExpectSameOrder(input);
}

TEST(GridObjectSort, EntriesSharingKindAndIdKeepTheComparisonSortsOrder) {
    std::mt19937 random(11);
    // Shared keys among many: the comparison sort's own order of the equal entries is kept.
    ExpectSameOrder(GridObjectSortInput(random, 800, 0, 40, true));
    // Every entry the same object at different places.
    std::vector<SortEntry> same;
    for (int i = 0; i < 100; ++i) same.push_back(SortEntry{1, 9, {static_cast<float>(i), 0.0f}});
    ExpectSameOrder(same);
}

TEST(GridObjectSort, WorkingRoomIsReusedAcrossSorts) {
    std::mt19937 random(3);
    GridObjectSort sort;
    // Counts go down, up and down again, so a small sort follows a larger one and anything left
    // over from it would disturb the result.
    for (int count : {500, 100, 900, 40}) {
        std::vector<SortEntry> input = GridObjectSortInput(random, count, 0, 9000, false);
        std::vector<SortEntry> expected = input;
        GridObjectSort::ComparisonSort(expected.data(), count);
        sort.Sort(input.data(), count);
        EXPECT_EQ(input, expected);
    }
}

}  // namespace
}  // namespace brenmoor
