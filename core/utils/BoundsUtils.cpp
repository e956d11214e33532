#include "core/utils/BoundsUtils.h"

#include <cmath>

namespace brenmoor {

glm::vec3 BoundsUtils::GetClosestXZPointOnBounds(const Bounds& bounds, const glm::vec3& point, glm::vec3& direction) {
    glm::vec3 min = bounds.min();
    glm::vec3 max = bounds.max();
    const float distances[4] = {std::fabs(point.x - min.x), std::fabs(point.x - max.x), std::fabs(point.z - min.z),
                                std::fabs(point.z - max.z)};
    // The lowest index wins a tie.
    int k = 0;
    for (int i = 1; i < 4; ++i) {
        if (distances[i] < distances[k]) k = i;
    }
    glm::vec3 result = point;
    switch (k) {
        case 0:
            result.x = min.x;
            direction = {-1.0f, 0.0f, 0.0f};
            break;
        case 1:
            result.x = max.x;
            direction = {1.0f, 0.0f, 0.0f};
            break;
        case 2:
            result.z = min.z;
            direction = {0.0f, 0.0f, -1.0f};
            break;
        default:
            result.z = max.z;
            direction = {0.0f, 0.0f, 1.0f};
            break;
    }
    return result;
}

glm::vec3 BoundsUtils::GetClosestXZPointOnBounds(const Bounds& bounds, const glm::vec3& point) {
    glm::vec3 direction;
    return GetClosestXZPointOnBounds(bounds, point, direction);
}

}  // namespace brenmoor
