#pragma once
// Finding a free place for a round object near a wanted position (speed-up and
// fire-ball pellets, kill coins).

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace brenmoor {

class Grid2DLines;
class LevelModel;
class ObstacleLine;

class SpawnUtils {
public:
    // Free-space tests a search makes at most before it gives up.
    static constexpr int MaxSearchSteps = 10000;

    // Steps by `radius` along `preferredDirection` until the object's circle touches
    // no obstacle; once a step has left the level's box, steps toward the box's
    // centre instead. The start position is returned unchanged when it is free.
    // Returns nothing when no free place is found within MaxSearchSteps tests, or
    // when a step would not move (zero direction or radius). `obstaclesRetrieved`
    // is the caller's scratch list, reused for every test.
    static std::optional<glm::vec3> FindFreePositionForSphericalObject(const glm::vec3& position, float radius,
                                                                       const glm::vec3& preferredDirection,
                                                                       const LevelModel& level,
                                                                       const Grid2DLines& obstaclesGrid,
                                                                       std::vector<ObstacleLine*>& obstaclesRetrieved);
};

}  // namespace brenmoor
