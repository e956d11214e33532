#include "simulation/grids/BaseGrid2D.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace brenmoor {
namespace {

struct Dot final : IGrid2DObject {
    explicit Dot(glm::vec2 p) : position(p) {}
    glm::vec2 position;
    glm::vec2 gridPosition() const override { return position; }
};

using Grid = BaseGrid2D<Dot>;

TEST(BaseGrid2DTest, CellsStartWithOneSlotAndDouble) {
    Grid grid(2, 0, glm::vec2(0), glm::vec2(20));
    Dot a({-5, -5}), b({-5, -5}), c({-5, -5}), other({5, 5});
    EXPECT_EQ(grid.objects().size(), 4u);
    EXPECT_EQ(grid.InsertObjectInCell(&other, 3), 3);
    EXPECT_EQ(grid.InsertObjectInCell(&a, 0), 0);
    EXPECT_EQ(grid.InsertObjectInCell(&b, 0), 1);  // grows to 2
    EXPECT_EQ(grid.cellStartIndexes()[1], 2);
    EXPECT_EQ(grid.InsertObjectInCell(&c, 0), 2);  // grows to 4
    EXPECT_EQ(grid.cellStartIndexes()[1], 4);
    EXPECT_EQ(grid.cellStartIndexes()[4], 7);
    EXPECT_EQ(grid.GetObjectIndex(&other, 3), 6);
    EXPECT_EQ(grid.InsertObjectInCell(&a, -1), -1);
    EXPECT_EQ(grid.InsertObjectInCell(&a, 4), -1);

    grid.RemoveObjectFromCell(&a, 0);  // slot 0 freed: the next insertion takes it
    EXPECT_EQ(grid.cellInsertionIndexes()[0], 0);
    Dot d({-5, -5});
    EXPECT_EQ(grid.InsertObjectInCell(&d, 0), 0);
    grid.RemoveObjectFromCell(&other, 0);  // not in that cell: nothing
    EXPECT_EQ(grid.GetObjectIndex(&other, 3), 6);
    EXPECT_TRUE(grid.objects()[3].IsEmpty());
    EXPECT_EQ(grid.GetCell({10, 10}), std::make_pair(2, 2));  // the upper edge lies outside
    EXPECT_EQ(grid.GetCellRect({1, 0}), Rect(0, -10, 10, 10));
}

TEST(BaseGrid2DTest, QueuedDeletionsRunFirstAndNeverHitAnotherObject) {
    Grid grid(2, 2, glm::vec2(0), glm::vec2(20));
    Dot a({-5, -5}), b({-5, -5}), c({-5, -5}), late({-5, -5});
    grid.InsertObjectInCell(&a, 0);  // slot 0
    grid.InsertObjectInCell(&b, 0);  // slot 1

    // Queued from a worker: an insertion, then deletions of a and of an absent object.
    std::thread([&] {
        grid.InsertObjectInCellAsync(&c, 0);
        grid.RemoveObjectFromCellAsync(&a, 0);
        grid.RemoveObjectFromCellAsync(&late, 0);  // not there: index -1, does nothing
    }).join();
    EXPECT_EQ(grid.asyncInsertionCount(), 1);
    EXPECT_EQ(grid.asyncDeletionCount(), 2);
    // Before processing, a's slot is freed directly and taken by another object.
    grid.RemoveObjectFromCell(&a, 0);
    grid.InsertObjectInCell(&late, 0);  // takes slot 0
    grid.ProcessAsyncOperations();
    // The stale deletion of slot 0 found `late` there, not a, and left it alone; c took
    // the first free slot after the deletions had run.
    EXPECT_EQ(grid.GetObjectIndex(&late, 0), 0);
    EXPECT_EQ(grid.GetObjectIndex(&b, 0), 1);
    EXPECT_EQ(grid.GetObjectIndex(&c, 0), 2);
    EXPECT_EQ(grid.asyncInsertionCount() + grid.asyncDeletionCount(), 0);
}

TEST(BaseGrid2DTest, AQueuedDeletionFollowsItsObjectWhenAnEarlierCellGrows) {
    Grid grid(2, 1, glm::vec2(0), glm::vec2(20));
    Dot a({-5, -5}), b({-5, -5}), target({5, -5});
    grid.InsertObjectInCell(&a, 0);
    grid.InsertObjectInCell(&target, 1);  // slot 1
    grid.RemoveObjectFromCellAsync(&target, 1);
    grid.InsertObjectInCell(&b, 0);  // cell 0 doubles: target moves to slot 2
    grid.ProcessAsyncOperations();
    EXPECT_EQ(grid.GetObjectIndex(&target, 1), -1);
    EXPECT_EQ(grid.GetObjectIndex(&a, 0), 0);
    EXPECT_EQ(grid.GetObjectIndex(&b, 0), 1);
}

}  // namespace
}  // namespace brenmoor
