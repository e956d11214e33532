#include "offline/spawners/SnakePointsMet.h"

#include <algorithm>

#include "simulation/grids/Grid2DMaxRadius.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"

namespace brenmoor {

bool SnakePointsMet::AnyNear(const Grid2DMaxRadius& grid, const glm::vec2& point, float radius) {
    const float reach = radius + grid.objectMaxRadius();
    // Well inside the reach, whatever the rounding of the grid's own distance.
    const float surely = reach * reach * 0.999f;
    for (int i = 0; i < count_; ++i) {
        const glm::vec2 d = points_[static_cast<std::size_t>(i)] - point;
        if (d.x * d.x + d.y * d.y <= surely) return true;
    }
    // The point the search stops at is the last its cheap test lets through; any snake point
    // it is shown is one of the grid's, wherever it lies.
    glm::vec2 met{0.0f};
    ++searches_;
    const bool any = grid.AnyPassingWithinDistance(point, radius, [&met](const Grid2DMaxRadiusObject& object) {
        if (!Grid2DMaxRadiusObjectType::IsSnakePosition(object.typeId)) return false;
        met = object.position;
        return true;
    });
    if (!any) return false;
    points_[static_cast<std::size_t>(next_)] = met;
    next_ = (next_ + 1) % kPoints;
    count_ = std::min(count_ + 1, kPoints);
    return true;
}

}  // namespace brenmoor
