/*
 * Checks the grid that files line segments under the cells they cross, and the helpers that build
 * such grids from a level and ask whether a place is free. Queries pick candidate lines by cell
 * and append them to the caller's vector; the free-space helpers then run an exact collision test
 * on those candidates. Spawn checks add a second grid of object positions, in which only snake
 * positions block. The last test compares the rectangle check with a plain collect-and-test
 * version over thousands of rectangles.
 */
#include "simulation/grids/Grid2DLines.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/Random.h"

#include "data/descriptions/LevelDescription.h"
#include "data/items/MatchItems.h"
#include "simulation/collision/CollisionUtils.h"
#include "simulation/grids/GridUtils.h"
#include "simulation/grids/ObstacleLine.h"
#include "simulation/level/LevelModel.h"

namespace brenmoor {
namespace {

TEST(Grid2DLinesTest, LineIsFoundOnceFromEveryCellItCrosses) {
    Grid2DLines grid(10, 0, glm::vec2(0), glm::vec2(100));  // cells of 10 by 10
    // It crosses every column and row, so a query meets it in many cells and has to drop the
    // repeats. `far` lies in the top row, out of reach of radius 30.
    ObstacleLine diagonal({-45, -45}, {45, 45}, {0, 1});
    ObstacleLine far({-45, 45}, {-35, 45}, {0, 1});
    grid.Insert(&diagonal);
    grid.Insert(&far);

    std::vector<ObstacleLine*> found;
    grid.GetObjectsWithinDistance({0, 0}, 30.0f, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &diagonal);

    // Repeats are dropped within one call only: `found` already held the diagonal, and this call
    // adds both lines, which makes 3.
    grid.GetObjectsWithinDistance({0, 0}, 1u << 29, found);  // appends; each line once
    EXPECT_EQ(found.size(), 3u);

    std::vector<ObstacleLine*> none;
    grid.GetObjectsWithinDistance({500, 500}, 10.0f, none);  // wholly outside
    EXPECT_TRUE(none.empty());

    // Remove has to clear the line from each cell it was filed under, or the query below would
    // still return a pointer to it.
    grid.Remove(&diagonal);
    grid.GetObjectsWithinDistance({0, 0}, 30.0f, none);
    EXPECT_TRUE(none.empty());
}

TEST(Grid2DLinesTest, LineCellsWalkFromStartToEnd) {
    Grid2DLines grid(10, 0, glm::vec2(0), glm::vec2(100));
    // Cells are pairs of column and row. With the grid starting at -50, x = -45 falls in column 0
    // and x = -15 in column 3.
    auto cells = grid.GetLineCells({-45, -45}, {-15, -45});
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells.front(), std::make_pair(0, 0));
    EXPECT_EQ(cells.back(), std::make_pair(3, 0));
}

TEST(GridUtilsTest, CircleIsFreeUnlessItTouchesALine) {
    Grid2DLines grid(10, 0, glm::vec2(0), glm::vec2(100));
    ObstacleLine wall({0, -10}, {0, 10}, {1, 0});
    grid.Insert(&wall);
    std::vector<ObstacleLine*> scratch;
    EXPECT_FALSE(GridUtils::IsSpaceFreeOfObstacles({0.5f, 0}, 1.0f, grid, scratch));
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfObstacles({1.0f, 0}, 1.0f, grid, scratch));  // touching is free
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfObstacles({30, 30}, 1.0f, grid, scratch));
    // Unlike the grid queries, the helper does not add to what the vector held: nothing from the
    // earlier calls is left.
    EXPECT_TRUE(scratch.empty());
    // Beyond the end the circle is tested against the end point.
    EXPECT_TRUE(CollisionUtils::CircleLineCollision({0.5f, 10.5f}, 1.0f, {0, -10}, {0, 10}));
    // The nearest point is the end (0, 10), 1.5 away. Measured against the endless line, the
    // distance would be 0 and this would collide.
    EXPECT_FALSE(CollisionUtils::CircleLineCollision({0, 11.5f}, 1.0f, {0, -10}, {0, 10}));
    // A segment without length never collides, even with the circle centred on it.
    EXPECT_FALSE(CollisionUtils::CircleLineCollision({0, 0}, 1.0f, {0, 0}, {0, 0}));  // zero length
}

