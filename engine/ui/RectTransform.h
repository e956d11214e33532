#pragma once
// The rectangle of an interface element inside its parent's rectangle:
// anchors (fractions of the parent's rectangle), a pivot (fraction of its
// own), the pivot's offset from the anchors and the size beyond the anchors'
// span. Its canvas lays it out each frame and stores the result here: the
// local rectangle around the pivot and the screen rectangle in pixels
// (origin bottom left). The scene object's local scale scales it about its
// pivot; rotation is not applied to interface elements.

#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace brenmoor::engine {

/// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    /// Stretches over the whole parent (anchors 0..1, no offsets).
    void StretchToParent();
    /// Sets the size along an axis, keeping the anchors: sizeDelta becomes size minus the anchors' span.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Anchors and pivot at one point, with a size and an offset.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt = {0.5f, 0.5f});

    /// The local rectangle around the pivot, as last laid out.
    const Rect& rect() const { return rect_; }
    /// The rectangle on the screen in pixels, as last laid out.
    const Rect& screenRect() const { return screenRect_; }
    /// Pixels per local unit on the screen (canvas scale × local scales).
    glm::vec2 screenScale() const { return screenScale_; }
    /// The parent's rectangle size the last layout used.
    glm::vec2 parentSize() const { return parentSize_; }

    /// Moves the element by `delta` screen pixels, as seen before the next layout.
    glm::vec2 ScreenOffsetSinceLayout() const { return (anchoredPosition - laidOutPosition_) * parentScreenScale_; }
    glm::vec2 parentScreenScale() const { return parentScreenScale_; }

    /// The parent element's RectTransform, skipping objects without one.
    RectTransform* parentRect() const;

private:
    friend class Canvas;
    Rect rect_;
    Rect screenRect_;
    glm::vec2 screenScale_{1.0f};
    glm::vec2 parentSize_{0.0f};
    glm::vec2 laidOutPosition_{0.0f};
    glm::vec2 parentScreenScale_{1.0f};
};

/// The RectTransform of an object, added when it has none.
RectTransform& RectOf(GameObject& object);

}  // namespace brenmoor::engine
