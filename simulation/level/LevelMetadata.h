#pragma once
// The level scene's carrier of its ground maps and level box: the object's transform places,
// rotates and scales a unit cube that is the level box. One instance at a time, reachable
// from its creation until it is destroyed.
#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "core/utils/Shapes.h"
#include "engine/Component.h"

namespace brenmoor {

class LevelMetadata final : public engine::Component {
public:
    static LevelMetadata* instance;

    std::vector<float> heightMap;
    std::vector<glm::vec3> normalMap;

    // The smallest axis-aligned box holding the object's position and the eight corners of
    // the transformed unit cube.
    Bounds GetLevelBounds() const;
    // The transformed points (-0.5, 0, -0.5), (0.5, 0, -0.5), (0.5, 0, 0.5), (-0.5, 0, 0.5),
    // each put at height 0.
    std::array<glm::vec3, 4> GetLevelColliderLimitPoints() const;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace brenmoor
