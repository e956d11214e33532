#pragma once
// Screen points and interface rectangles: where a screen pixel lies in an element's own
// rectangle (the coordinates its anchored children use), as last laid out.
#include <optional>

#include <glm/vec2.hpp>

namespace brenmoor {

namespace engine {
class RectTransform;
}

class RectPoints {
public:
    // The local point of the rectangle under the screen point; none for an element that
    // has no area on the screen (zero size or zero scale), where no point maps back.
    static std::optional<glm::vec2> ScreenPointToLocalPoint(const engine::RectTransform& rect, glm::vec2 screenPoint);
    // The screen point of the element's pivot.
    static glm::vec2 PivotScreenPoint(const engine::RectTransform& rect);
};

}  // namespace brenmoor
