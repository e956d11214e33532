#include "core/utils/GizmosUtils.h"

#include "engine/Transform.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/ObstacleLine.h"

namespace brenmoor {

void GizmosUtils::DrawPlane(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale,
                            const glm::vec4& color) {
    glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 a = forward * (scale.z * 0.5f);
    glm::vec3 b = right * (scale.x * 0.5f);
    const glm::vec3 corners[4] = {position - a - b, position - a + b, position + a + b, position + a - b};
    Gizmos::SetColor(color);
    for (int i = 0; i < 4; ++i) Gizmos::DrawLine(corners[i], corners[(i + 1) % 4]);
}

void GizmosUtils::DrawPlane(const engine::Transform& transform, const glm::vec4& color) {
    DrawPlane(transform.position(), transform.rotation(), transform.localScale(), color);
}

void GizmosUtils::DrawRect(const Rect& rect, float height, const glm::vec4& color) {
    const glm::vec3 corners[4] = {{rect.xMin(), height, rect.yMin()},
                                  {rect.xMax(), height, rect.yMin()},
                                  {rect.xMax(), height, rect.yMax()},
                                  {rect.xMin(), height, rect.yMax()}};
    Gizmos::SetColor(color);
    for (int i = 0; i < 4; ++i) Gizmos::DrawLine(corners[i], corners[(i + 1) % 4]);
}

void GizmosUtils::DrawObstaclesGrid(const Grid2DLines* obstaclesGrid) {
    if (obstaclesGrid == nullptr) return;
    constexpr float kHeight = 50.0f;
    std::vector<ObstacleLine*> lines;
    obstaclesGrid->GetObjectsWithinDistance(glm::vec2(0.0f), 536870912.0f, lines);
    for (const ObstacleLine* line : lines) {
        glm::vec2 first = line->gridPosition();
        glm::vec2 second = line->secondGridPosition();
        Gizmos::SetColor(kGreen);
        Gizmos::DrawLine(glm::vec3(first.x, kHeight, first.y), glm::vec3(second.x, kHeight, second.y));
        glm::vec2 middle = (first + second) * 0.5f;
        glm::vec2 end = middle + line->normal();
        Gizmos::SetColor(kRed);
        Gizmos::DrawLine(glm::vec3(middle.x, kHeight, middle.y), glm::vec3(end.x, kHeight, end.y));
    }
}

}  // namespace brenmoor
