/*
 * Checks that the control type toggles mirror the stored preference and write it back only when
 * one is switched on. The fixture puts every toggle, with its control and two pictures, in one
 * shared group, and the first engine step afterwards brings the stored type up on the matching
 * toggle. A flip toggle then reaches the same controls through its list, so storing the flipped
 * side also swaps their pictures.
 */
#include <gtest/gtest.h>

#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/ControlTypeToggles.h"

namespace brenmoor {
namespace {

using testing::ControlsTest;

class ControlTypeTogglesTest : public ControlsTest {
protected:
    template <typename T = ControlTypeToggle>
    T* MakeToggle(ControlType type) {
        engine::GameObject* object = engine::GameObject::Create("Toggle");
        auto* toggle = object->AddComponent<engine::Toggle>();
        toggle->SetGroup(group);
        T* control = object->AddComponent<T>();
        control->controlType = type;
        control->toggle = toggle;
        control->image = engine::GameObject::Create("Image", &object->transform());
        control->flippedImage = engine::GameObject::Create("Flipped", &object->transform());
        return control;
    }
    // The base class is constructed before this initializer runs, so the engine exists when the
    // group object is made.
    engine::ToggleGroup* group = engine::GameObject::Create("Group")->AddComponent<engine::ToggleGroup>();
};

TEST_F(ControlTypeTogglesTest, TheStoredTypeComesUpOnAndOnlyASwitchedOnToggleStores) {
    Prefs::SetInt(PrefName::ControlType, static_cast<int>(ControlType::Touch));
    ControlTypeToggle* arrow = MakeToggle(ControlType::Arrow);
    ControlTypeToggle* touch = MakeToggle(ControlType::Touch);
    auto* joystick = MakeToggle<JoystickControlTypeToggle>(ControlType::Joystick);
    auto* staticToggle = engine::GameObject::Create("Static")->AddComponent<engine::Toggle>();
    joystick->staticJoystickToggle = staticToggle;
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(touch->toggle->isOn());
    EXPECT_FALSE(arrow->toggle->isOn());
    EXPECT_TRUE(touch->image->activeSelf());
    EXPECT_FALSE(touch->flippedImage->activeSelf());
    EXPECT_FALSE(arrow->image->activeSelf());
    EXPECT_FALSE(staticToggle->interactable) << "only while the joystick is chosen";

    // The handler is called directly because arrow is already off; Touch must survive as the
    // stored type.
    arrow->OnValueChanged(false);
    EXPECT_EQ(ControlsPrefs::GetControlType(), ControlType::Touch) << "a switched-off toggle stores nothing";
    joystick->toggle->SetIsOn(true);
    EXPECT_EQ(ControlsPrefs::GetControlType(), ControlType::Joystick);
    EXPECT_TRUE(staticToggle->interactable);

    // Flipping the side stores it and shows the flipped pictures.
    auto* flipObject = engine::GameObject::Create("Flip");
    auto* flipToggle = flipObject->AddComponent<engine::Toggle>();
    auto* flip = flipObject->AddComponent<FlipControlToggle>();
    flip->toggle = flipToggle;
    flip->controlTypeToggles = {arrow, touch, joystick};
    // The flip control was added after the first step, so it gets a step of its own before its
    // toggle is read.
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(flipToggle->isOn());
    flipToggle->SetIsOn(true);
    EXPECT_TRUE(ControlsPrefs::IsActionFlipped());
    EXPECT_TRUE(joystick->flippedImage->activeSelf());
    EXPECT_FALSE(joystick->image->activeSelf());
}

}  // namespace
}  // namespace brenmoor
