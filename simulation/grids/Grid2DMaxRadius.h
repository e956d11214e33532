#pragma once
// The match grid: every round object of the arena (pellets, critters, kill coins, fire
// balls, snake body positions) filed under the cell of its centre alone, in plain native
// arrays that jobs can read. Queries widen their search by the largest object radius, so a
// circle query finds every object whose circle could touch it.

#include <cstdint>

#include "core/utils/Shapes.h"
#include "engine/native/NativeArray.h"
#include "engine/native/NativeList.h"
#include "simulation/grids/Grid2DMaxRadiusUtils.h"
#include "simulation/grids/GridCellMath.h"
#include "simulation/grids/GridSnakePositionOperation.h"
#include "simulation/grids/IGrid2DMaxRadius.h"

namespace brenmoor {

class Grid2DMaxRadius final : public IGrid2DMaxRadius {
public:
    Grid2DMaxRadius() = default;
    // A D by D grid of `maxCellCapacity` slots per cell at start (at least 1).
    Grid2DMaxRadius(int dimensionCellCount, int maxCellCapacity, const glm::vec2& center, const glm::vec2& size,
                    float objectMaxRadius);
    // The arrays may be replaced as cells grow: a copy would be left holding freed ones.
    Grid2DMaxRadius(const Grid2DMaxRadius&) = delete;
    Grid2DMaxRadius& operator=(const Grid2DMaxRadius&) = delete;
    Grid2DMaxRadius(Grid2DMaxRadius&& other) noexcept;
    Grid2DMaxRadius& operator=(Grid2DMaxRadius&& other) noexcept;
    ~Grid2DMaxRadius() override;

    // Files the object in the cell of its position; a position outside the grid goes to
    // the nearest border cell. Returns the slot, or -1 when the grid has no cells.
    int Insert(const Grid2DMaxRadiusObject& object);
    // The slot used, or -1 for a cell index outside the grid. A full cell doubles.
    int InsertObjectInCell(const Grid2DMaxRadiusObject& object, int cellIndex);
    // Removes the object from the cell of its position, which must be the one it was
    // inserted with.
    void Remove(const Grid2DMaxRadiusObject& object);
    void RemoveObjectFromCell(const Grid2DMaxRadiusObject& object, int cellIndex);
    // The slot of the object with the same typeId and id in the cell, or -1.
    int GetObjectIndex(const Grid2DMaxRadiusObject& object, int cellIndex) const;
    // Empties a slot of the cell; a negative index, or one outside the cell, does nothing.
    void RemoveObjectByIndex(int cellIndex, int index);

    // Applies the operations in the order recorded and clears the list. Main thread only
    // (refused elsewhere once the engine has a main thread).
    bool ApplyOperations(engine::NativeList<GridSnakePositionOperation>& operations);

    // Clear the list, then append every object whose centre lies within radius +
    // objectMaxRadius of the position (inclusive).
    void GetObjectsWithinDistance(const glm::vec2& position, float radius,
                                  engine::NativeList<Grid2DMaxRadiusObject>& objectsRetrieved) const;
    // Calls visit(object) for every object whose centre lies within radius + objectMaxRadius
    // of the position (inclusive), in the order GetObjectsWithinDistance lists them, without
    // copying them anywhere. Nothing may change the grid while it runs.
    template <typename F>
    void VisitObjectsWithinDistance(const glm::vec2& position, float radius, F&& visit) const {
        const float r = radius + objectMaxRadius_;
        const float r2 = r * r;
        Grid2DMaxRadiusUtils::VisitCellsNearUntil(*this, GetCell(position - glm::vec2(r)),
                                                  GetCell(position + glm::vec2(r)), position, r,
                                                  [&](const Grid2DMaxRadiusObject& object) {
                                                      const glm::vec2 d = object.position - position;
                                                      if (d.x * d.x + d.y * d.y <= r2) visit(object);
                                                      return false;
                                                  });
    }
    // The same for the objects that pass a cheap test of their own fields, made before the
    // distance (a query round a snake's head meets its own body points first of all).
    template <typename P, typename F>
    void VisitPassingWithinDistance(const glm::vec2& position, float radius, P&& cheapTest, F&& visit) const {
        const float r = radius + objectMaxRadius_;
        const float r2 = r * r;
        Grid2DMaxRadiusUtils::VisitCellsNearUntil(*this, GetCell(position - glm::vec2(r)),
                                                  GetCell(position + glm::vec2(r)), position, r,
                                                  [&](const Grid2DMaxRadiusObject& object) {
                                                      if (!cheapTest(object)) return false;
                                                      const glm::vec2 d = object.position - position;
                                                      if (d.x * d.x + d.y * d.y <= r2) visit(object);
                                                      return false;
                                                  });
    }
    // Asks the cache for the slots a query of this position and radius reads first (changes
    // nothing): made one step ahead of the query, its reads then wait less.
    void PrefetchWithinDistance(const glm::vec2& position, float radius) const {
        const float r = radius + objectMaxRadius_;
        Grid2DMaxRadiusUtils::PrefetchCells(*this, GetCell(position - glm::vec2(r)), GetCell(position + glm::vec2(r)),
                                            8);
    }
    // Whether any object within radius + objectMaxRadius of the position satisfies the
    // predicate; the walk stops at the first that does.
    template <typename P>
    bool AnyWithinDistance(const glm::vec2& position, float radius, P&& predicate) const {
        const float r = radius + objectMaxRadius_;
        const float r2 = r * r;
        return Grid2DMaxRadiusUtils::VisitCellsNearUntil(*this, GetCell(position - glm::vec2(r)),
                                                         GetCell(position + glm::vec2(r)), position, r,
                                                         [&](const Grid2DMaxRadiusObject& object) {
                                                             const glm::vec2 d = object.position - position;
                                                             return d.x * d.x + d.y * d.y <= r2 && predicate(object);
                                                         });
    }
    // The same for a cheap test of the object's own fields, made before the distance: most
    // objects round a place are of a kind the test turns down at once.
    template <typename P>
    bool AnyPassingWithinDistance(const glm::vec2& position, float radius, P&& cheapTest) const {
        const float r = radius + objectMaxRadius_;
        const float r2 = r * r;
        return Grid2DMaxRadiusUtils::VisitCellsNearUntil(*this, GetCell(position - glm::vec2(r)),
                                                         GetCell(position + glm::vec2(r)), position, r,
                                                         [&](const Grid2DMaxRadiusObject& object) {
                                                             if (!cheapTest(object)) return false;
                                                             const glm::vec2 d = object.position - position;
                                                             return d.x * d.x + d.y * d.y <= r2;
                                                         });
    }
    // Clear the list, then append every object whose centre lies in the rectangle grown by
    // objectMaxRadius on every side (lower edges in, upper edges out).
    void GetObjectsWithinRect(const Rect& rect, engine::NativeList<Grid2DMaxRadiusObject>& objectsRetrieved) const;
    // Clear the list, then append every object, cells in index order.
    void GetAllObjects(engine::NativeList<Grid2DMaxRadiusObject>& objectsRetrieved) const;
    Rect GetGridRect() const { return Rect(min_.x, min_.y, size_.x, size_.y); }

