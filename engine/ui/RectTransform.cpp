/*
 * Sets a rectangle's anchors, offsets and size, and finds or creates the component on objects; the
 * setters change only these inputs, and the stored rectangles stay as they were.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutRoles.h"

namespace brenmoor::engine {

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    // Uses the parent size of the last layout: with anchors 0 to 1 in a 200-wide parent, a size of
    // 150 gives -50.
    sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parentSize_[i];
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotAt;
}

RectTransform* RectTransform::parentRect() const {
    for (Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (auto* r = t->gameObject().GetComponent<RectTransform>()) return r;
    }
    return nullptr;
}

RectTransform& RectOf(GameObject& object) {
    if (auto* r = layout_roles::FirstWith<RectTransform>(object, layout_roles::kRectRole)) return *r;
    return *object.AddComponent<RectTransform>();
}

}  // namespace brenmoor::engine
