#pragma once
// Growing a rectangle to take in a point.

#include <glm/vec2.hpp>

#include "core/utils/Shapes.h"

namespace brenmoor {

class RectUtils {
public:
    // Moves the edge nearest `point` out to it; a point already inside changes nothing.
    static void Encapsulate(Rect& rect, const glm::vec2& point) {
        if (point.x < rect.x) {
            rect.width = rect.x + rect.width - point.x;
            rect.x = point.x;
        } else if (point.x > rect.x + rect.width) {
            rect.width = point.x - rect.x;
        }
        if (point.y < rect.y) {
            rect.height = rect.y + rect.height - point.y;
            rect.y = point.y;
        } else if (point.y > rect.y + rect.height) {
            rect.height = point.y - rect.y;
        }
    }
};

}  // namespace brenmoor
