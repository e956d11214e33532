#include "ui/menus/ShowMenuButton.h"

#include "core/utils/PointerClickFrame.h"
#include "engine/GameObject.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

void ShowMenuButton::OnPointerClick(engine::PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable() || !PointerClickFrame::RegisterPointerClick()) return;
    onClick.Invoke();
    MenuBase* prevMenu = gameObject().GetComponentInParent<MenuBase>();
    if (prevMenu == nullptr) prevMenu = MenuBase::topMenu();
    MenuBase::Create(menuPrefabReference, prevMenu, hideCurrentMenu, nullptr);
    if (auto& enterShop = EnterShopHook()) enterShop();
}

std::function<void()>& ShowMenuButton::EnterShopHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace brenmoor
