#pragma once
// Keyboard keys that press interface buttons: while the button's menu is on top (or no menu
// is open), or always for the forcing kind.
#include <vector>

#include "engine/Component.h"
#include "engine/input/Input.h"

namespace brenmoor {

namespace engine {
class Button;
}
class MenuBase;

class BaseKeyButtonShortcut : public engine::Component {
public:
    engine::KeyCode key = engine::KeyCode::None;
    engine::Button* button = nullptr;
    bool shortcutActive = false;

    void Awake() override;
    // Runs the button's click listeners, interactable or not.
    void TryClick();
};

class KeyButtonClickShortcut : public BaseKeyButtonShortcut {
public:
    MenuBase* menuBase = nullptr;

    void Awake() override;
    void Update() override;
};

class ForceKeyButtonClickShortcut : public BaseKeyButtonShortcut {
public:
    std::vector<BaseKeyButtonShortcut*> forcedDeactivatedShortcuts;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetListedActive(bool active);
};

}  // namespace brenmoor
