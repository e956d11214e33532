/*
 * Polls a key and runs the click of a button, which is looked up on the same object unless one was
 * assigned. The plain kind asks the menu stack first, while the forcing kind clicks whatever is
 * open.
 */
#include "ui/controls/KeyButtonShortcuts.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

void BaseKeyButtonShortcut::Awake() {
    if (button == nullptr) button = gameObject().GetComponent<engine::Button>();
}

void BaseKeyButtonShortcut::TryClick() {
    if (button != nullptr) button->onClick();
}

void KeyButtonClickShortcut::Awake() {
    BaseKeyButtonShortcut::Awake();
    if (menuBase == nullptr) menuBase = gameObject().GetComponentInParent<MenuBase>();
}

void KeyButtonClickShortcut::Update() {
    if (key == engine::KeyCode::None || !engine::Input::GetKeyDown(key)) return;
    MenuBase* top = MenuBase::topMenu();
    // A shortcut that belongs to no menu answers only while no menu is open; one inside a menu
    // also answers when that menu is on top.
    if (top == nullptr || (menuBase != nullptr && menuBase->IsTopMenu())) TryClick();
}

void ForceKeyButtonClickShortcut::Update() {
    if (key != engine::KeyCode::None && engine::Input::GetKeyDown(key)) TryClick();
}

void ForceKeyButtonClickShortcut::SetListedActive(bool active) {
    for (BaseKeyButtonShortcut* shortcut : forcedDeactivatedShortcuts)
        if (shortcut != nullptr) shortcut->shortcutActive = active;
}

void ForceKeyButtonClickShortcut::OnEnable() { SetListedActive(false); }
void ForceKeyButtonClickShortcut::OnDisable() { SetListedActive(true); }

}  // namespace brenmoor
