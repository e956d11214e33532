#include "simulation/grids/Grid2DMaxRadiusReference.h"

namespace brenmoor {

Grid2DMaxRadiusReference::Grid2DMaxRadiusReference(int dimensionCellCount, int maxCellCapacity, const glm::vec2& center,
                                                   const glm::vec2& size, float objectMaxRadius)
    : objectsBuffer_(engine::Allocator::Persistent),
      grid_(dimensionCellCount, maxCellCapacity, center, size, objectMaxRadius) {}

Grid2DMaxRadiusReference::~Grid2DMaxRadiusReference() { Dispose(); }

void Grid2DMaxRadiusReference::Dispose() {
    if (destroyed_) return;
    grid_.Dispose();
    if (objectsBuffer_.IsCreated()) objectsBuffer_.Dispose();
    destroyed_ = true;
}

}  // namespace brenmoor
