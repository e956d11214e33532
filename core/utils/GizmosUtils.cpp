#include "core/utils/GizmosUtils.h"

#include "engine/Transform.h"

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

}  // namespace brenmoor
