/*
 * Supplies the default behaviour of a drawable: one untextured quad filling its screen rectangle,
 * with the same rectangle used for hit tests.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"

namespace brenmoor::engine {

RectTransform& Graphic::rectTransform() const { return RectOf(gameObject()); }

void Graphic::Awake() { RectOf(gameObject()); }

void Graphic::Populate(std::vector<UiQuad>& out) const {
    const Rect& r = rectTransform().screenRect();
    // A rectangle with no width or height, or a negative one, adds no quad.
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    out.push_back({r.min, r.max(), {0.0f, 0.0f}, {1.0f, 1.0f}, drawColor(), nullptr, ShaderKind::Sprite});
}

bool Graphic::IsRaycastLocationValid(glm::vec2 screenPoint) const {
    return rectTransform().screenRect().Contains(screenPoint);
}

}  // namespace brenmoor::engine
