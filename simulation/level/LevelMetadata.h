#pragma once
// The level scene's carrier of its ground maps and level box: the object's transform places,
// rotates and scales a unit cube that is the level box. One instance at a time, reachable
// from its creation until it is destroyed.
#include <array>
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "core/utils/Shapes.h"
#include "engine/Component.h"
#include "simulation/level/SharedSamples.h"

namespace brenmoor {

class LevelMetadata final : public engine::Component {
public:
    static LevelMetadata* instance;

    SharedSamples<float> heightMap;
    SharedSamples<glm::vec3> normalMap;

    // Flat ground of `samples` samples: every height 0, every normal straight up. The maps
    // are made once for the process and shared read-only with every level of that size.
    void UseFlatGround(std::size_t samples);
    // Makes those shared flat maps now, ahead of the load that uses them.
    static void PrepareFlatGround(std::size_t samples);
    // Whether both maps are those shared flat maps, whole (a writer's copy is not).
    bool HasFlatGround() const;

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
