/*
 * Converts between screen points and an element's own rectangle by its last screen rectangle and
 * scale.
 */
#include "ui/controls/RectPoints.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace brenmoor {

std::optional<glm::vec2> RectPoints::ScreenPointToLocalPoint(const engine::RectTransform& rect, glm::vec2 screenPoint) {
    const engine::Rect& screen = rect.screenRect();
    const glm::vec2 scale = rect.screenScale();
    // The negated comparisons also reject NaN, and they keep the division below away from zero.
    if (!(screen.size.x > 0.0f) || !(screen.size.y > 0.0f) || !(std::fabs(scale.x) > 0.0f) ||
        !(std::fabs(scale.y) > 0.0f))
        return std::nullopt;
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return std::nullopt;
    const engine::Rect& local = rect.rect();
    // With screen minimum (100, 50), scale 2 and local minimum (-50, -50), the point (200, 150)
    // maps to (0, 0).
    return (screenPoint - screen.min) / scale + local.min;
}

glm::vec2 RectPoints::PivotScreenPoint(const engine::RectTransform& rect) {
    const engine::Rect& screen = rect.screenRect();
    return screen.min + screen.size * rect.pivot;
}

}  // namespace brenmoor
