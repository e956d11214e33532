/*
 * Checks HUD widgets against live model objects: power-up buttons bound to a timed or a counted
 * power-up, a counter fed by simulated touches, and the panel that names whoever killed the local
 * player. A button test builds its widget through the fixture, binds a model with Show, then
 * changes the model or moves the engine clock. After Refresh or a frame step it reads back fill,
 * tint and interactability. The fixture keeps the button's image, because that is where the tint
 * shows up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/time/INetworkTime.h"
#include "tests/support/EngineTestSupport.h"
#include "ui/hud/PowerUpButton.h"
#include "ui/hud/SpeedUpBackground.h"

namespace brenmoor {
namespace {

class PowerUpButtonTest : public engine::testing::EngineTest {
protected:
    // Puts the widget, its Button and its Image on one game object and wires them by hand. The
    // image member is null until this has run, and a second call would repoint it to the newer
    // button.
    template <typename T>
    T* MakeButton() {
        engine::GameObject* object = engine::GameObject::Create("PowerUpButton");
        T* powerUpButton = object->AddComponent<T>();
        powerUpButton->button = object->AddComponent<engine::Button>();
        image = object->AddComponent<engine::Image>();
        // The button tints its target graphic, so with this link a test can read the enabled or
        // disabled look from image->color. The two colors differ in each channel, which makes a
        // missed tint visible.
        powerUpButton->button->targetGraphic = image;
        powerUpButton->button->colors.normalColor = glm::vec4(1.0f);
        powerUpButton->button->colors.disabledColor = glm::vec4(0.5f, 0.5f, 0.5f, 0.5f);
        return powerUpButton;
    }
    // Takes an absolute time and steps by the difference to the current one: At(6.5f) after
    // At(4.0f) steps 2.5 seconds. Times must therefore not go down from call to call.
    void At(float t) { engine.Step(t - engine::Time::time()); }

    engine::Image* image = nullptr;
    FixedNetworkTime clock{false};
};

TEST_F(PowerUpButtonTest, TheTimedFillRunsDownWhileThePowerUpIsActive) {
    GhostPowerUpDescription description;
    description.duration = 10.0f;
    description.canBeCancelled = true;
    TimedPowerUpModel model(description, clock);
    auto* button = MakeButton<TimedPowerUpButton>();
    engine::GameObject* fill = engine::GameObject::Create("Fill", &button->transform());
    button->filledImage = fill->AddComponent<engine::Image>();
    // Deactivated first, so that the check after Show proves that Show itself turns the object on.
    button->gameObject().SetActive(false);
    button->Show(&model);
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_EQ(button->timedPowerUp(), &model);

    At(2.0f);
    button->Refresh();
    EXPECT_FLOAT_EQ(button->filledImage->fillAmount, 1.0f) << "full before activation";
    EXPECT_TRUE(button->button->interactable);
    model.UpdateStartTime(4.0f);
    struct Row {
        float time;
        float fill;
    };
    // With a start at 4 and a duration of 10 the fill is 1 - (time - 4) / 10, so 6.5 gives 0.75.
    // At 20 the formula would give -0.6, and the row expects it held at 0.
    const Row rows[] = {{4.0f, 1.0f}, {6.5f, 0.75f}, {9.0f, 0.5f}, {14.0f, 0.0f}, {20.0f, 0.0f}};
    for (const Row& row : rows) {
        At(row.time);
        button->Refresh();
        EXPECT_NEAR(button->filledImage->fillAmount, row.fill, 1e-5f) << row.time;
        EXPECT_TRUE(button->button->interactable) << "a used timed power-up can be cancelled";
    }
    // The event alone must hide the button and drop its model pointer; no Refresh follows.
    model.FireDestroyedEvent();
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_EQ(button->powerUp(), nullptr);
}

TEST_F(PowerUpButtonTest, ABlockedButtonStaysDisabledWhateverThePowerUpsState) {
    FireBallPowerUpDescription description;
    description.maxUseCount = 3;
    CountPowerUpModel model(description);
    auto* button = MakeButton<CountPowerUpButton>();
    for (int i = 0; i < 3; ++i)
        button->dots.push_back(engine::GameObject::Create("Dot", &button->transform())->AddComponent<engine::Button>());
    button->Show(&model);
    EXPECT_TRUE(button->button->interactable);
    EXPECT_EQ(image->color, glm::vec4(1.0f));
    // All three uses are still left, so the disabled state below can come from this flag alone.
    button->canBeUsed = false;
    engine.Step(1.0f / 60.0f);  // refreshed every frame
    EXPECT_FALSE(button->button->interactable);
    EXPECT_EQ(image->color, glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));

    // Dot i is live while i is below the uses left.
    model.useCount = 2;
    // Three uses at most minus two spent leaves one, so dot 0 alone is live. The button is still
    // blocked here, which shows that the dots follow the use count and not the block.
    button->Refresh();
    std::vector<bool> live;
    for (engine::Button* dot : button->dots) live.push_back(dot->interactable);
    EXPECT_EQ(live, (std::vector<bool>{true, false, false}));
    model.useCount = 3;
    // Lifting the block leaves the spent uses as the one reason for the button to stay disabled.
    button->canBeUsed = true;
    button->Refresh();
    EXPECT_FALSE(button->button->interactable) << "no uses left";
    EXPECT_FALSE(button->dots[0]->interactable);
}

TEST_F(PowerUpButtonTest, TheTouchCounterCountsTouchesThatBegan) {
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<TouchCounter>();
    engine::Input::PointerDown(1, {10.0f, 10.0f});
    engine::Input::PointerDown(2, {20.0f, 10.0f});
    // The pointer events come before BeginFrame and the step after it; both frames of this test
    // keep that order.
    engine::Input::BeginFrame();
    engine.Step(1.0f / 60.0f);
    // Both touches are still down in the second frame and one has moved. The count stays at 2, so
    // a held or moving touch is not counted again.
    engine::Input::PointerMove(1, {12.0f, 10.0f});
    engine::Input::BeginFrame();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(counter->count, 2);
    // The input state is static and would otherwise carry the two pressed pointers into later
    // tests.
    engine::Input::Reset();
}

}  // namespace
}  // namespace brenmoor

#include "engine/ui/Text.h"
#include "simulation/models/PlayerModel.h"
#include "ui/hud/KillerInfoPanel.h"

namespace brenmoor {
namespace {

TEST_F(PowerUpButtonTest, TheKillerPanelShowsTheKillerTheSuicideOrNothing) {
    engine::GameObject* object = engine::GameObject::Create("KillerInfo");
    auto* panel = object->AddComponent<KillerInfoPanel>();
    panel->suicidePanel = engine::GameObject::Create("Suicide", &object->transform());
    panel->killerPanel = engine::GameObject::Create("Killer", &object->transform());
    panel->killerText = panel->killerPanel->AddComponent<engine::Text>();
    PlayerModel local(3, std::string("local"), false);
    PlayerModel killer(7, std::string("other"), true);
    killer.name = "Viper";

    panel->Show(&killer, &local);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(panel->killerPanel->activeSelf());
    EXPECT_FALSE(panel->suicidePanel->activeSelf());
    EXPECT_EQ(panel->killerText->text, "Viper");
    // Passing one model as both killer and local player makes it a suicide. The same object was
    // showing the killer before, so Show has to switch that panel off as well as the other one on.
    panel->Show(&local, &local);
    EXPECT_TRUE(panel->suicidePanel->activeSelf());
    EXPECT_FALSE(panel->killerPanel->activeSelf());
    panel->Show(nullptr, &local);
    EXPECT_FALSE(object->activeSelf());
}

}  // namespace
}  // namespace brenmoor
