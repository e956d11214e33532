/*
 * Enabling an instance looks up its camera and appends it to a shared list, and disabling removes
 * it, so First moves on to the next oldest.
 */
#include "ui/menus/UICamera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"

namespace brenmoor {
namespace {
std::vector<UICamera*>& Registry() {
    static std::vector<UICamera*> registry;
    return registry;
}
}  // namespace

const std::vector<UICamera*>& UICamera::instances() { return Registry(); }

// Also null when the first instance's object has no Camera component.
engine::Camera* UICamera::First() { return Registry().empty() ? nullptr : Registry().front()->camera(); }

void UICamera::OnEnable() {
    camera_ = gameObject().GetComponent<engine::Camera>();
    Registry().push_back(this);
}

void UICamera::OnDisable() { std::erase(Registry(), this); }

}  // namespace brenmoor
