#pragma once
// The rectangle query of a max-radius grid as a job value: it copies the grid's view (the
// native arrays are shared, not copied) and fills its output list with every object whose
// centre lies within the largest object radius of the rectangle. Nothing may change the
// grid while it runs.

#include <cstdint>

#include "core/utils/Shapes.h"
#include "engine/native/NativeList.h"
#include "simulation/grids/Grid2DMaxRadiusUtils.h"
#include "simulation/grids/IGrid2DMaxRadius.h"

namespace brenmoor {

template <typename T>
struct GridGetObjectWithinRectJob final : public IGrid2DMaxRadius {
    engine::NativeList<Grid2DMaxRadiusObject> objectsRetrieved;
    Rect rect;
    engine::NativeArray<Grid2DMaxRadiusObject> objects_;
    engine::NativeArray<int> cellStartIndexes_;
    engine::NativeArray<int> cellEndIndexes_;
    engine::NativeArray<int> cellInsertionIndexes_;
    glm::vec2 min_{0.0f};
    glm::vec2 size_{0.0f};
    int dimensionCellCount_ = 0;
    int cellCount_ = 0;
    float objectMaxRadius_ = 0.0f;
    // The grid's tight scan bounds, or its end indexes where it keeps none.
    engine::NativeArray<int> cellScanEndIndexes_;
    // The grid's occupancy bits where it keeps them (none otherwise: every cell is read).
    engine::NativeArray<std::uint64_t> cellOccupancy_;

    GridGetObjectWithinRectJob(const T& grid, engine::NativeList<Grid2DMaxRadiusObject> objectsRetrieved_,
                               const Rect& rect_)
        : objectsRetrieved(objectsRetrieved_),
          rect(rect_),
          objects_(grid.objects()),
          cellStartIndexes_(grid.cellStartIndexes()),
          cellEndIndexes_(grid.cellEndIndexes()),
          cellInsertionIndexes_(grid.cellInsertionIndexes()),
          min_(grid.min()),
          size_(grid.size()),
          dimensionCellCount_(grid.dimensionCellCount()),
          cellCount_(grid.cellCount()),
          objectMaxRadius_(grid.objectMaxRadius()),
          cellScanEndIndexes_(Grid2DMaxRadiusUtils::ScanEndIndexes(grid)),
          cellOccupancy_(OccupancyOf(grid)) {}

    // Clears the output list, then appends in cell order and, within a cell, slot order.
    // The job keeps the grown rectangle.
    void Execute() {
        objectsRetrieved.Clear();
        rect = Grid2DMaxRadiusUtils::CollectWithinRect(*this, rect, objectsRetrieved);
    }

    engine::NativeArray<Grid2DMaxRadiusObject> objects() const override { return objects_; }
    engine::NativeArray<int> cellStartIndexes() const override { return cellStartIndexes_; }
    engine::NativeArray<int> cellEndIndexes() const override { return cellEndIndexes_; }
    engine::NativeArray<int> cellInsertionIndexes() const override { return cellInsertionIndexes_; }
    glm::vec2 min() const override { return min_; }
    glm::vec2 size() const override { return size_; }
    int dimensionCellCount() const override { return dimensionCellCount_; }
    int cellCount() const override { return cellCount_; }
    float objectMaxRadius() const override { return objectMaxRadius_; }
    engine::NativeArray<int> cellScanEndIndexes() const { return cellScanEndIndexes_; }
    engine::NativeArray<std::uint64_t> cellOccupancy() const { return cellOccupancy_; }

private:
    static engine::NativeArray<std::uint64_t> OccupancyOf(const T& grid) {
        if constexpr (requires { grid.cellOccupancy(); })
            return grid.cellOccupancy();
        else
            return {};
    }
};

}  // namespace brenmoor
