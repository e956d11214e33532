/*
 * Opens and closes the debug menu and decides when its rows can be used. A click creates the menu
 * unless the static instance is set, which Awake does and OnDestroy undoes. An enabled row sets
 * its buttons from IsAvailable and redraws; a user row without a user stays off and waits for the
 * controller's event.
 */
#include "devtools/DebugMenu.h"

#include "core/app/IMainController.h"
#include "engine/Debugger.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

DebugMenuServices& DebugMenuServices::Get() {
    static DebugMenuServices services;
    return services;
}

// ---- button and menu ----

void DebugButton::Awake() { gameObject().SetActive(false); }

void DebugButton::OnPointerClick(engine::PointerEventData& /*e*/) { OnClick(); }

void DebugButton::OnClick() { DebugMenu::Create(); }

DebugMenu* DebugMenu::instance = nullptr;

DebugMenu* DebugMenu::Create() {
    if (instance != nullptr) return nullptr;
    return MenuBase::Create<DebugMenu>(PREFAB, MenuBase::topMenu(), true);
}

void DebugMenu::Awake() { instance = this; }

void DebugMenu::OnDestroy() {
    // Compared first, so that a menu which is not the registered one leaves the registration alone
    // when destroyed.
    if (instance == this) instance = nullptr;
}

void DebugMenu::Close() {
    if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick();
}

// ---- entries ----

void DebugEntry::OnEnable() {
    ToggleButtonsImpl(IsAvailable());
    Refresh();
}

void DebugEntry::ToggleButtonsImpl(bool enabled) {
    for (engine::Button* button : gameObject().GetComponentsInChildren<engine::Button>(true))
        button->SetInteractable(enabled);
    SetEnabled(enabled);
}

// Switching off is unconditional, switching on is only a request: where IsAvailable answers false,
// ToggleButtons(true) disables the row all the same.
void DebugEntry::ToggleButtons(bool enabled) { ToggleButtonsImpl(enabled ? IsAvailable() : false); }

void UserDebugEntry::OnEnable() { OnUserReady(DebugMenuServices::Get().LocalUser()); }

void UserDebugEntry::OnUserReady(BrenmoorLocalUser* loaded) {
    if (loaded != nullptr) {
        user = loaded;
        ToggleButtonsImpl(IsAvailable());
        Refresh();
        return;
    }
    if (IMainController* controller = DebugMenuServices::Get().Controller()) {
        // One listener however often the row is enabled before the account loads; it stays
        // after the event so that a later account redraws the row again.
        userReady_ = controller->UserReadyEvent.Subscribe([this](BrenmoorLocalUser* ready) { OnUserReady(ready); });
    }
    ToggleButtonsImpl(false);
}

void UserDebugEntry::OnDestroy() {
    // The subscription belongs to the controller's event, so it is unsubscribed only while there
    // is a controller.
    if (DebugMenuServices::Get().Controller() != nullptr)
        userReady_.Unsubscribe();
    else
        userReady_.Release();
}

void OnSceneObjectDestroyedEvent::OnDestroy() {
    onSceneObjectDestroyed.Invoke(&gameObject());
    onSceneObjectDestroyed.Clear();
}

void PauseGameShortcut::Update() {
    if (engine::Input::GetKeyDown(keycode)) engine::Debugger::Break();
}

}  // namespace brenmoor
