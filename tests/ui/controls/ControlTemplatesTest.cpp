/*
 * Runs the real control templates inside a canvas and checks what reaches the snake's model.
 * Pointer events go in through the EventSystem, or straight to the background handler in one case,
 * and the results are read from the model's controls and the boost state. Control preferences have
 * to be stored before MakePanel, because the panel builds its controls from them there.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Screen.h"
#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/ControlPanel.h"
#include "ui/controls/ControlTemplates.h"
#include "ui/controls/DefaultActionControls.h"
#include "ui/controls/DirectionControls.h"
#include "ui/hud/SpeedUpBackground.h"

namespace brenmoor {
namespace {

using testing::ControlsTest;

// The shipped templates in a player canvas, driven by scripted pointer events as the window's
// mouse drives them.
class ControlTemplatesTest : public ControlsTest {
protected:
    // The canvas is 640 by 360 at constant pixel size, so the positions in the pointer events are
    // canvas pixels and need no scaling.
    ControlTemplatesTest() {
        RegisterControlTemplates();
        engine::Screen::SetSize({640, 360});
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;  // placed by pixel
        canvasObject->AddComponent<engine::RectTransform>();
        events = canvasObject->AddComponent<engine::EventSystem>();
        // Made before the panel, so it is the earlier sibling and lies behind the controls. It
        // fills the canvas and receives the presses they do not take.
        engine::GameObject* lastInput = engine::GameObject::Create("LastInput", &canvasObject->transform());
        lastInput->AddComponent<engine::RectTransform>()->StretchToParent();
        // Fully transparent, but still an image, which gives the pointer something to hit across
        // the whole screen.
        lastInput->AddComponent<engine::Image>()->color = glm::vec4(0.0f);
        lastInput->AddComponent<LastInputEventHandler>();
    }
    ControlPanel* MakePanel() {
        engine::GameObject* object =
            engine::Templates::Get().Instantiate(ControlTemplates::CONTROL_PANEL, &canvas->transform());
        ControlPanel* panel = object->GetComponent<ControlPanel>();
        panel->Initialize(nullptr);
        // Binding comes after Initialize, and the two frames that follow let the new objects start
        // and be laid out before a pointer event is aimed at them.
        panel->SetSnakeControl(views.MakeView());
        engine.StepFrames(2, 1.0f / 60.0f);
        return panel;
    }

    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};

TEST_F(ControlTemplatesTest, TheMouseSteersTheSnakeThroughTheArrowControl) {
    Prefs::SetInt(PrefName::ControlType, static_cast<int>(ControlType::Arrow));
    ControlPanel* panel = MakePanel();
    ASSERT_NE(panel->directionControls, nullptr);
    EXPECT_EQ(views.model->movementControls, panel->movementControls);
    int directions = 0;
    auto subscription = panel->DirectionChangeEvent.Subscribe([&](glm::vec3) { ++directions; });

    // A press in the middle of the screen and a drag upwards: the snake heads for +z.
    events->PointerDown(0, {320.0f, 180.0f});
    engine.Step(1.0f / 60.0f);
    events->PointerMove(0, {256.0f, 240.0f});
    engine.Step(1.0f / 60.0f);
    // From the press the pointer has moved (-64, 120), which is slanted, but this last leg is (0,
    // 60), straight up. The expected heading is x 0 and z 1, so it follows the recent movement and
    // not the line from the press.
    events->PointerMove(0, {256.0f, 300.0f});
    engine.Step(1.0f / 60.0f);
    const glm::vec3 d = views.model->movementControls->direction();
    EXPECT_NEAR(d.x, 0.0f, 1e-4f);
    EXPECT_NEAR(d.z, 1.0f, 1e-4f);
    EXPECT_GT(directions, 0);
    events->PointerUp(0, {256.0f, 300.0f});
    engine.Step(1.0f / 60.0f);
    // Letting go keeps the last heading; the snake does not lose its direction between drags.
    EXPECT_NEAR(views.model->movementControls->direction().z, 1.0f, 1e-4f);
}

TEST_F(ControlTemplatesTest, TheActionTemplateHoldsItsButtonsAndTheFreeAreaBoosts) {
    Prefs::Set(PrefName::DoubleTapBoost, true);
    ControlPanel* panel = MakePanel();
    DefaultActionControls* controls = panel->defaultActionControls();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(views.model->actionControls, controls);
    ASSERT_NE(controls->speedUpButton, nullptr);
    ASSERT_NE(controls->timedPowerUpButton, nullptr);
    ASSERT_NE(controls->countPowerUpButton, nullptr);
    ASSERT_NE(controls->speedUpBackground(), nullptr) << "added to the canvas's input catcher";
    EXPECT_TRUE(controls->speedUpButton->gameObject().activeSelf()) << "the snake has hatched";
    engine::PointerEventData tap;
    // The handler is called directly, so this checks the link from background to controls without
    // depending on what the pointer would hit.
    controls->speedUpBackground()->OnPointerDown(tap);
    controls->speedUpBackground()->OnPointerUp(tap);
    // 0.125 s between the presses is inside the double-tap limit. The second press is not
    // released, because the boost lasts only while it is held.
    engine.Step(0.125f);
    controls->speedUpBackground()->OnPointerDown(tap);
    EXPECT_TRUE(controls->isSpeedingUp());
}

TEST_F(ControlTemplatesTest, WithTheJoystickTheFreeScreenAreaTakesTheDoubleTap) {
    Prefs::SetInt(PrefName::ControlType, static_cast<int>(ControlType::Joystick));
    Prefs::Set(PrefName::DoubleTapBoost, true);
    ControlPanel* panel = MakePanel();
    DefaultActionControls* controls = panel->defaultActionControls();
    ASSERT_NE(controls, nullptr);
    // Uses pointer 1, so these taps stay apart from pointer 0, which steers. A released tap takes
    // 0.0625 s down and 0.0625 s up, so the next press comes 0.125 s after the first.
    const auto tap = [this](glm::vec2 at, bool release) {
        events->PointerDown(1, at);
        engine.Step(0.0625f);
        if (release) {
            events->PointerUp(1, at);
            engine.Step(0.0625f);
        }
    };
    // A press above the joystick's resting place (200, 200) steers up.
    events->PointerDown(0, {200.0f, 300.0f});
    engine.Step(1.0f / 60.0f);
    EXPECT_NEAR(views.model->movementControls->direction().z, 1.0f, 1e-3f);
    events->PointerUp(0, {200.0f, 300.0f});
    engine.Step(1.0f / 60.0f);
    // The joystick took that press, so it must not count as a tap on the free area.
    EXPECT_FALSE(controls->isSpeedingUp());
    // Two quick taps on the free area boost while the second is held.
    tap({480.0f, 320.0f}, true);
    tap({480.0f, 320.0f}, false);
    EXPECT_TRUE(controls->isSpeedingUp());
    events->PointerUp(1, {480.0f, 320.0f});
    engine.Step(0.0625f);
    EXPECT_FALSE(controls->isSpeedingUp());
}

}  // namespace
}  // namespace brenmoor
