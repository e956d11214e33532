/*
 * Control runs through a chain of events: Start waits for a game, the game's readiness yields the
 * controller and snake manager, and from then on each death of the player's snake starts a Respawn
 * coroutine. Each link in the chain drops its own subscription when it fires, so one game is
 * followed per Start. Stop freezes both client and server, while tear-down destroys the server and
 * leaves for the main menu. Missing services or match objects are skipped, so the script can run
 * without a match, but then nothing brings the snake back.
 */
#include "offline/tutorial/script/TutorialSceneScriptManager.h"

#include "engine/GameObject.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/IGameController.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "net/realtime/OfflineGameClient.h"
#include "offline/tutorial/screens/TutorialWidgets.h"
#include "offline/tutorial/script/ITutorialServer.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

namespace {
constexpr const char* MAIN_MENU_SCENE = "MainMenu";
// Seconds between the revive and the HUD's return, on top of respawnTime. With the default
// respawnTime of 2.0 the HUD comes back about 4 seconds after the death.
constexpr float HUD_BACK_DELAY = 2.0f;

// What the level's tear-down needs, taken while the manager still lives.
std::function<void()> LevelTearDown(GameManager* gameManager) {
    // The services are looked up when the function runs, not when it is made, so it sees the
    // server and hooks of that moment. The loading menu opens before the scene load is asked for.
    return [gameManager] {
        TutorialScriptServices& services = TutorialScriptServices::current();
        if (ITutorialServer* server = services.TutorialServer()) server->DestroyServer();
        if (services.openLoadingMenu) services.openLoadingMenu();
        if (services.loadScene) services.loadScene(MAIN_MENU_SCENE);
        if (gameManager != nullptr) gameManager->ResetCustomLevelDescription();
    };
}
}  // namespace

ITutorialServer* TutorialSceneScriptManager::tutorialServer() const {
    return TutorialScriptServices::current().TutorialServer();
}

// None before a game exists, and also when the game's client is of another kind than the offline
// one.
OfflineGameClient* TutorialSceneScriptManager::client() const {
    return game != nullptr ? dynamic_cast<OfflineGameClient*>(game->client()) : nullptr;
}

void TutorialSceneScriptManager::Start() {
    TutorialScriptManager::Start();
    // Set after the base Start, so it replaces whatever value the object was given before.
    destroyRewardMenuOnCallback = true;
    gameManager = TutorialScriptServices::current().gameManager;
    if (gameManager != nullptr)
        gameCreated_ = gameManager->SubscribeGameCreated([this](Game* created) { OnGameCreated(created); });
}

void TutorialSceneScriptManager::OnGameCreated(Game* created) {
    // Dropped before anything else, so a later game does not replace the one being followed.
    gameCreated_.Unsubscribe();
    game = created;
    if (game == nullptr) return;
    // A match already ready raises its event no more.
    if (game->isReady) {
        OnGameReady(game);
        return;
    }
    gameReady_ = game->ReadyEvent.Subscribe([this](Game* ready) { OnGameReady(ready); });
}

void TutorialSceneScriptManager::OnGameReady(Game* ready) {
    // Does nothing when reached straight from OnGameCreated, where no ready subscription was made.
    gameReady_.Unsubscribe();
    IGameController* controller = ready != nullptr ? ready->gameController() : nullptr;
    engine::GameObject* object = controller != nullptr ? controller->controllerObject() : nullptr;
    gameController = object != nullptr ? object->GetComponent<GameController>() : nullptr;
    // Without a snake manager deaths are not followed, though gameController may already be set by
    // now.
    if (controller == nullptr || controller->snakeManager() == nullptr) return;
    snakeManager = controller->snakeManager();
    playerDeath_ = snakeManager->PlayerSnakeDeadEvent.Subscribe(
        [this](SnakeModel* snake, std::uint32_t pellets, std::uint8_t killer, SnakeDeathType reason) {
            OnPlayerDeath(snake, pellets, killer, reason);
        });
}

void TutorialSceneScriptManager::OnPlayerDeath(SnakeModel* localSnake, std::uint32_t, std::uint8_t, SnakeDeathType) {
    const PowerUpDescription* powerUp = nullptr;
    // A power-up is carried over to the next life only if it could still be used at death;
    // otherwise Revive gets null.
    if (localSnake != nullptr && localSnake->powerUpModel != nullptr && localSnake->powerUpModel->CanBeUsed())
        powerUp = &localSnake->powerUpModel->description();
    // The message is given the same duration that Respawn waits, so the two must keep sharing
    // respawnTime.
    if (deathMessage != nullptr) deathMessage->Show(respawnTime);
    StartCoroutine(Respawn(powerUp));
}

engine::Routine TutorialSceneScriptManager::Respawn(const PowerUpDescription* powerUp) {
    // Held weakly because the coroutine sleeps twice, and the HUD may be destroyed in between; it
    // is therefore fetched again through Get before being shown.
    engine::WeakRef<TutorialHud> hud = gameObject().GetComponentInChildren<TutorialHud>(true);
    if (TutorialHud* h = hud.Get()) h->Hide();
    co_await engine::WaitSeconds{respawnTime};
    if (gameController != nullptr) gameController->Revive(powerUp);
    co_await engine::WaitSeconds{HUD_BACK_DELAY};
    if (TutorialHud* h = hud.Get()) h->Show();
}

void TutorialSceneScriptManager::Stop() {
    // Client and server are paused separately, since either can be missing while the other exists.
    // CompleteTutorial and SkipTutorial reach this override through their own call to Stop.
    if (OfflineGameClient* offline = client()) offline->isPaused(true);
    if (ITutorialServer* server = tutorialServer()) server->SetPaused(true);
    Script::Stop();
}

void TutorialSceneScriptManager::TearDown() { LevelTearDown(gameManager)(); }

std::function<void()> TutorialSceneScriptManager::MakeTearDown() { return LevelTearDown(gameManager); }

void TutorialSceneScriptManager::OnDestroy() {
    // The handlers capture this object by plain pointer, so they must be gone before it is.
    gameCreated_.Unsubscribe();
    gameReady_.Unsubscribe();
    playerDeath_.Unsubscribe();
}

}  // namespace brenmoor
