#pragma once
// What the spatial grids of the ground plane store: objects with a grid
// position (world x, z), line objects with a second end, and match-grid entities.

#include <cstdint>

#include <glm/vec2.hpp>

#include "simulation/grids/Grid2DMaxRadiusObject.h"

namespace brenmoor {

class IGrid2DObject {
public:
    virtual ~IGrid2DObject() = default;
    virtual glm::vec2 gridPosition() const = 0;
};

class IGrid2DLineObject : public IGrid2DObject {
public:
    virtual glm::vec2 secondGridPosition() const = 0;
};

// An entity filed in the match grid: its kind, its id within the kind and its position
// make its grid entry.
class IGrid2DMaxRadiusEntity : public IGrid2DObject {
public:
    virtual std::int32_t gridTypeId() const = 0;
    virtual std::int32_t gridId() const = 0;
    Grid2DMaxRadiusObject GetGridObject() const {
        return Grid2DMaxRadiusObject{gridTypeId(), gridId(), gridPosition()};
    }
};

}  // namespace brenmoor
