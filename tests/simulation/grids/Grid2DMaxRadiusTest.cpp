#include "simulation/grids/Grid2DMaxRadius.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/GridGetObjectWithinRectJob.h"

namespace brenmoor {
namespace {

using Entry = Grid2DMaxRadiusObject;
using Key = std::pair<int, int>;

std::set<Key> Keys(const engine::NativeList<Entry>& list) {
    std::set<Key> keys;
    for (const Entry& e : list) keys.insert({e.typeId, e.id});
    return keys;
}

struct ListFixture : ::testing::Test {
    engine::NativeList<Entry> found{engine::Allocator::Persistent};
    ~ListFixture() override { found.Dispose(); }
};

using Grid2DMaxRadiusTest = ListFixture;

// Whether a query over the cells from the one of `low` to the one of `high` misses the grid.
bool Misses(const Grid2DMaxRadius& grid, const glm::vec2& low, const glm::vec2& high) {
    const int d = grid.dimensionCellCount();
    const GridCell first = grid.GetCell(low);
    const GridCell last = grid.GetCell(high);
    return first.first >= d || first.second >= d || last.first < 0 || last.second < 0;
}

// Every object of the view's cells in cell order, then slot order, read from the end indexes
// alone (no tight bounds, no occupancy bits): the order every query keeps.
std::vector<Entry> PlainWalkInOrder(const Grid2DMaxRadius& grid) {
    std::vector<Entry> all;
    const int d = grid.dimensionCellCount();
    Grid2DMaxRadiusUtils::VisitCells(static_cast<const IGrid2DMaxRadius&>(grid), GridCell{0, 0}, GridCell{d - 1, d - 1},
                                     [&](const Entry& e) { all.push_back(e); });
    return all;
}

// Random inserts, moves and removals against a plain list; every query must agree with a
// brute-force scan of it, including objects outside the grid (clamped to border cells) and
// cells crowded past their capacity, and a circle query lists them in the cells' order. A
// query whose area misses the grid finds nothing. The grids: rows within one word of
// occupancy bits, and rows of 70 cells across words.
TEST_F(Grid2DMaxRadiusTest, QueriesMatchABruteForceReference) {
    for (const auto& [cellsPerSide, capacity] : {std::pair{10, 4}, std::pair{70, 1}}) {
        SCOPED_TRACE(cellsPerSide);
        std::mt19937 random(1234);
        std::uniform_real_distribution<float> coordinate(-60.0f, 60.0f);  // the grid spans -50 .. 50
        std::uniform_real_distribution<float> crowd(10.0f, 10.5f);        // one cell
        std::uniform_real_distribution<float> radius(0.0f, 15.0f);
        constexpr float kMaxRadius = 1.5f;
        Grid2DMaxRadius grid(cellsPerSide, capacity, glm::vec2(0), glm::vec2(100), kMaxRadius);
        std::map<Key, Entry> reference;

        for (int round = 0; round < 3000; ++round) {
            int action = static_cast<int>(random() % 10);
            if (action < 5 || reference.empty()) {
                Key key{1 + static_cast<int>(random() % 4), static_cast<int>(random() % 100000)};
                if (reference.count(key) != 0) continue;
                bool crowded = random() % 3 == 0;
                Entry e{key.first, key.second,
                        crowded ? glm::vec2(crowd(random), crowd(random))
                                : glm::vec2(coordinate(random), coordinate(random))};
                ASSERT_GE(grid.Insert(e), 0);
                reference[key] = e;
            } else {
                auto it = std::next(reference.begin(), static_cast<long>(random() % reference.size()));
                grid.Remove(it->second);
                if (action < 8) {  // a move: removed and inserted again
                    it->second.position = glm::vec2(coordinate(random), coordinate(random));
                    ASSERT_GE(grid.Insert(it->second), 0);
                } else {
                    reference.erase(it);
                }
            }
            if (round % 50 != 0) continue;

            glm::vec2 center(coordinate(random), coordinate(random));
            // Now and then a query wider than a word of occupancy bits.
            float r = round % 200 == 0 ? 60.0f : radius(random);
            grid.GetObjectsWithinDistance(center, r, found);
            std::set<Key> expected;
            const float reach = r + kMaxRadius;
            for (const auto& [key, e] : reference) {
                glm::vec2 d = e.position - center;
                if (d.x * d.x + d.y * d.y <= reach * reach) expected.insert(key);
            }
            if (Misses(grid, center - glm::vec2(reach), center + glm::vec2(reach))) expected.clear();
            ASSERT_EQ(Keys(found), expected) << "round " << round;
            ASSERT_EQ(found.Length(), static_cast<int>(expected.size()));
            std::vector<Key> inOrder;
            for (const Entry& e : PlainWalkInOrder(grid))
                if (expected.count({e.typeId, e.id}) != 0) inOrder.emplace_back(e.typeId, e.id);
            for (int i = 0; i < found.Length(); ++i) ASSERT_EQ(Key(found[i].typeId, found[i].id), inOrder[i]);

            Rect rect(center.x, center.y, r * 2.0f, r);
            grid.GetObjectsWithinRect(rect, found);
            expected.clear();
            for (const auto& [key, e] : reference) {
                const glm::vec2 p = e.position;
                if (p.x >= rect.x - kMaxRadius && p.x < rect.x + rect.width + kMaxRadius &&
                    p.y >= rect.y - kMaxRadius && p.y < rect.y + rect.height + kMaxRadius)
                    expected.insert(key);
            }
            if (Misses(grid, rect.min() - glm::vec2(kMaxRadius),
                       glm::vec2(rect.x + rect.width, rect.y + rect.height) + glm::vec2(kMaxRadius)))
                expected.clear();
            ASSERT_EQ(Keys(found), expected) << "round " << round;
            ASSERT_EQ(found.Length(), static_cast<int>(expected.size()));
            // In the cells' order too, and the same from the job's view of the grid.
            std::vector<Entry> rectFound(found.begin(), found.end());
            std::size_t next = 0;
            for (const Entry& e : PlainWalkInOrder(grid)) {
                if (expected.count({e.typeId, e.id}) != 0) {
                    ASSERT_EQ(rectFound[next++], e) << "round " << round;
                }
            }
            GridGetObjectWithinRectJob<Grid2DMaxRadius> job(grid, found, rect);
            job.Execute();
            ASSERT_EQ(std::vector<Entry>(found.begin(), found.end()), rectFound) << "round " << round;

            grid.GetAllObjects(found);
            ASSERT_EQ(found.Length(), static_cast<int>(reference.size()));
        }
    }
}

TEST_F(Grid2DMaxRadiusTest, AFullCellDoublesAndMovesTheLaterCellsUp) {
    Grid2DMaxRadius grid(50, 100, glm::vec2(0), glm::vec2(500), 1.0f);  // cells of 10 by 10
    // Spare room from the start: the first growth moves slots in place.
    const int capacityAtStart = grid.slotCapacity();
    EXPECT_GT(capacityAtStart, grid.slotCount());
    const glm::vec2 inFirstCell(-245, -245);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(grid.Insert(Entry{1, i, inFirstCell}), i);
    ASSERT_EQ(grid.Insert(Entry{1, 999, {245, 245}}), 2499 * 100);  // the last cell
    EXPECT_EQ(grid.Insert(Entry{1, 100, inFirstCell}), 100);        // the 101st: the cell grows
    EXPECT_EQ(grid.cellStartIndexes()[1], 200);
    EXPECT_EQ(grid.cellStartIndexes()[2500], 2500 * 100 + 100);
    EXPECT_EQ(grid.cellEndIndexes()[0], 101);
    EXPECT_EQ(grid.cellEndIndexes()[2499], 2499 * 100 + 100 + 1);
    grid.GetObjectsWithinDistance(inFirstCell, 1.0f, found);
    EXPECT_EQ(found.Length(), 101);
    grid.GetObjectsWithinDistance({245, 245}, 1.0f, found);
    ASSERT_EQ(found.Length(), 1);
    EXPECT_EQ(found[0].id, 999);
    EXPECT_EQ(grid.slotCapacity(), capacityAtStart);

    // Growth keeps spare room: further growths move slots in place until it runs out.
    const int capacityAfterFirstGrowth = grid.slotCapacity();
    EXPECT_GT(capacityAfterFirstGrowth, grid.slotCount());
    for (int i = 101; i < 200; ++i) grid.Insert(Entry{1, i, {-235, -245}});  // cell 1 grows once
    EXPECT_EQ(grid.slotCapacity(), capacityAfterFirstGrowth);
}

// The slots start a cache line (so does every run of four slots), also once the array has been
// replaced by a larger one, and the objects keep their cells and order through each growth.
TEST_F(Grid2DMaxRadiusTest, SlotsStartACacheLineThroughEveryGrowth) {
    Grid2DMaxRadius grid(2, 4, glm::vec2(0), glm::vec2(20), 0.0f);
    const auto aligned = [&] { return reinterpret_cast<std::uintptr_t>(grid.objects().GetUnsafePtr()) % 64 == 0; };
    EXPECT_TRUE(aligned());
    int replaced = 0;
    for (int i = 0; i < 200; ++i) {
        const int capacity = grid.slotCapacity();
        ASSERT_GE(grid.Insert(Entry{1, i, {-5, -5}}), 0);
        ASSERT_GE(grid.Insert(Entry{2, i, {5, 5}}), 0);
        if (grid.slotCapacity() != capacity) ++replaced;
        ASSERT_TRUE(aligned()) << "after " << i;
    }
    EXPECT_GT(replaced, 1);
    grid.GetAllObjects(found);
    ASSERT_EQ(found.Length(), 400);
    for (int i = 0; i < 400; ++i) EXPECT_EQ(Key(found[i].typeId, found[i].id), Key(1 + i / 200, i % 200));
}

// A circle query keeps an object exactly at its reach and drops one a float step beyond, and
// lists the kept ones in slot order; an emptied slot between them is passed over.
TEST_F(Grid2DMaxRadiusTest, ACircleQueryKeepsItsReachInclusiveInSlotOrder) {
    Grid2DMaxRadius grid(1, 2, glm::vec2(0), glm::vec2(100), 1.0f);  // one cell; reach = radius + 1
    const float beyond = std::nextafter(3.0f, 4.0f);
    struct Case {
        glm::vec2 position;
        bool kept;
    };
    const std::vector<Case> cases = {
        {{3, 0}, true},        {{beyond, 0}, false},  {{0, -beyond}, false}, {{0, -3}, true},
        {{0, 0}, true},        {{-2, -2}, true},      {{-3, -0.5f}, false},  {{-1.5f, 2.5f}, true},
        {{-beyond, 0}, false}, {{2.5f, -1.5f}, true}, {{40, 40}, false},
    };
    std::vector<Key> expected;
    for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
        ASSERT_EQ(grid.Insert(Entry{1 + i % 3, i, cases[static_cast<std::size_t>(i)].position}), i);
        if (cases[static_cast<std::size_t>(i)].kept) expected.emplace_back(1 + i % 3, i);
    }
    grid.Remove(Entry{2, 4, {0, 0}});  // an empty slot within the first four-slot group
    expected.erase(std::find(expected.begin(), expected.end(), Key(2, 4)));
    grid.GetObjectsWithinDistance({0, 0}, 2.0f, found);
    std::vector<Key> keys;
    for (const Entry& e : found) keys.emplace_back(e.typeId, e.id);
    EXPECT_EQ(keys, expected);
    std::vector<Key> passing;
    grid.VisitPassingWithinDistance(
        {0, 0}, 2.0f, [](const Entry& e) { return e.typeId != 1; },
        [&](const Entry& e) { passing.emplace_back(e.typeId, e.id); });
    std::erase_if(expected, [](const Key& k) { return k.first == 1; });
    EXPECT_EQ(passing, expected);
    EXPECT_TRUE(grid.AnyWithinDistance({0, 0}, 2.0f, [](const Entry& e) { return e.id == 9; }));
    EXPECT_FALSE(grid.AnyWithinDistance({0, 0}, 2.0f, [](const Entry& e) { return e.id == 8; }));
}

TEST_F(Grid2DMaxRadiusTest, RemovalLowersTheEndAndInsertionIndexes) {
    Grid2DMaxRadius grid(2, 4, glm::vec2(0), glm::vec2(20), 0.0f);
    const glm::vec2 p(-5, -5);
    for (int i = 0; i < 3; ++i) grid.Insert(Entry{1, i, p});
    grid.Remove(Entry{1, 1, p});
    EXPECT_EQ(grid.cellEndIndexes()[0], 3);
    grid.Remove(Entry{1, 2, p});  // the highest: the end drops by one, though slot 1 is empty too
    EXPECT_EQ(grid.cellEndIndexes()[0], 2);
    EXPECT_EQ(grid.cellScanEndIndexes()[0], 1);  // the scan bound drops past both
    EXPECT_EQ(grid.cellInsertionIndexes()[0], 1);
    grid.Remove(Entry{1, 0, p});
    EXPECT_EQ(grid.cellScanEndIndexes()[0], 0);
    EXPECT_EQ(grid.Insert(Entry{1, 7, p}), 0);  // freed slots are reused from the lowest
    grid.Remove(Entry{2, 7, p});                // another kind with that id: nothing
    grid.GetAllObjects(found);
    EXPECT_EQ(found.Length(), 1);
    grid.RemoveObjectByIndex(0, -1);
    grid.RemoveObjectByIndex(0, 4);  // a slot of the next cell: refused
    grid.GetAllObjects(found);
    EXPECT_EQ(found.Length(), 1);
}

// Crowds arriving and leaving cells, cells growing: the queries' tight scan bound lies, per
// cell, just past its highest occupied slot, never above the end index; a cell's occupancy bit
// is set exactly while it holds an object; and a walk by them visits the same objects in the
// same order as a walk to the end indexes. The grids: one word of bits, and rows across words.
TEST_F(Grid2DMaxRadiusTest, TheScanBoundSkipsOnlyEmptySlots) {
    for (const auto& [cellsPerSide, capacity] : {std::pair{5, 3}, std::pair{9, 1}}) {
        SCOPED_TRACE(cellsPerSide);
        std::mt19937 random(77);
        std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
        Grid2DMaxRadius grid(cellsPerSide, capacity, glm::vec2(0), glm::vec2(100), 2.0f);
        std::vector<Entry> present;
        int nextId = 0;
        const auto walk = [](const auto& view) {
            std::vector<Key> keys;
            const int d = view.dimensionCellCount();
            Grid2DMaxRadiusUtils::VisitCells(view, GridCell{0, 0}, GridCell{d - 1, d - 1},
                                             [&](const Entry& e) { keys.emplace_back(e.typeId, e.id); });
            return keys;
        };
        for (int round = 0; round < 400; ++round) {
            // A crowd of 1 to 12 arrives round one point; some of the present ones leave.
            const glm::vec2 at(coordinate(random), coordinate(random));
            const int arriving = 1 + static_cast<int>(random() % 12);
            for (int i = 0; i < arriving; ++i) {
                const Entry e{1 + static_cast<int>(random() % 3), nextId++,
                              at + glm::vec2(0.1f * static_cast<float>(i))};
                ASSERT_GE(grid.Insert(e), 0);
                present.push_back(e);
            }
            for (std::size_t i = present.size(); i-- > 0;) {
                if (random() % 3 != 0) continue;
                grid.Remove(present[i]);
                present.erase(present.begin() + static_cast<std::ptrdiff_t>(i));
            }

            const Grid2DMaxRadiusObject* slots = grid.objects().GetUnsafePtr();
            for (int c = 0; c < grid.cellCount(); ++c) {
                const int start = grid.cellStartIndexes()[c];
                const int scanEnd = grid.cellScanEndIndexes()[c];
                ASSERT_GE(scanEnd, start) << "cell " << c;
                ASSERT_LE(scanEnd, grid.cellEndIndexes()[c]) << "cell " << c;
                if (scanEnd > start) {
                    ASSERT_NE(slots[scanEnd - 1].typeId, 0) << "cell " << c;
                }
                const bool held = (grid.cellOccupancy()[c / 64] >> (c % 64) & 1) != 0;
                ASSERT_EQ(held, scanEnd > start) << "cell " << c;
                for (int i = scanEnd; i < grid.cellStartIndexes()[c + 1]; ++i) ASSERT_EQ(slots[i].typeId, 0);
            }
            const std::vector<Key> tight = walk(grid);
            ASSERT_EQ(tight, walk(static_cast<const IGrid2DMaxRadius&>(grid))) << "round " << round;
            ASSERT_EQ(tight.size(), present.size());
            GridGetObjectWithinRectJob<Grid2DMaxRadius> job(grid, found, grid.GetGridRect());
            job.Execute();
            ASSERT_EQ(found.Length(), static_cast<int>(present.size()));
        }
        for (const Entry& e : present) grid.Remove(e);
        grid.GetAllObjects(found);
        EXPECT_EQ(found.Length(), 0);
        for (int c = 0; c < grid.cellCount(); ++c) EXPECT_EQ(grid.cellScanEndIndexes()[c], grid.cellStartIndexes()[c]);
        for (int w = 0; w < grid.cellOccupancy().Length(); ++w) EXPECT_EQ(grid.cellOccupancy()[w], 0u);
    }
}

TEST_F(Grid2DMaxRadiusTest, PositionsOutsideAreClampedToABorderCell) {
    Grid2DMaxRadius grid(4, 2, glm::vec2(0), glm::vec2(40), 0.5f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        glm::vec2 position;
        int cell;
    };
    for (const Case& c : {Case{{-25, 5}, 8}, Case{{25, 5}, 11}, Case{{5, -1e30f}, 2}, Case{{20, 20}, 15},
                          Case{{inf, -inf}, 3}, Case{{nan, nan}, 0}}) {
        Grid2DMaxRadius fresh(4, 2, glm::vec2(0), glm::vec2(40), 0.5f);
        int slot = fresh.Insert(Entry{1, 1, c.position});
        EXPECT_GE(slot, c.cell * 2) << c.position.x << ", " << c.position.y;
        EXPECT_LT(slot, c.cell * 2 + 2) << c.position.x << ", " << c.position.y;
        fresh.Remove(Entry{1, 1, c.position});
        fresh.GetAllObjects(found);
        EXPECT_EQ(found.Length(), 0);
    }
    grid.Insert(Entry{1, 1, {-25, 5}});  // left of the grid: in the row's first cell, not the row below's last
    grid.GetObjectsWithinDistance({-20.4f, 5}, 4.0f, found);
    EXPECT_EQ(found.Length(), 0);
    grid.GetObjectsWithinDistance({-21, 5}, 4.0f, found);
    EXPECT_EQ(found.Length(), 1);
    EXPECT_EQ(grid.InsertObjectInCell(Entry{1, 2, {}}, -1), -1);
    EXPECT_EQ(grid.InsertObjectInCell(Entry{1, 2, {}}, 16), -1);
}

// An object is filed in the cell the grid's cell geometry gives its position, clamped to the
// border: on and either side of every cell edge, at the grid's bounds and far outside them.
TEST_F(Grid2DMaxRadiusTest, FilingFollowsTheCellGeometryAtEveryEdge) {
    const glm::vec2 center(3.7f, -1.3f);
    const glm::vec2 size(37.0f, 29.0f);
    const int d = 7;
    Grid2DMaxRadius grid(d, 1, center, size, 0.5f);
    const glm::vec2 min = center - size * 0.5f;
    std::vector<float> xs;
    std::vector<float> ys;
    for (int e = -1; e <= d + 1; ++e) {
        const float x = min.x + size.x * static_cast<float>(e) / static_cast<float>(d);
        const float y = min.y + size.y * static_cast<float>(e) / static_cast<float>(d);
        for (float s : {-1.0f, 0.0f, 1.0f}) {
            xs.push_back(std::nextafter(x, x + s));
            ys.push_back(std::nextafter(y, y + s));
        }
    }
    xs.push_back(-1e30f);
    ys.push_back(1e30f);
    std::int32_t id = 0;
    for (float x : xs) {
        for (float y : ys) {
            GridCell cell = grid.GetCell({x, y});
            GridCellMath::ClampCell(cell, d);
            const int expected = GridCellMath::GetCellIndex(cell, d);
            const Entry entry{1, ++id, {x, y}};
            const int slot = grid.Insert(entry);
            EXPECT_GE(slot, grid.cellStartIndexes()[expected]) << x << ", " << y;
            EXPECT_LT(slot, grid.cellStartIndexes()[expected + 1]) << x << ", " << y;
            grid.Remove(entry);
            EXPECT_EQ(grid.GetObjectIndex(entry, expected), -1) << x << ", " << y;
        }
    }
}

// Objects placed outside the grid are filed in its border cells, yet a query whose widened
// area lies wholly outside (its first cell at column or row D or more, or its last at a
// negative one) reads no cell at all; one that reaches a border cell reads it.
TEST_F(Grid2DMaxRadiusTest, QueriesWhollyOutsideTheGridFindNothing) {
    // 4 by 4 cells of 10 from (-20, -20); objects reach 0.5.
    Grid2DMaxRadius grid(4, 2, glm::vec2(0), glm::vec2(40), 0.5f);
    const Entry left{1, 1, {-25, 5}}, right{1, 2, {25, 5}}, below{1, 3, {5, -25}}, above{1, 4, {5, 25}};
    const Entry leftInside{1, 5, {-19.5f, 5}};
    for (const Entry& e : {left, right, below, above, leftInside}) ASSERT_GE(grid.Insert(e), 0);

    struct Circle {
        const char* what;
        glm::vec2 center;
        float radius;
        std::set<Key> expected;
    };
    const Circle circles[] = {
        {"wholly left, an object in reach", {-29, 5}, 4.0f, {}},
        {"wholly right, an object in reach", {29, 5}, 4.0f, {}},
        {"wholly below, an object in reach", {5, -29}, 4.0f, {}},
        {"wholly above, an object in reach", {5, 29}, 4.0f, {}},
        {"first cell exactly on the upper edge", {24.5f, 5}, 4.0f, {}},
        {"last cell exactly on the lower edge", {-24.5f, 5}, 4.0f, {{1, 1}}},
        {"reaching into the border column", {-24, 5}, 4.0f, {{1, 1}, {1, 5}}},
        {"radius 0 still widened by the largest radius", {-25.5f, 5}, 0.0f, {}},
        {"radius 0 reaching the grid", {-19, 5}, 0.0f, {{1, 5}}},
    };
    for (const Circle& c : circles) {
        grid.GetObjectsWithinDistance(c.center, c.radius, found);
        EXPECT_EQ(Keys(found), c.expected) << c.what;
        EXPECT_EQ(grid.AnyWithinDistance(c.center, c.radius, [](const Entry&) { return true; }), !c.expected.empty())
            << c.what;
        EXPECT_EQ(grid.AnyPassingWithinDistance(c.center, c.radius, [](const Entry&) { return true; }),
                  !c.expected.empty())
            << c.what;
        EXPECT_FALSE(grid.AnyPassingWithinDistance(c.center, c.radius, [](const Entry& e) { return e.typeId == 99; }))
            << c.what;
        std::vector<Entry> visited;
        grid.VisitPassingWithinDistance(
            c.center, c.radius, [](const Entry& e) { return e.id != 5; },
            [&](const Entry& e) { visited.push_back(e); });
        std::vector<Entry> expectedVisits;
        for (int i = 0; i < found.Length(); ++i)
            if (found[i].id != 5) expectedVisits.push_back(found[i]);
        EXPECT_EQ(visited, expectedVisits) << c.what;
    }

    struct Box {
        const char* what;
        Rect rect;
        std::set<Key> expected;
    };
    const Box boxes[] = {
        {"wholly left, an object inside", Rect(-30, 0, 5, 10), {}},
        {"wholly right, from the upper edge", Rect(20.5f, 0, 5, 10), {}},
        {"wholly below, an object inside", Rect(0, -30, 10, 5), {}},
        {"wholly above, from the upper edge", Rect(0, 20.5f, 10, 5), {}},
        {"grown upper corner exactly on the lower edge", Rect(-30, 0, 9.5f, 10), {{1, 1}}},
        {"across the left edge", Rect(-30, 0, 11, 10), {{1, 1}, {1, 5}}},
    };
    for (const Box& b : boxes) {
        grid.GetObjectsWithinRect(b.rect, found);
        EXPECT_EQ(Keys(found), b.expected) << b.what;
        GridGetObjectWithinRectJob<Grid2DMaxRadius> job(grid, found, b.rect);
        job.Execute();
        EXPECT_EQ(Keys(found), b.expected) << b.what << " (job)";
        EXPECT_EQ(Grid2DMaxRadiusUtils::AnyWithinRect(grid, b.rect, [](const Entry&) { return true; }),
                  !b.expected.empty())
            << b.what;
    }
}

TEST_F(Grid2DMaxRadiusTest, AGridWithoutCellsHoldsAndFindsNothing) {
    Grid2DMaxRadius grid(0, 100, glm::vec2(0), glm::vec2(10), 1.0f);
    EXPECT_EQ(grid.Insert(Entry{1, 1, {0, 0}}), -1);
    grid.Remove(Entry{1, 1, {0, 0}});
    grid.GetObjectsWithinDistance({0, 0}, 100, found);
    EXPECT_EQ(found.Length(), 0);
    grid.GetObjectsWithinRect(Rect(-5, -5, 10, 10), found);
    EXPECT_EQ(found.Length(), 0);
    grid.GetAllObjects(found);
    EXPECT_EQ(found.Length(), 0);
    grid.PrefetchWithinDistance({0, 0}, 100);
    Grid2DMaxRadius none;
    none.PrefetchWithinDistance({0, 0}, 1);
}

// Asking the cache ahead of a query reads only the indexes of cells inside the grid (the
// sanitized build checks it), wherever the area lies, and changes nothing a query finds: rows
// across words of occupancy bits, a cell grown past its capacity, areas over each border, far
// outside, wider than a word, and positions that are not numbers.
TEST_F(Grid2DMaxRadiusTest, AskingTheCacheAheadReadsInsideTheGridAndChangesNothing) {
    Grid2DMaxRadius grid(70, 1, glm::vec2(0), glm::vec2(700), 1.0f);  // cells of 10 by 10
    for (int i = 0; i < 40; ++i) ASSERT_GE(grid.Insert(Entry{1, i, {-345.0f + 0.1f * i, -345.0f}}), 0);
    for (int i = 0; i < 200; ++i)
        ASSERT_GE(grid.Insert(Entry{2, i, {-350.0f + 3.5f * static_cast<float>(i), 345.0f - 3.0f * i}}), 0);
    grid.GetAllObjects(found);
    const std::vector<Entry> before(found.begin(), found.end());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        glm::vec2 position;
        float radius;
    };
    for (const Case& c : {Case{{0, 0}, 5}, Case{{-345, -345}, 2}, Case{{349, 349}, 30}, Case{{-400, 0}, 60},
                          Case{{0, 400}, 60}, Case{{5000, 5000}, 1}, Case{{0, 0}, 1000}, Case{{nan, 0}, 5},
                          Case{{0, inf}, 5}, Case{{-inf, -inf}, inf}, Case{{0, 0}, nan}})
        grid.PrefetchWithinDistance(c.position, c.radius);
    grid.GetAllObjects(found);
    EXPECT_EQ(std::vector<Entry>(found.begin(), found.end()), before);
}