TEST(Grid2DLinesTest, CellWalkEdgeCases) {
    Grid2DLines grid(10, 0, glm::vec2(0), glm::vec2(100));
    using Cells = std::vector<GridCell>;
    EXPECT_EQ(grid.GetLineCells({-44, -44}, {-41, -42}), (Cells{{0, 0}}));  // one cell
    EXPECT_EQ(grid.GetLineCells({-45, -45}, {-45, -45}), (Cells{{0, 0}}));  // zero length
    // Through a cell corner exactly: the tie steps by row first.
    EXPECT_EQ(grid.GetLineCells({-45, -45}, {-35, -35}), (Cells{{0, 0}, {0, 1}, {1, 1}}));
    // Ends in different cells but too close to step: only the start cell.
    EXPECT_EQ(grid.GetLineCells({-40.000004f, -45}, {-40, -45}).size(), 1u);
    // Leaving the grid ends the walk; a far end does not make it long.
    Cells out = grid.GetLineCells({45, 0}, {1e9f, 0});
    // Column 9 comes from (45 + 50) / 10 = 9.5. Row 5 comes from (0 + 50) / 10, as a point on a
    // lower edge belongs to the cell above it.
    EXPECT_EQ(out, (Cells{{9, 5}}));
}

TEST(Grid2DLinesTest, SegmentsOutsideAreClippedNotMisfiled) {
    Grid2DLines grid(4, 0, glm::vec2(0), glm::vec2(40));
    ObstacleLine crossing({-100, 5}, {100, 5}, {0, 1});  // the whole row 2
    // Its column is -1. In a row-by-row cell index, 2 * 4 - 1 = 7 is the last cell of row 1, so an
    // unchecked column would put the line at the opposite side of the grid.
    ObstacleLine beside({-30, 5}, {-25, 5}, {0, 1});     // left of the grid, inside its rows
    ObstacleLine huge({-1e30f, -1e30f}, {1e30f, 1e30f}, {0, 1});
    grid.Insert(&crossing);
    grid.Insert(&beside);
    grid.Insert(&huge);
    std::vector<ObstacleLine*> found;
    grid.GetObjectsWithinDistance({15, -5}, 1, found);  // the end of row 1, where x = -30 would be misfiled
    EXPECT_TRUE(found.empty());
    // Column 3 of row 2 lies off the diagonal that `huge` follows, so only `crossing` is found.
    grid.GetObjectsWithinDistance({15, 5}, 1, found);
    EXPECT_EQ(found, (std::vector<ObstacleLine*>{&crossing}));
    grid.Remove(&crossing);
    grid.Remove(&huge);
    found.clear();
    // `beside` was never removed, yet a query over the whole grid finds nothing: it was not filed
    // in any cell.
    grid.GetObjectsWithinRect(Rect(-20, -20, 40, 40), found);
    EXPECT_TRUE(found.empty());
}

// With zero cells there is no cell size to divide by, so inserting and querying must both end
// without a result, and every place counts as free.
TEST(Grid2DLinesTest, AGridWithoutCellsFindsNothing) {
    Grid2DLines grid(0, 0, glm::vec2(0), glm::vec2(100));
    ObstacleLine line({-5, 0}, {5, 0}, {0, 1});
    grid.Insert(&line);
    std::vector<ObstacleLine*> found;
    grid.GetObjectsWithinDistance({0, 0}, 1000, found);
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfObstacles({0, 0}, 10, grid, found));
}

// A 100 by 100 level with a triangle inside and an outline along its edges. Normal i belongs to
// the segment from point i to the next point, and the last one to the segment that closes the
// loop. Grid coordinates are the x and z of these points.
LevelDescription SquareLevel() {
    LevelDescription level;
    level.bounds = Bounds(glm::vec3(0, 1, 0), glm::vec3(100, 2, 100));
    Obstacle triangle({{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, {{0, 0, -1}, {1, 0, 1}, {-1, 0, 0}});
    Obstacle outline({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}},
                     {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}});
    level.obstacles = {triangle, outline};
    return level;
}

