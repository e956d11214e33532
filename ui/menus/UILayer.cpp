/*
 * Fades a menu region and blocks its input through a CanvasGroup, switches the renderers beneath
 * it off, and reverses both on Enable.
 */
#include "ui/menus/UILayer.h"

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"

namespace brenmoor {

int32_t UILayerMask::GetMask(std::initializer_list<UILayerName> layers) {
    int32_t mask = 0;
    for (UILayerName name : layers) mask |= static_cast<int32_t>(name);
    return mask;
}

bool UILayer::Matches(const std::optional<UILayerMask>& mask) const {
    if (!mask) return true;
    // Left and Main together are 3: mask 1 leaves bit 2 over and fails, while mask 3 or 31
    // matches. A layer of 0 matches any mask.
    return (static_cast<int32_t>(layer) & ~mask->value) == 0;
}

void UILayer::SetRenderersEnabled(bool enabled) {
    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>())
        renderer->SetEnabled(enabled);
}

void UILayer::Disable(std::optional<UILayerMask> mask) {
    if (!Matches(mask)) return;
    auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = gameObject().AddComponent<engine::CanvasGroup>();
    group->alpha = fadedAlpha;
    group->interactable = false;
    SetRenderersEnabled(false);
}

void UILayer::Enable(std::optional<UILayerMask> mask) {
    if (!Matches(mask)) return;
    // No group is added here: without one there is no fade to undo. Alpha returns to 1, not to an
    // earlier value.
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) {
        group->interactable = true;
        group->alpha = 1.0f;
    }
    SetRenderersEnabled(true);
}

}  // namespace brenmoor