    // Frees the arrays; the grid then holds no cells.
    void Dispose();
    bool IsCreated() const { return objects_.IsCreated(); }

    // The occupied part of the slot array (a view) and the index arrays.
    engine::NativeArray<Grid2DMaxRadiusObject> objects() const override;
    engine::NativeArray<int> cellStartIndexes() const override { return cellStartIndexes_; }
    engine::NativeArray<int> cellEndIndexes() const override { return cellEndIndexes_; }
    engine::NativeArray<int> cellInsertionIndexes() const override { return cellInsertionIndexes_; }
    // Per cell, one past its highest occupied slot (its start when empty): the bound the
    // queries scan to. The end indexes may lie above it, past slots emptied since.
    engine::NativeArray<int> cellScanEndIndexes() const { return cellScanEndIndexes_; }
    // Per cell, a bit (bit c % 64 of word c / 64) set exactly while the cell holds an object,
    // kept in step at every add and removal: the queries pass over an empty cell without
    // reading its indexes.
    engine::NativeArray<std::uint64_t> cellOccupancy() const { return cellOccupancy_; }
    glm::vec2 min() const override { return min_; }
    glm::vec2 size() const override { return size_; }
    int dimensionCellCount() const override { return dimensionCellCount_; }
    int cellCount() const override { return cellCount_; }
    float objectMaxRadius() const override { return objectMaxRadius_; }
    // Slots in use by cells, and slots the array has room for before it is replaced.
    int slotCount() const { return slotCount_; }
    int slotCapacity() const { return objects_.Length(); }

    GridCell GetCell(const glm::vec2& position) const {
        return GridCellMath::GetCell(position, min_, size_, dimensionCellCount_);
    }
    int GetCellIndex(const glm::vec2& position) const {
        return GridCellMath::GetCellIndex(GetCell(position), dimensionCellCount_);
    }

private:
    // The clamped cell index of a position; -1 without cells.
    int GetFilingCellIndex(const glm::vec2& position) const;
    void GrowCell(int cellIndex);

    engine::NativeArray<Grid2DMaxRadiusObject> slotBlock_;  // owns the memory objects_ views
    engine::NativeArray<Grid2DMaxRadiusObject> objects_;    // slotCount_ used, the rest spare
    engine::NativeArray<int> cellStartIndexes_;
    engine::NativeArray<int> cellEndIndexes_;
    engine::NativeArray<int> cellInsertionIndexes_;
    engine::NativeArray<int> cellScanEndIndexes_;
    engine::NativeArray<std::uint64_t> cellOccupancy_;
    glm::vec2 min_{0.0f};
    glm::vec2 size_{0.0f};
    int dimensionCellCount_ = 0;
    int cellCount_ = 0;
    float objectMaxRadius_ = 0.0f;
    int slotCount_ = 0;
};

}  // namespace brenmoor
