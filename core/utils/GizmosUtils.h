#pragma once
// Outlines for the development tools' scene view: planes and rectangles. No effect on
// the game and no state of its own; everything goes through Gizmos.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/utils/Gizmos.h"
#include "core/utils/Shapes.h"

namespace brenmoor {

namespace engine {
class Transform;
}

class GizmosUtils {
public:
    static constexpr glm::vec4 kPelletColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kCyan{0.0f, 1.0f, 1.0f, 1.0f};

    // The rectangle of an object's plane: half its z scale along its forward
    // direction, half its x scale along its right direction.
    static void DrawPlane(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale,
                          const glm::vec4& color);
    static void DrawPlane(const engine::Transform& transform, const glm::vec4& color);
    // Four lines at y = height; the rectangle's second axis is world z.
    static void DrawRect(const Rect& rect, float height, const glm::vec4& color);
};

}  // namespace brenmoor