TEST_F(Grid2DMaxRadiusTest, RectangleJobKeepsLowerEdgesAndDropsUpperOnes) {
    Grid2DMaxRadius grid(5, 4, glm::vec2(0), glm::vec2(50), 1.0f);
    grid.Insert(Entry{1, 1, {-1, -1}});  // on the grown lower corner
    grid.Insert(Entry{1, 2, {11, 0}});   // on the grown right edge
    grid.Insert(Entry{1, 3, {5, 5}});
    GridGetObjectWithinRectJob<Grid2DMaxRadius> job(grid, found, Rect(0, 0, 10, 10));
    job.Execute();
    EXPECT_EQ(Keys(found), (std::set<Key>{{1, 1}, {1, 3}}));
    EXPECT_EQ(job.rect, Rect(-1, -1, 12, 12));
    GridGetObjectWithinRectJob<Grid2DMaxRadius> left(grid, found, Rect(-100, 0, 10, 10));
    left.Execute();
    EXPECT_EQ(found.Length(), 0);
}

TEST_F(Grid2DMaxRadiusTest, SnakeOperationsApplyInOrderOnTheMainThreadOnly) {
    Grid2DMaxRadiusReference reference(10, 4, glm::vec2(0), glm::vec2(100), 1.0f);
    engine::NativeList<GridSnakePositionOperation> operations(engine::Allocator::Persistent);
    const Entry head{Grid2DMaxRadiusObjectType::GetTypeId(2), 5, {1, 1}};
    operations.Add({head, GridOperationType::Insertion});
    operations.Add({head, GridOperationType::Deletion});
    operations.Add({Entry{head.typeId, 6, {2, 2}}, GridOperationType::Insertion});

    engine::SetMainThread();
    bool refused = false;
    std::thread([&] { refused = !reference.GetGrid().ApplyOperations(operations); }).join();
    EXPECT_TRUE(refused);
    EXPECT_EQ(operations.Length(), 3);

    ASSERT_TRUE(reference.GetGrid().ApplyOperations(operations));
    EXPECT_EQ(operations.Length(), 0);
    reference.GetGrid().GetAllObjects(found);
    EXPECT_EQ(Keys(found), (std::set<Key>{{head.typeId, 6}}));
    operations.Dispose();
    reference.Dispose();
    EXPECT_TRUE(reference.destroyed());
    reference.Dispose();  // once only
}

}  // namespace
}  // namespace brenmoor
