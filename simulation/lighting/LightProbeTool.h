#pragma once
// The level-building command that places light probes over a level: a ground generator over
// the level's bounds, casting down from above them onto the level's own ground colliders.
// Needs a running engine (the generator is a scene component).

#include <cstdint>
#include <ostream>
#include <vector>

#include <glm/vec3.hpp>

namespace brenmoor {

class LevelDescription;

class LightProbeTool {
public:
    // The probe positions of a density.x by density.y grid over the level's bounds, each the
    // given offset above the ground; grid cells over no ground give none.
    static std::vector<glm::vec3> GenerateForLevel(const LevelDescription& level, std::int32_t densityX,
                                                   std::int32_t densityY, float offset = 0.01f);
    // One "x y z" line per position.
    static void Write(const std::vector<glm::vec3>& positions, std::ostream& out);
};

}  // namespace brenmoor
