/*
 * Checks the path from the stored control preferences to the controls on screen and on to the
 * snake's model. ControlPanel picks template addresses by control type and side, builds the
 * movement and action objects and hands them to each snake it is bound to. The action controls
 * turn taps, button presses and power-up clicks into state and events, with game time moved on by
 * hand for the double tap. The last case presses buttons by key and depends on which menu is on
 * top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/ControlPanel.h"
#include "ui/controls/DefaultActionControls.h"
#include "ui/controls/DirectionControls.h"
#include "ui/controls/DirectionIndicator.h"
#include "ui/controls/DirectionJoystickControls.h"
#include "ui/controls/KeyButtonShortcuts.h"
#include "ui/hud/PowerUpButton.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace {

using testing::ControlsTest;
using testing::ViewFixture;

class ControlPanelTest : public ControlsTest {
protected:
    ControlPanelTest() {
        auto& templates = engine::Templates::Get();
        templates.Register("Test/Arrow", [](engine::GameObject& r) { r.AddComponent<DirectionArrowControls>(); });
        templates.Register("Test/Joystick", [](engine::GameObject& r) { r.AddComponent<DirectionJoystickControls>(); });
        // Same component as the unflipped joystick. Only the address differs, which is enough to
        // tell the two sides apart.
        templates.Register("Test/JoystickFlipped",
                           [](engine::GameObject& r) { r.AddComponent<DirectionJoystickControls>(); });
        templates.Register("Test/Touch", [](engine::GameObject& r) { r.AddComponent<DirectionTouchControls>(); });
        templates.Register("Test/Arrow3D", [](engine::GameObject& r) { r.AddComponent<DirectionArrowControls>(); });
        for (const char* name : {"Test/Action", "Test/ActionFlipped"})
            templates.Register(name, [](engine::GameObject& r) { r.AddComponent<DefaultActionControls>(); });
    }
    // Returns a panel that is set up but still inactive. A case stores its preferences first and
    // then activates it, because the first activation builds the controls from them.
    ControlPanel* MakePanel() {
        engine::GameObject* object = engine::GameObject::Create("ControlPanel");
        // Inactive before the component is added, so that no controls are built while the template
        // addresses are still empty.
        object->SetActive(false);
        ControlPanel* panel = object->AddComponent<ControlPanel>();
        panel->arrowControlReference = "Test/Arrow";
        panel->joystickControlReference = "Test/Joystick";
        panel->joystickControlFlippedReference = "Test/JoystickFlipped";
        panel->touchControlReference = "Test/Touch";
        panel->Arrow3DControlReference = "Test/Arrow3D";
        panel->actionReference = "Test/Action";
        panel->flippedActionReference = "Test/ActionFlipped";
        panel->directionIndicator = engine::GameObject::Create("Indicator")->AddComponent<DirectionIndicator>();
        panel->Initialize(nullptr);
        return panel;
    }
    // Empty text when no movement control has been built, so a comparison fails with a readable
    // message and not a crash.
    static std::string MovementTemplate(ControlPanel* panel) {
        return panel->movementControlObject() != nullptr ? panel->movementControlObject()->templateAddress() : "";
    }
};

TEST_F(ControlPanelTest, TheTemplateFollowsTheStoredTypeAndSide) {
    ControlPanel* panel = MakePanel();
    struct Row {
        int type;
        bool flipped;
        const char* control;
        const char* action;
    };
    // Types 0, 1 and 5 all come out as the plain arrow, so a stored number without a template of
    // its own still gives usable controls. Touch and the 3D arrow keep one template when flipped;
    // the joystick has two.
    const Row rows[] = {
        {0, false, "Test/Arrow", "Test/Action"},       {1, false, "Test/Arrow", "Test/Action"},
        {2, false, "Test/Joystick", "Test/Action"},    {2, true, "Test/JoystickFlipped", "Test/ActionFlipped"},
        {3, true, "Test/Touch", "Test/ActionFlipped"}, {4, true, "Test/Arrow3D", "Test/ActionFlipped"},
        {5, false, "Test/Arrow", "Test/Action"},
    };
    for (const Row& row : rows) {
        // The type and side are passed in directly, so the table reads no preferences and writes
        // none.
        EXPECT_EQ(panel->GetControlPrefab(static_cast<ControlType>(row.type), row.flipped), row.control) << row.type;
        EXPECT_EQ(panel->GetActionPrefab(row.flipped), row.action);
    }
    // The loop stored nothing, so this still reads the value used when there is no entry.
    EXPECT_EQ(ControlsPrefs::GetControlType(), ControlType::Arrow3D);  // the default
}

TEST_F(ControlPanelTest, BindingHandsBothInputsToTheSnakeAndRebuildsOnlyAfterAChange) {
    ControlPanel* panel = MakePanel();
    EXPECT_EQ(ControlPanel::instance, panel);
    Prefs::SetInt(PrefName::ControlType, 2);
    panel->gameObject().SetActive(true);  // the first activation builds both
    engine::GameObject* movement = panel->movementControlObject();
    engine::GameObject* action = panel->actionControlObject();
    ASSERT_NE(movement, nullptr);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(MovementTemplate(panel), "Test/Joystick");
    // Earlier siblings are drawn first, so child 0 lies beneath the action controls and cannot
    // cover their buttons.
    EXPECT_EQ(panel->transform().GetChild(0), &movement->transform()) << "behind the action controls";

    SnakeView* first = views.MakeView();
    panel->SetSnakeControl(first);
    EXPECT_EQ(views.model->movementControls, panel->movementControls);
    // The cast brings the pointer to the interface type that the model stores before the two are
    // compared.
    EXPECT_EQ(views.model->actionControls, static_cast<IActionControls*>(panel->defaultActionControls()));
    EXPECT_EQ(panel->directionControls->snake(), first);
    EXPECT_TRUE(panel->directionIndicator->enabled());
    EXPECT_EQ(panel->directionIndicator->snake(), first);

    // A respawn with unchanged preferences keeps both objects.
    ViewFixture second;
    SnakeView* next = second.MakeView();
    panel->SetSnakeControl(next);
    // The addresses are the same as before the second binding, so the controls were moved over to
    // the new snake and not rebuilt.
    EXPECT_EQ(panel->movementControlObject(), movement);
    EXPECT_EQ(panel->actionControlObject(), action);
    EXPECT_EQ(second.model->movementControls, panel->movementControls);

    // Only the side changed: both are rebuilt, with the flipped templates.
    Prefs::Set(PrefName::ActionFlipped, true);
    ViewFixture third;
    // A preference written while a snake is bound takes effect here: SetSnakeControl compares the
    // preferences and rebuilds before it binds.
    panel->SetSnakeControl(third.MakeView());
    EXPECT_NE(panel->movementControlObject(), movement);
    EXPECT_NE(panel->actionControlObject(), action);
    EXPECT_EQ(MovementTemplate(panel), "Test/JoystickFlipped");
    EXPECT_EQ(panel->actionControlObject()->templateAddress(), "Test/ActionFlipped");
    EXPECT_TRUE(panel->actionFlipped);

    // The 3D arrow has no ground marker.
    Prefs::SetInt(PrefName::ControlType, 4);
    ViewFixture fourth;
    panel->SetSnakeControl(fourth.MakeView());
    // The side is still flipped from the step before, yet the address has no flipped form, because
    // the 3D arrow uses one template for both sides.
    EXPECT_EQ(MovementTemplate(panel), "Test/Arrow3D");
    EXPECT_FALSE(panel->directionIndicator->enabled());

    engine::DestroyImmediate(&panel->gameObject());
    // The panel clears the static pointer when it is destroyed, so later code finds null and not a
    // dangling panel.
    EXPECT_EQ(ControlPanel::instance, nullptr);
}

TEST_F(ControlPanelTest, HiddenActionsStayHiddenAcrossARebuild) {
    ControlPanel* panel = MakePanel();
    panel->gameObject().SetActive(true);
    panel->HideActions();
    // The controls are set up again while hidden. The object is fetched afresh in each check
    // because this call may put a new one in place of the old.
    panel->SetUpActionControls();
    EXPECT_FALSE(panel->actionControlObject()->activeSelf());
    panel->ShowActions();
    EXPECT_TRUE(panel->actionControlObject()->activeSelf());
}

// ---------------------------------------------------------------- action controls

class ActionControlsTest : public ControlsTest {
protected:
    // Builds the controls without a panel or template, so the button has to be assigned by hand.
    // Each SpeedUpEvent value goes into `events` in order.
    ActionControlsTest() {
        controls = engine::GameObject::Create("Actions")->AddComponent<DefaultActionControls>();
        auto* buttonObject = engine::GameObject::Create("Boost", &controls->transform());
        controls->speedUpButton = buttonObject->AddComponent<engine::Button>();
        // The subscription is a member declared after `events`, so it is destroyed before the list
        // its handler writes to.
        speedUps = controls->SpeedUpEvent.Subscribe([this](bool on) { events.push_back(on); });
    }
    // Moves game time on to `t` (seconds, exact in binary).
    void At(float t) { engine.Step(t - engine::Time::time()); }

    DefaultActionControls* controls = nullptr;
    std::vector<bool> events;
    engine::Subscription speedUps;
};

TEST_F(ActionControlsTest, DoubleTapTiming) {
    struct Row {
        const char* what;
        bool preference;
        float gap;
        bool boosts;
    };
    // The gaps lie on either side of the 0.3 s limit and are exact in binary: 0.28125 is 9/32 and
    // 0.3125 is 5/16. The last row's 0.125 s is well inside the limit, so only the preference can
    // hold the boost back.
    const Row rows[] = {
        {"a quick second tap", true, 0.28125f, true},
        {"too slow", true, 0.3125f, false},
        {"the preference is off", false, 0.125f, false},
    };
    float t = 10.0f;
    for (const Row& row : rows) {
        Prefs::Set(PrefName::DoubleTapBoost, row.preference);
        At(t);
        controls->OnSpeedUpBackgroundDown();
        controls->OnSpeedUpBackgroundUp();
        // The gap runs from the first press to the second press; the release between them takes no
        // game time.
        At(t + row.gap);
        controls->OnSpeedUpBackgroundDown();
        EXPECT_EQ(controls->isSpeedingUp(), row.boosts) << row.what;
        controls->OnSpeedUpBackgroundUp();
        EXPECT_FALSE(controls->isSpeedingUp()) << row.what;
        // Ten seconds separate the rows, so the last tap of one row cannot pair up with the first
        // tap of the next.
        t += 10.0f;
    }
}

TEST_F(ActionControlsTest, ADoubleTapBoostOutlastsTheButtonAndAThirdQuickTapBoostsAgain) {
    Prefs::Set(PrefName::DoubleTapBoost, true);
    At(10.0f);
    controls->OnSpeedUpBackgroundDown();
    controls->OnSpeedUpBackgroundUp();
    At(10.125f);
    controls->OnSpeedUpBackgroundDown();
    ASSERT_TRUE(controls->isSpeedingUp());
    // The button is pressed and released while the background is still held. The boost belongs to
    // the double tap, so only the background's release ends it.
    controls->OnSpeedingUpButtonDown();
    controls->OnSpeedingUpButtonUp();
    EXPECT_TRUE(controls->isSpeedingUp()) << "the button's release does not end a double-tap boost";
    controls->OnSpeedUpBackgroundUp();
    EXPECT_FALSE(controls->isSpeedingUp());
    At(10.25f);  // still within 0.3 s of the first tap, whose time stays recorded
    controls->OnSpeedUpBackgroundDown();
    EXPECT_TRUE(controls->isSpeedingUp());
    // Pausing ends the boost without any release, which may never arrive while the application is
    // in the background.
    controls->OnApplicationPause(true);
    EXPECT_FALSE(controls->isSpeedingUp());
    // Listeners are told as well: the last value sent is false, so a snake following the event
    // does not stay fast.
    EXPECT_FALSE(events.back());
    // The pause ended the double-tap boost too: the next button boost ends on its release.

    controls->OnSpeedingUpButtonDown();
    EXPECT_TRUE(controls->isSpeedingUp());
    controls->OnSpeedingUpButtonUp();
    EXPECT_FALSE(controls->isSpeedingUp());
}

TEST_F(ActionControlsTest, UsingThePowerUpSetsTheRequestAndTellsTheSnake) {
    int used = 0;
    // The subscription is kept in a named variable so that it lasts for the whole case.
    auto subscription = controls->PowerUpUsedEvent.Subscribe([&] { ++used; });
    controls->OnPowerUpButtonClicked();
    EXPECT_TRUE(controls->isPowerUpUsed());
    EXPECT_EQ(used, 1);
    // The overload taking a bool clears the request. Until then it stays set, so a click is not
    // lost before someone reads it.
    controls->isPowerUpUsed(false);
    EXPECT_FALSE(controls->isPowerUpUsed());

    controls->SetSnake(views.MakeView());
    EXPECT_EQ(views.model->actionControls, controls);
    EXPECT_TRUE(controls->speedUpButton->gameObject().activeSelf()) << "hatched at time 0";
    // The event is raised directly on the model, without killing the snake, to show that the
    // controls listen to the snake they were given.
    views.model->DeadEvent(*views.model);
    EXPECT_FALSE(controls->speedUpButton->gameObject().activeSelf());
}

// ---------------------------------------------------------------- key shortcuts

TEST_F(ControlsTest, AKeyShortcutPressesItsButtonOnlyWhileItsMenuIsOnTop) {
    for (const char* name : {"Prefabs/ShortcutMenu", "Prefabs/OtherMenu"})
        engine::Templates::Get().Register(name, [](engine::GameObject& root) { root.AddComponent<MenuBase>(); });
    MenuBase* menu = MenuBase::Create("Prefabs/ShortcutMenu", nullptr, false);
    // The button sits below the menu and exists before the shortcuts are added. They find both on
    // their own, which the two pointer checks below confirm.
    engine::GameObject* buttonObject = engine::GameObject::Create("Button", &menu->transform());
    auto* button = buttonObject->AddComponent<engine::Button>();
    button->interactable = false;  // pressed all the same
    int clicks = 0;
    auto click = button->onClick.Subscribe([&] { ++clicks; });
    auto* shortcut = buttonObject->AddComponent<KeyButtonClickShortcut>();
    shortcut->key = engine::KeyCode::Space;
    auto* forced = buttonObject->AddComponent<ForceKeyButtonClickShortcut>();
    forced->key = engine::KeyCode::Return;
    EXPECT_EQ(shortcut->button, button);
    EXPECT_EQ(shortcut->menuBase, menu);

    // A full press takes two frames, one with the key down and one with it up. Without the second,
    // the next press of the same key would not count as new.
    const auto press = [this](engine::KeyCode key) {
        // No window here: the frames take the queued keys themselves.
        engine::Input::KeyDown(key);
        engine::Input::BeginFrame();
        engine.Step(1.0f / 60.0f);
        engine::Input::KeyUp(key);
        engine::Input::BeginFrame();
        engine.Step(1.0f / 60.0f);
    };
    press(engine::KeyCode::Space);
    EXPECT_EQ(clicks, 1);
    // Created over the first menu and left open, so the first is no longer on top for the
    // remaining presses.
    MenuBase::Create("Prefabs/OtherMenu", menu, false);
    press(engine::KeyCode::Space);
    EXPECT_EQ(clicks, 1) << "another menu is on top";
    press(engine::KeyCode::Return);
    EXPECT_EQ(clicks, 2) << "the forcing shortcut presses whatever is on top";

    forced->forcedDeactivatedShortcuts = {shortcut};
    // The list was filled while the component was already enabled, so it is switched off and on
    // again to make the change of state act on it. Off gives the listed shortcut back, on takes it
    // away.
    forced->SetEnabled(false);
    EXPECT_TRUE(shortcut->shortcutActive);
    forced->SetEnabled(true);
    EXPECT_FALSE(shortcut->shortcutActive);
    // The key state is static and outlives the case, so it is reset for the tests that follow.
    engine::Input::Reset();
}

}  // namespace
}  // namespace brenmoor
