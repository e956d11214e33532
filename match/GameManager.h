#pragma once
// Owns the current match: one Game at a time, created for matchmaking, a lobby code, a friend
// or a tutorial level, destroyed on request; forwards background and foreground to it.
#include <functional>
#include <memory>
#include <string>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class RealTimeServiceManager;
class HapticFeedbackManager;
class IMatchmakerService;
class IUserService;
class IValidationService;
class DescriptionLoader;
class FrameTimer;
class Game;

class GameManager {
public:
    GameManager(IMainController& mainController, RealTimeServiceManager* realTimeServiceManager,
                HapticFeedbackManager* hapticFeedbackManager, IMatchmakerService* matchmakerService,
                IUserService* userService, IValidationService* validationService, DescriptionLoader* descriptionLoader,
                FrameTimer* frameTimer, std::string initialCustomLevelDescription);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    engine::Event<Game*> GameDestroyedEvent;
    // Also calls the new subscriber at once with the current match, when one exists.
    [[nodiscard]] engine::Subscription SubscribeGameCreated(std::function<void(Game*)> handler);

    bool hasGame() const { return game_ != nullptr || hasGameForTesting_; }
    bool hasGameStarted() const;
    bool isGameReallyOnline() const;
    bool hasGameClient() const;
    Game* game() const { return game_.get(); }
    bool TryGetGame(Game*& game) const {
        game = game_.get();
        return game != nullptr;
    }
    // Stands in for a match in the lifecycle tests.
    void SetHasGameForTesting(bool value) { hasGameForTesting_ = value; }

    // Takes the new match; a match that still exists is destroyed first.
    Game* CreateGame(std::unique_ptr<Game> game);
    void TryDestroyGame();
    void PauseGame();
    void UnpauseGame();

    void OnApplicationBackground();
    // backgroundTime: the real time since start-up at which the application went away.
    void OnApplicationForeground(float backgroundTime);
    // The match's own way back to the main menu: ends it, then calls back.
    void GoToMainMenu(std::function<void()> callback);
    void RefreshGameQuality(int quality = 0);
    void Destroy();

    int backgroundCount = 0;
    int foregroundCount = 0;
    float lastBackgroundTime = 0.0f;
    IValidationService* validationService() const { return validationService_; }

private:
    IMainController* mainController_;
    IValidationService* validationService_;
    std::string initialCustomLevelDescription_;
    std::unique_ptr<Game> game_;
    engine::Event<Game*> internalGameCreatedEvent_;
    bool hasGameForTesting_ = false;
    bool destroyed_ = false;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"GameManager"};
};

}  // namespace brenmoor
