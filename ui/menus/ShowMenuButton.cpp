/*
 * Gates a button click, runs the button's listeners, opens the referenced menu and, once that has
 * succeeded, calls the shop hook if one is set.
 */
#include "ui/menus/ShowMenuButton.h"

#include "core/utils/PointerClickFrame.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

void ShowMenuButton::OnPointerClick(engine::PointerEventData&) {
    // RegisterPointerClick is tested last, so a disabled or non-interactable button does not use
    // up the frame's click.
    if (!isActiveAndEnabled() || !IsInteractable() || !PointerClickFrame::RegisterPointerClick()) return;
    onClick.Invoke();
    MenuBase* prevMenu = gameObject().GetComponentInParent<MenuBase>();
    if (prevMenu == nullptr) prevMenu = MenuBase::topMenu();
    try {
        MenuBase::Create(menuPrefabReference, prevMenu, hideCurrentMenu, nullptr);
    } catch (const engine::TemplateNotFoundError& e) {
        // A broken template reference is a content fault: the click changes nothing.
        engine::Log::Error(engine::Log::Format("[ShowMenuButton] {0}", e.what()));
        return;
    }
    if (auto& enterShop = EnterShopHook()) enterShop();
}

// One hook shared by all buttons; it starts empty, and an empty function tests false at the call.
std::function<void()>& ShowMenuButton::EnterShopHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace brenmoor
