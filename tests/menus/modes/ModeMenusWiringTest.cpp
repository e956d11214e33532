// The mode menus as the running program reaches them: an offline DeathMatch from the main
// menu, the local snake's death, the die and respawn menus, the respawn, the connection
// banners on the match, and the exit back to the main menu with its replay choice.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "integration/StartupFixture.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "menus/connection/MatchConnectionIndicators.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "menus/modes/DeathMatchMenus.h"
#include "offline/server/CollisionManager.h"
#include "offline/server/OfflineFakeServer.h"
#include "offline/spawners/SnakeSpawner.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/menus/MenuBase.h"
#include "ui/standins/MatchHud.h"

namespace brenmoor::testing {
namespace {

// Walks the open menus in list order and returns the first whose object carries a T, or null when
// none does. A menu already marked for destruction is passed over, so one that is on its way out
// is never taken for an open one.
template <typename T>
T* OpenMenu() {
    for (MenuBase* menu : MenuBase::OpenMenus())
        if (!menu->gameObject().IsPendingDestroy())
            if (T* found = menu->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

// Null stands for several states alike: no snake manager, no local view, a view without a model,
// or a model that is dead. The waiting loops rely on this, and they ask again on each turn rather
// than keep a pointer, because the death and the respawn change the answer.
SnakeModel* LocalSnake() {
    SnakeManager* snakes = SnakeManager::instance;
    SnakeView* view = snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
    return view != nullptr && view->model() != nullptr && view->model()->isAlive ? view->model() : nullptr;
}

}  // namespace

TEST_F(Startup, OfflineDeathMatchDeathOpensTheDieAndRespawnMenusAndTheExitReturnsToTheMainMenu) {
    Launch();
    ASSERT_TRUE(RunUntil(Startup::AtMainMenu));
    // Used again after the match has been left, so the test relies on the controller outliving the
    // scene changes.
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->gameManager->StartOfflineMatch(GameMode::DeathMatch), nullptr);
    const auto frame = [this] { engine.Step(1.0f / 60.0f); };
    // Waits at most 2400 steps of 1/60 s, which is 40 simulated seconds. The null test has to come
    // first, since IsHatched is called through the pointer.
    for (int i = 0; i < 60 * 40 && !(LocalSnake() != nullptr && LocalSnake()->IsHatched(engine::Time::time())); ++i)
        frame();
    ASSERT_NE(LocalSnake(), nullptr);
    // With harmful collisions off, the snake dies only when the test reports a collision itself
    // further down.
    OfflineFakeServer::current()->collisionManager()->harmfulCollisionActive = false;

    // The banners are on the match, among its game UIs, and stay hidden offline.
    GameController* controller = GameController::instance;
    ASSERT_NE(controller, nullptr);
    auto* indicators = controller->gameObject().GetComponent<MatchConnectionIndicators>();
    ASSERT_NE(indicators, nullptr);
    ASSERT_NE(indicators->connectionWarning(), nullptr);
    ASSERT_NE(indicators->connectionLostWarning(), nullptr);
    EXPECT_FALSE(indicators->connectionWarning()->isShown());
    EXPECT_FALSE(indicators->connectionLostWarning()->isShown());
    ASSERT_NE(indicators->rttIndicator(), nullptr);
    EXPECT_EQ(indicators->rttIndicator()->service, mc->gameManager->game());
    // The switch is static, not a property of this one indicator, so it is turned on again
    // straight after the check.
    RttIndicatorInGame::SetIsDisplayable(false);
    EXPECT_FALSE(indicators->rttIndicator()->gameObject().activeSelf());
    RttIndicatorInGame::SetIsDisplayable(true);
    EXPECT_TRUE(indicators->rttIndicator()->gameObject().activeSelf());

    // Reports the death directly to the spawner. LocalSnake() is dereferenced here, so the snake
    // must still be alive at this point. The die menu then has 240 frames, four simulated seconds,
    // to appear.
    OfflineFakeServer::current()->snakeSpawner()->OnSnakeObstacleCollision(*LocalSnake());
    for (int i = 0; i < 60 * 4 && OpenMenu<DeathMatchDieMenu>() == nullptr; ++i) frame();
    DeathMatchDieMenu* die = OpenMenu<DeathMatchDieMenu>();
    ASSERT_NE(die, nullptr) << "no die menu after the death";
    EXPECT_FALSE(controller->gameUIsVisible());
    // One frame is enough for the respawn menu to follow the press.
    die->OnContinueClick();
    frame();
    DeathMatchRestartMenu* restart = OpenMenu<DeathMatchRestartMenu>();
    ASSERT_NE(restart, nullptr);
    ASSERT_FALSE(restart->powerUpSelectionPanel->entries().empty());
    for (PowerupSelectionEntry* row : restart->powerUpSelectionPanel->entries()) {
        EXPECT_EQ(row->uiType, UIType::Deathmatch_InGame);
        EXPECT_NE(row->nameText, nullptr) << "a row of the entry template";
    }
    // No power-up is selected in advance, and the respawn below goes through without one.
    EXPECT_EQ(restart->powerUpSelectionPanel->GetSelectedPowerUp(), nullptr);
    for (int i = 0; i < 60 * 4; ++i) frame();
    restart->OnRestartButtonClicked();
    // LocalSnake() has been null since the death, so the loop ends as soon as a living snake is
    // back, or after 300 frames.
    for (int i = 0; i < 60 * 5 && LocalSnake() == nullptr; ++i) frame();
    ASSERT_NE(LocalSnake(), nullptr) << "the respawn did not bring the snake back";
    EXPECT_EQ(OpenMenu<DeathMatchRestartMenu>(), nullptr);
    EXPECT_TRUE(controller->gameUIsVisible());

    // Leaving: the main menu loads with the replay choice left for it.
    MainMenuSelection::selectedGameMode = GameMode::EndlessMode;
    controller->Quit(GameMode::DeathMatch);
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::Get().ActiveSceneName() == "MainMenu"; }, 300));
    EXPECT_EQ(MainMenuSelection::selectedGameMode, GameMode::DeathMatch);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(mc->gameManager->hasGame());
    // Static state that outlives this test; left set, it would still be there for whatever runs
    // next.
    MainMenuSelection::selectedGameMode.reset();
}

}  // namespace brenmoor::testing
