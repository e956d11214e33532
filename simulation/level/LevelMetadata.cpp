#include "simulation/level/LevelMetadata.h"

#include "engine/Transform.h"

namespace brenmoor {

LevelMetadata* LevelMetadata::instance = nullptr;

Bounds LevelMetadata::GetLevelBounds() const {
    const engine::Transform& t = transform();
    glm::vec3 position = t.position();
    Bounds bounds(position, glm::vec3(0.0f));
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) bounds.Encapsulate(t.TransformPoint(glm::vec3(x, y, z)));
    return bounds;
}

std::array<glm::vec3, 4> LevelMetadata::GetLevelColliderLimitPoints() const {
    const engine::Transform& t = transform();
    const glm::vec3 corners[4] = {{-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f}};
    std::array<glm::vec3, 4> points;
    for (int i = 0; i < 4; ++i) {
        points[static_cast<std::size_t>(i)] = t.TransformPoint(corners[i]);
        points[static_cast<std::size_t>(i)].y = 0.0f;
    }
    return points;
}

}  // namespace brenmoor
