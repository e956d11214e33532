#include "match/GameManager.h"

#include "engine/Time.h"
#include "match/Game.h"

namespace brenmoor {

GameManager::GameManager(IMainController& mainController, RealTimeServiceManager* realTimeServiceManager,
                         HapticFeedbackManager* hapticFeedbackManager, IMatchmakerService* matchmakerService,
                         IUserService* userService, IValidationService* validationService,
                         DescriptionLoader* descriptionLoader, FrameTimer* frameTimer,
                         std::string initialCustomLevelDescription)
    : mainController_(&mainController),
      validationService_(validationService),
      initialCustomLevelDescription_(std::move(initialCustomLevelDescription)) {
    (void)realTimeServiceManager, (void)hapticFeedbackManager, (void)matchmakerService, (void)userService,
        (void)descriptionLoader, (void)frameTimer;
    userReady_ = mainController.UserReadyEvent.Subscribe([](BrenmoorLocalUser*) {});
}

GameManager::~GameManager() {
    if (game_) game_->Destroy();
}

engine::Subscription GameManager::SubscribeGameCreated(std::function<void(Game*)> handler) {
    engine::Subscription subscription = internalGameCreatedEvent_.Subscribe(handler);
    if (game_ && handler) handler(game_.get());
    return subscription;
}

bool GameManager::hasGameStarted() const { return game_ && game_->HasGameStarted(); }
bool GameManager::isGameReallyOnline() const { return game_ && game_->IsReallyOnline(); }
bool GameManager::hasGameClient() const { return game_ && game_->client() != nullptr; }

Game* GameManager::CreateGame(std::unique_ptr<Game> game) {
    // Never two matches: one left over is ended before the new one is announced.
    TryDestroyGame();
    game_ = std::move(game);
    if (game_) internalGameCreatedEvent_.Invoke(game_.get());
    return game_.get();
}

void GameManager::TryDestroyGame() {
    hasGameForTesting_ = false;
    if (game_) {
        std::unique_ptr<Game> game = std::move(game_);
        game->Destroy();
        GameDestroyedEvent.Invoke(game.get());
    }
}

void GameManager::PauseGame() {
    if (game_ && game_->client()) game_->client()->isPaused(true);
}

void GameManager::UnpauseGame() {
    if (game_ && game_->client()) game_->client()->isPaused(false);
}

void GameManager::OnApplicationBackground() {
    ++backgroundCount;
    if (game_) game_->TrySendGamePausedAnalyticsEvent("backgroundGame");
}

void GameManager::OnApplicationForeground(float backgroundTime) {
    ++foregroundCount;
    lastBackgroundTime = backgroundTime;
    if (!game_) return;
    game_->TrySendGamePausedAnalyticsEvent("foregroundGame");
    game_->TryTimeOut(engine::Time::realtimeSinceStartup() - backgroundTime);
}

void GameManager::GoToMainMenu(std::function<void()> callback) {
    TryDestroyGame();
    if (callback) callback();
}

void GameManager::RefreshGameQuality(int quality) {
    if (game_) game_->RefreshGameQuality(quality);
}

void GameManager::Destroy() {
    journal_.Destroyed();
    userReady_.Unsubscribe();
}

}  // namespace brenmoor
