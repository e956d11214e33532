#pragma once
// Alpha and interaction for a whole subtree: the alphas of nested groups
// multiply; a group that is not interactable disables its selectables, and
// one that does not block ray casts lets pointers pass through its graphics.
// Tweens fade it through its colour's alpha.

#include "engine/Component.h"
#include "engine/anim/IColorable.h"

namespace brenmoor::engine {

class CanvasGroup : public Component, public IColorable {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Groups above this one do not apply.
    bool ignoreParentGroups = false;

    glm::vec4 GetColor() const override { return {1.0f, 1.0f, 1.0f, alpha}; }
    void SetColor(const glm::vec4& c) override { alpha = c.a; }
};

/// The effective group state of an object: alpha product, interactable and blocking.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace brenmoor::engine
