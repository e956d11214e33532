#pragma once
// The configuration record of an arena: its box, the resolution of its ground maps and the
// outlines of its obstacles (the last one is the level's outer outline).
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "core/utils/Shapes.h"
#include "data/descriptions/Description.h"

namespace brenmoor {

// One obstacle outline: its corners in order and one normal per segment (from that corner
// to the next).
struct Obstacle {
    std::vector<glm::vec3> colliderPoints;
    std::vector<glm::vec3> normals;

    Obstacle() = default;
    Obstacle(std::vector<glm::vec3> colliderPoints_, std::vector<glm::vec3> normals_)
        : colliderPoints(std::move(colliderPoints_)), normals(std::move(normals_)) {}
};

class LevelDescription : public Description {
public:
    Bounds bounds;
    int32_t groundMapsWidth = 0;
    int32_t groundMapsHeight = 0;
    std::vector<Obstacle> obstacles;

    BRENMOOR_REFLECT(LevelDescription, Description, groundMapsWidth, groundMapsHeight)
};
BRENMOOR_REGISTER(LevelDescription)

class CustomLevelDescription : public LevelDescription {
public:
    bool cameraCullingActive = false;

    BRENMOOR_REFLECT(CustomLevelDescription, LevelDescription, cameraCullingActive)
};
BRENMOOR_REGISTER(CustomLevelDescription)

}  // namespace brenmoor
