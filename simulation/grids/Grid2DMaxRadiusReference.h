#pragma once
// The match grid of a level, shared by reference so that every change lands in the one
// grid, with a scratch list that main-thread callers reuse as the output of their queries.

#include "engine/native/NativeList.h"
#include "simulation/grids/Grid2DMaxRadius.h"

namespace brenmoor {

class Grid2DMaxRadiusReference {
public:
    Grid2DMaxRadiusReference(int dimensionCellCount, int maxCellCapacity, const glm::vec2& center,
                             const glm::vec2& size, float objectMaxRadius);
    Grid2DMaxRadiusReference(const Grid2DMaxRadiusReference&) = delete;
    Grid2DMaxRadiusReference& operator=(const Grid2DMaxRadiusReference&) = delete;
    ~Grid2DMaxRadiusReference();

    Grid2DMaxRadius& GetGrid() { return grid_; }
    const Grid2DMaxRadius& GetGrid() const { return grid_; }
    engine::NativeList<Grid2DMaxRadiusObject>& objectsBuffer() { return objectsBuffer_; }
    bool destroyed() const { return destroyed_; }

    // Frees the grid and the buffer; the reference must not be used afterwards.
    void Dispose();

private:
    bool destroyed_ = false;
    engine::NativeList<Grid2DMaxRadiusObject> objectsBuffer_;
    Grid2DMaxRadius grid_;
};

}  // namespace brenmoor