TEST(GridUtilsTest, ObstacleGridsFromTheLevel) {
    LevelDescription level = SquareLevel();
    auto grid = GridUtils::CreateObstaclesGrid(level, false);
    EXPECT_EQ(grid->dimensionCellCount(), 25);
    // Five units more than the level leaves 2.5 on each side, so the outline at -50 and 50 lies
    // inside the grid and not on its edge.
    EXPECT_EQ(grid->size(), glm::vec2(105, 105));
    std::vector<ObstacleLine*> found;
    // The answer goes by cell, not by distance. Cells are 4.2 wide, and the one from 2.1 to 6.3 on
    // both axes holds the circle. The diagonal x + y = 10 crosses that cell, so it is returned
    // although it is 1.41 from the centre, beyond the radius of 0.5.
    grid->GetObjectsWithinDistance({4, 4}, 0.5f, found);
    ASSERT_EQ(found.size(), 1u);  // the diagonal
    EXPECT_EQ(found[0]->gridPosition(), glm::vec2(10, 0));
    found.clear();
    grid->GetObjectsWithinRect(Rect(-1, 4, 0.5f, 0.5f), found);
    ASSERT_EQ(found.size(), 1u);  // the closing segment: from the last corner back to the first
    EXPECT_EQ(found[0]->secondGridPosition(), glm::vec2(0, 0));
    EXPECT_EQ(found[0]->normal(), glm::vec2(-1, 0));
    EXPECT_FALSE(GridUtils::IsSpaceFreeOfObstacles(Rect(-1, 4, 2, 1), *grid));
    // The rectangle ends at x = -1 but reaches into the cell column from -2.1 to 2.1, where the
    // wall at x = 0 is filed. The line is thus a candidate, and the exact test rejects it.
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfObstacles(Rect(-3, 4, 2, 1), *grid));

    auto bounds = GridUtils::CreateObstaclesGrid(level, true);
    // The diagonal, 1.41 away, would block this circle. With `true` the triangle is left out while
    // the outline stays.
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfObstacles({4, 4}, 3, *bounds, found));
    EXPECT_FALSE(GridUtils::IsSpaceFreeOfObstacles({49, 0}, 3, *bounds, found));
    // The same spot becomes free once the obstacles are gone, so the walls come from that list and
    // not from the level's bounds.
    level.obstacles.clear();
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfObstacles({49, 0}, 3, *GridUtils::CreateObstaclesGrid(level, true), found));
}

TEST(GridUtilsTest, OnlySnakeBodiesAndObstaclesBlockASpawn) {
    LevelDescription levelDescription = SquareLevel();
    LevelModel level(levelDescription);
    SnakeDescription snake;
    snake.colliderRadius = 0.5f;
    snake.scaleMultiplierCurve.keys = {{0, 1}, {1, 3}};
    PelletDescription pellet;
    pellet.colliderRadius = 0.3f;
    PowerUpCritterDescription critter;
    critter.colliderRadius = 1.25f;
    EndlessModeDescription mode;
    mode.snake = &snake;
    mode.pellet = &pellet;
    mode.powerUpCritters = {&critter};
    // The snake's radius counts at the peak of its scale curve: 0.5 * 3 = 1.5, more than the
    // critter's 1.25 and the pellet's 0.3.
    EXPECT_FLOAT_EQ(GridUtils::FindMaxColliderRadius(mode), 1.5f);
    // The mode holds pointers to the descriptions, so this edit reaches it without setting
    // anything again.
    critter.colliderRadius = 2.0f;
    EXPECT_FLOAT_EQ(GridUtils::FindMaxColliderRadius(mode), 2.0f);
    EXPECT_FLOAT_EQ(GridUtils::FindMaxColliderRadius(EndlessModeDescription{}), 0.0f);

    auto reference = GridUtils::CreateGridReference(mode, level);
    Grid2DMaxRadius& grid = reference->GetGrid();
    EXPECT_EQ(grid.dimensionCellCount(), 50);
    // The second cell starts at slot 100, so the first has room for 100 objects before it must
    // grow.
    EXPECT_EQ(grid.cellStartIndexes()[1], 100);
    EXPECT_EQ(grid.objectMaxRadius(), 2.0f);
    auto obstacles = GridUtils::CreateObstaclesGrid(levelDescription, true);
    engine::NativeList<Grid2DMaxRadiusObject> objects(engine::Allocator::Persistent);
    std::vector<ObstacleLine*> lines;

    // A pellet right at the tested centre does not block; only snake positions do.
    grid.Insert(Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::PELLET, 1, {20, 20}});
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfAllObstacleTypes({20, 20}, 1, *reference, *obstacles, objects, lines));
    grid.Insert(Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::GetTypeId(0), 9, {23, 20}});
    EXPECT_FALSE(
        GridUtils::IsSpaceFreeOfAllObstacleTypes({20, 20}, 1, *reference, *obstacles, objects, lines));  // 3 <= 1 + 2
    // 23 - 19.9 = 3.1 is just over the limit of 1 + 2.
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfAllObstacleTypes({19.9f, 20}, 1, *reference, *obstacles, objects, lines));
    // The rectangle starts at x = 24, one unit past the snake position at 23, and is blocked
    // because it is widened by the largest radius, 2.
    EXPECT_FALSE(GridUtils::IsSpaceFreeOfAllObstacleTypes(Rect(24, 19, 1, 1), *reference, *obstacles));
    // No snake is near here: the wall at x = -50, half a unit away, does the blocking.
    EXPECT_FALSE(GridUtils::IsSpaceFreeOfAllObstacleTypes({-49.5f, 0}, 1, *reference, *obstacles, objects, lines));
    objects.Dispose();
}

