#include "simulation/grids/GridUtils.h"

#include "simulation/collision/CollisionUtils.h"

namespace brenmoor {

bool GridUtils::IsSpaceFreeOfObstacles(const glm::vec2& position, float radius, const Grid2DLines& obstaclesGrid,
                                       std::vector<ObstacleLine*>& obstaclesRetrieved) {
    obstaclesRetrieved.clear();
    obstaclesGrid.GetObjectsWithinDistance(position, radius, obstaclesRetrieved);
    for (const ObstacleLine* line : obstaclesRetrieved) {
        if (CollisionUtils::CircleLineCollision(position, radius, line->gridPosition(), line->secondGridPosition()))
            return false;
    }
    return true;
}

}  // namespace brenmoor
