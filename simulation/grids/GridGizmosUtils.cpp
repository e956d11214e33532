/*
 * Asks the obstacle grid once for its lines and lifts each line's ground-plane ends into world
 * space, the grid's y becoming world z.
 */
#include "simulation/grids/GridGizmosUtils.h"

#include <vector>

#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/ObstacleLine.h"

namespace brenmoor {

void GridGizmosUtils::DrawObstaclesGrid(const Grid2DLines* obstaclesGrid) {
    if (obstaclesGrid == nullptr) return;
    constexpr float kHeight = 50.0f;
    std::vector<ObstacleLine*> lines;
    obstaclesGrid->GetObjectsWithinDistance(glm::vec2(0.0f), 536870912.0f, lines);
    for (const ObstacleLine* line : lines) {
        glm::vec2 first = line->gridPosition();
        glm::vec2 second = line->secondGridPosition();
        Gizmos::SetColor(kGreen);
        Gizmos::DrawLine(glm::vec3(first.x, kHeight, first.y), glm::vec3(second.x, kHeight, second.y));
        // A line from (0, 0) to (4, 0) with normal (0, 1) gets its red stroke from (2, 0) to (2,
        // 1).
        glm::vec2 middle = (first + second) * 0.5f;
        glm::vec2 end = middle + line->normal();
        Gizmos::SetColor(kRed);
        Gizmos::DrawLine(glm::vec3(middle.x, kHeight, middle.y), glm::vec3(end.x, kHeight, end.y));
    }
}

}  // namespace brenmoor
