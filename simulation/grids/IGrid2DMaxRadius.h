#pragma once
// The read-only view of a native max-radius grid. Cell c owns slots cellStartIndexes[c] ..
// cellStartIndexes[c + 1] - 1; its occupied slots lie below cellEndIndexes[c]; a slot is
// empty when its typeId is 0; each object is filed in the cell of its centre only, and no
// object's collision radius exceeds objectMaxRadius.

#include <glm/vec2.hpp>

#include "engine/native/NativeArray.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"

namespace brenmoor {

class IGrid2DMaxRadius {
public:
    virtual ~IGrid2DMaxRadius() = default;
    virtual engine::NativeArray<Grid2DMaxRadiusObject> objects() const = 0;
    virtual engine::NativeArray<int> cellStartIndexes() const = 0;
    virtual engine::NativeArray<int> cellEndIndexes() const = 0;
    virtual engine::NativeArray<int> cellInsertionIndexes() const = 0;
    virtual glm::vec2 min() const = 0;
    virtual glm::vec2 size() const = 0;
    virtual int dimensionCellCount() const = 0;
    virtual int cellCount() const = 0;
    virtual float objectMaxRadius() const = 0;
};

}  // namespace brenmoor
