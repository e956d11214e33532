/*
 * Walks outward from a wanted position in steps, testing the object's circle against the obstacle
 * grid at each stop. The test comes before the box check, so a free place outside the level's box
 * is returned as well.
 */
#include "simulation/level/SpawnUtils.h"

#include "core/utils/MathUtils.h"
#include "simulation/grids/GridUtils.h"
#include "simulation/level/LevelModel.h"

namespace brenmoor {

namespace {

bool Contains(const Bounds& bounds, const glm::vec3& point) {
    glm::vec3 min = bounds.min();
    glm::vec3 max = bounds.max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

}  // namespace

std::optional<glm::vec3> SpawnUtils::FindFreePositionForSphericalObject(
    const glm::vec3& position, float radius, const glm::vec3& preferredDirection, const LevelModel& level,
    const Grid2DLines& obstaclesGrid, std::vector<ObstacleLine*>& obstaclesRetrieved) {
    const Bounds& bounds = level.bounds;
    glm::vec3 current = position;
    bool returning = false;
    for (int step = 0; step < MaxSearchSteps; ++step) {
        if (GridUtils::IsSpaceFreeOfObstacles(glm::vec2(current.x, current.z), radius, obstaclesGrid,
                                              obstaclesRetrieved))
            return current;
        // The switch is one-way: if re-entering the box undid it, the search could step out and
        // back between the same places until the steps ran out.
        if (!returning && !Contains(bounds, current)) returning = true;
        glm::vec3 direction = returning ? MathUtils::Normalized(bounds.center - current) : preferredDirection;
        // The preferred direction is used at its own length, so (2, 0, 0) with radius 0.5 moves 1
        // unit per step.
        glm::vec3 next = current + direction * radius;
        // A step that does not move would test the same place forever.
        if (next == current) return std::nullopt;
        current = next;
    }
    return std::nullopt;
}

}  // namespace brenmoor
