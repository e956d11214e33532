#pragma once
// The settings toggles of the controls: one per control type (the stored type comes up on,
// without writing the preference again), the joystick's with its static-joystick switch,
// and the switch that flips the action controls to the other side.
#include <vector>

#include "data/saves/PrefName.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

class ControlTypeToggle : public engine::Component {
public:
    ControlType controlType = ControlType::Arrow;
    engine::GameObject* image = nullptr;
    engine::GameObject* flippedImage = nullptr;
    engine::Toggle* toggle = nullptr;
    bool toggleActivated = false;

    void Start() override;
    void OnDestroy() override;
    void OnValueChanged(bool isOn);
    virtual void Refresh();

private:
    engine::Subscription valueChanged_;
};

class JoystickControlTypeToggle : public ControlTypeToggle {
public:
    engine::Toggle* staticJoystickToggle = nullptr;
    void Refresh() override;
};

class FlipControlToggle : public engine::Component {
public:
    std::vector<ControlTypeToggle*> controlTypeToggles;
    engine::Toggle* toggle = nullptr;

    void Start() override;
    void OnDestroy() override;
    void OnClick();

private:
    engine::Subscription valueChanged_;
};

}  // namespace brenmoor
