#pragma once
// What the spatial grids of the ground plane store: objects with a grid
// position (world x, z), and line objects with a second end.

#include <glm/vec2.hpp>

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

}  // namespace brenmoor
