// The controller builds the spectator manager and the manager of the match's mode, and
// nothing of the other modes.

#include <gtest/gtest.h>

#include "match/modes/DaruzIdezazManager.h"
#include "match/modes/DeathMatchManager.h"
#include "match/modes/EndlessManager.h"
#include "match/spectator/SpectatorManager.h"
#include "tests/match/controller/ControllerFixture.h"

namespace brenmoor::testing {
namespace {

// Builds a controller for a given mode description and checks which mode managers it holds
// afterwards. The Endless case uses the base fixture's Build(). The others go through BuildWith(),
// which makes the offline game first, then the controller on a new object, and hands both the game
// and the context to Initialize(). The managers are read straight after that, with no frame run;
// only the spectating test steps the engine, because it is about a delay.
class GameControllerModesTest : public ControllerTest {
protected:
    void BuildWith(const GameModeDescription& description) {
        game = std::make_unique<Game>(std::make_unique<OfflineGameClient>(nullptr, 0), nullptr, false,
                                      std::make_shared<MatchmakerConnectionRequest>(0), &description, nullptr, &level,
                                      GameServices{}, true);
        controllerObject = engine::GameObject::Create("GameController");
        controller = controllerObject->AddComponent<GameController>();
        GameControllerContext context;
        context.menus = &menus;
        context.rewardsService = &rewards;
        controller->Initialize(game.get(), nullptr, context);
    }
};

TEST_F(GameControllerModesTest, EachModeGetsItsOwnManagerAndEveryMatchASpectatorManager) {
    Build();
    EXPECT_NE(controller->endlessManager(), nullptr);
    EXPECT_EQ(controller->deathMatchManager(), nullptr);
    EXPECT_EQ(controller->daruzIdezazManager(), nullptr);
    EXPECT_NE(controller->spectatorManager(), nullptr);
    // The mode manager must already hold its way back to the controller when Build() returns.
    EXPECT_EQ(controller->endlessManager()->gameController != nullptr, true);
}

TEST_F(GameControllerModesTest, ADeathMatchMatchGetsTheDeathMatchRules) {
    DeathMatchModeDescription deathMatch;
    deathMatch.gameMode = GameMode::DeathMatch;
    deathMatch.snake = &snake;
    deathMatch.countdownDuration = 0.0f;
    BuildWith(deathMatch);
    ASSERT_NE(controller->deathMatchManager(), nullptr);
    EXPECT_EQ(controller->endlessManager(), nullptr);
    EXPECT_EQ(controller->daruzIdezazManager(), nullptr);
    // No length is set on the description, so the 180 s come from the defaults, and no frame has
    // run yet to shorten them.
    EXPECT_FLOAT_EQ(controller->deathMatchManager()->GetTimeLeft(), 180.0f);
}

TEST_F(GameControllerModesTest, ADaruzIdezazMatchGetsItsRulesWithTheSpectatorManager) {
    DaruzIdezazModeDescription daruz;
    daruz.gameMode = GameMode::DaruzIdezaz;
    daruz.snake = &snake;
    daruz.countdownDuration = 0.0f;
    BuildWith(daruz);
    ASSERT_NE(controller->daruzIdezazManager(), nullptr);
    // The mode's manager works with the controller's own spectator manager, not with a second one.
    EXPECT_EQ(controller->daruzIdezazManager()->spectatorManager(), controller->spectatorManager());
    EXPECT_EQ(controller->endlessManager(), nullptr);
    EXPECT_EQ(controller->deathMatchManager(), nullptr);
}

TEST_F(GameControllerModesTest, ASpectatingModeHidesTheHudForTheDelayThenOpensTheOverlay) {
    DeathMatchModeDescription deathMatch;
    deathMatch.gameMode = GameMode::DeathMatch;
    deathMatch.snake = &snake;
    deathMatch.countdownDuration = 0.0f;
    deathMatch.spectateModeEnabled = true;
    deathMatch.spectateModeDelay = 2.0f;
    BuildWith(deathMatch);
    EXPECT_FALSE(controller->gameUIsVisible());
    // 39 frames of 0.05 s make 1.95 s, just short of the 2 s delay; the three frames below reach
    // 2.10 s, so the check does not hang on rounding at exactly 2 s.
    for (int i = 0; i < 39; ++i) engine.Step(0.05f);
    EXPECT_EQ(menus.spectatingOverlays, 0);
    for (int i = 0; i < 3; ++i) engine.Step(0.05f);
    EXPECT_TRUE(controller->gameUIsVisible());
    EXPECT_EQ(menus.spectatingOverlays, 1);  // the local player is not in the match
}

}  // namespace
}  // namespace brenmoor::testing
