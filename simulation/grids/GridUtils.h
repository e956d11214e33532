#pragma once
// Free-space tests of the ground plane against the obstacle grid.

#include <vector>

#include <glm/vec2.hpp>

#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/ObstacleLine.h"

namespace brenmoor {

class GridUtils {
public:
    // Empties `obstaclesRetrieved`, fills it with the obstacle lines filed near the
    // circle, and returns false at the first one the circle touches; true otherwise.
    static bool IsSpaceFreeOfObstacles(const glm::vec2& position, float radius, const Grid2DLines& obstaclesGrid,
                                       std::vector<ObstacleLine*>& obstaclesRetrieved);
};

}  // namespace brenmoor