// A line of another kind filed beside the obstacles: never an obstacle.
class MarkerLine final : public IGrid2DLineObject {
public:
    MarkerLine(glm::vec2 a, glm::vec2 b) : a_(a), b_(b) {}
    glm::vec2 gridPosition() const override { return a_; }
    glm::vec2 secondGridPosition() const override { return b_; }

private:
    glm::vec2 a_;
    glm::vec2 b_;
};

// The rectangle test answers as collecting everything near the rectangle and testing it all
// does, wherever the rectangle and the objects fall: across cell edges, on them, beyond the
// level's and the grid's edges, and in arenas from sparse to packed.
TEST(GridUtilsTest, TheRectangleTestAgreesWithTestingEverythingCollected) {
    LevelDescription levelDescription = SquareLevel();
    LevelModel level(levelDescription);
    SnakeDescription snake;
    snake.colliderRadius = 0.5f;
    // The largest radius in these arenas is 0.5 * 2.5 = 1.25, the `r` used further down.
    snake.scaleMultiplierCurve.keys = {{0, 1}, {1, 2.5f}};
    EndlessModeDescription mode;
    mode.snake = &snake;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Arena {
        const char* what;
        int pellets;
        int snakePositions;
        bool obstaclesAlone;  // some rectangles blocked by obstacles and no snake
    };
    // 12000 positions over 112 by 112 units is about one per square unit. Even a tiny rectangle,
    // widened by 1.25 on each side, covers over 6 square units, so in the packed arena no
    // rectangle is expected to meet an obstacle without a snake near.
    const Arena arenas[] = {
        {"empty", 0, 0, true}, {"sparse", 400, 60, true}, {"busy", 3000, 800, true}, {"packed", 3000, 12000, false}};
    for (const Arena& arena : arenas) {
        SCOPED_TRACE(arena.what);
        auto reference = GridUtils::CreateGridReference(mode, level);
        auto obstacles = GridUtils::CreateObstaclesGrid(levelDescription, false);
        MarkerLine marker({-40, 20}, {40, 21});
        obstacles->Insert(&marker);
        Grid2DMaxRadius& grid = reference->GetGrid();
        const glm::vec2 min = grid.min();
        const glm::vec2 cell = grid.size() / static_cast<float>(grid.dimensionCellCount());
        // A fixed seed, set anew for each arena, gives the same objects and rectangles on every
        // run, so a failure can be repeated.
        engine::SeededRandom random(99u);
        // Over the level and a little beyond the grid on every side, pellets filed first.
        const auto anywhere = [&] { return glm::vec2(random.Range(-56.0f, 56.0f), random.Range(-56.0f, 56.0f)); };
        for (int i = 0; i < arena.pellets; ++i) grid.Insert({Grid2DMaxRadiusObjectType::PELLET, i, anywhere()});
        // The remainder spreads the positions over 49 snakes, kinds 0 to 48.
        for (int i = 0; i < arena.snakePositions; ++i)
            grid.Insert({Grid2DMaxRadiusObjectType::GetTypeId(i % 49), i, anywhere()});
        if (arena.snakePositions > 0) {
            // Positions on cell edges and corners, and ones no rectangle holds.
            int id = 100000;
            // j runs up to 50, the grid's upper edge, which no cell owns. The ids start at 100000
            // to stay clear of those given out above.
            for (int k = 0; k <= grid.dimensionCellCount(); k += 7)
                for (int j = 0; j <= grid.dimensionCellCount(); j += 5)
                    grid.Insert({Grid2DMaxRadiusObjectType::GetTypeId(3), id++,
                                 min + glm::vec2(cell.x * static_cast<float>(k), cell.y * static_cast<float>(j))});
            // NaN fails every ordered comparison, and turning NaN or infinity into an integer cell
            // number is undefined in C++, so filing these has to avoid a plain conversion.
            for (const glm::vec2 p : {glm::vec2(nan, 0), glm::vec2(0, nan), glm::vec2(inf, 3), glm::vec2(-inf, -inf)})
                grid.Insert({Grid2DMaxRadiusObjectType::GetTypeId(4), id++, p});
        }

        std::vector<Rect> rects = {Rect(0, 0, 0, 0),         Rect(-60, -60, 120, 120), Rect(-1000, -1000, 10, 10),
                                   Rect(49.5f, 49.5f, 3, 3), Rect(-50, -50, 1, 1),     Rect(nan, 0, 5, 5),
                                   Rect(0, 0, nan, 5),       Rect(0, 0, -5, 5),        Rect(-inf, 0, inf, 5),
                                   Rect(-inf, -inf, 1, 1),   Rect(0, 0, inf, inf),     Rect(-3, -3, 6, 6)};
        // Rectangles whose grown edges fall on cell edges and on the level's edges.
        const float r = grid.objectMaxRadius();
        for (int k = 0; k < 50; k += 3) {
            const float x = min.x + cell.x * static_cast<float>(k);
            const float y = min.y + cell.y * static_cast<float>((k * 7) % 50);
            // Shrinking by r on each side means that the widened search area runs exactly from
            // cell edge to cell edge: it starts at x and is 3 cells wide.
            rects.emplace_back(x + r, y + r, cell.x * 3 - 2 * r, cell.y * 2 - 2 * r);
            rects.emplace_back(x, y, cell.x * 4, cell.y * 4);
            // Starts just outside the level's left wall and reaches across it by at least r.
            rects.emplace_back(-50 - r, y, 2 * r + cell.x * static_cast<float>(k % 5), 8);
            // Its upper side lies exactly on the outline at 50, where a strict and an inclusive
            // comparison would differ.
            rects.emplace_back(x, 50 - 3, 7, 3);
        }
        for (int i = 0; i < 6000; ++i) {
            const float width = random.Range(0.0f, i % 4 == 0 ? 30.0f : 16.0f);
            const float depth = random.Range(0.0f, i % 4 == 0 ? 30.0f : 16.0f);
            const glm::vec2 centre = anywhere();
            rects.emplace_back(centre.x - width / 2, centre.y - depth / 2, width, depth);
        }

        engine::NativeList<Grid2DMaxRadiusObject> objects(engine::Allocator::Persistent);
        std::vector<ObstacleLine*> lines;
        int bySnakes = 0;
        int byObstacles = 0;
        int free = 0;
        for (const Rect& rect : rects) {
            grid.GetObjectsWithinRect(rect, objects);
            bool snakeNear = false;
            for (int i = 0; i < objects.Length(); ++i)
                snakeNear = snakeNear || Grid2DMaxRadiusObjectType::IsSnakePosition(objects[i].typeId);
            // The line query appends, so lines kept from the previous rectangle would count
            // against this one.
            lines.clear();
            obstacles->GetObjectsWithinRect(rect, lines);
            bool obstacleTouches = false;
            // The expected answer uses the same exact test as the helper, so a line that only
            // clips a corner counts as free on both sides.
            for (const ObstacleLine* line : lines)
                obstacleTouches = obstacleTouches || CollisionUtils::RectangleLineCollision(rect, line->gridPosition(),
                                                                                            line->secondGridPosition());
            const bool expected = !snakeNear && !obstacleTouches;
            ASSERT_EQ(GridUtils::IsSpaceFreeOfAllObstacleTypes(rect, *reference, *obstacles), expected)
                << rect.x << " " << rect.y << " " << rect.width << " " << rect.height;
            bySnakes += snakeNear ? 1 : 0;
            // Counted only when no snake is near, so the three counters never overlap and together
            // add up to the number of rectangles.
            byObstacles += !snakeNear && obstacleTouches ? 1 : 0;
            free += expected ? 1 : 0;
        }
        objects.Dispose();
        // The sweep met every answer the arena can give.
        EXPECT_GT(free, 0);
        // Guards the sweep itself: if the random arenas stopped producing one of the answers, the
        // comparison above could pass without having tested it.
        EXPECT_EQ(byObstacles > 0, arena.obstaclesAlone);
        EXPECT_EQ(bySnakes > 0, arena.snakePositions > 0);
    }
}

}  // namespace
}  // namespace brenmoor
