#pragma once
// Owns the current match: one Game at a time, created for matchmaking, a lobby code, a friend
// or a tutorial level, destroyed on request; holds what the player picked before the match
// (mode, power-up, wager) and forwards background and foreground to the match.
#include <functional>
#include <memory>
#include <string>

#include "backend/requests/WebServiceRequests.h"
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/events/GameMode.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "match/Game.h"

namespace brenmoor {

class RealTimeServiceManager;
class HapticFeedbackManager;
class IMatchmakerService;
class IUserService;
class IValidationService;
class DescriptionLoader;
class FrameTimer;
class BrenmoorRequirementContext;
class CustomLevelDescription;
class GameDescription;
class GameModeDescription;
class LevelDescription;
class PlayerModel;
class PowerUpDescription;
class SnakeManager;
class UserPresence;
class WagerDescription;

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

    // What every match gets beside the manager's own services (menus, analytics, the social
    // caches); the composition root fills it.
    GameServices matchServices;

    void OnUserReady(BrenmoorLocalUser* user);
    BrenmoorLocalUser* localUser() const { return localUser_; }

    // ---- queries ----
    bool hasGame() const { return game_ != nullptr || hasGameForTesting_; }
    bool hasGameStarted() const;
    bool isGameReallyOnline() const;
    bool hasGameClient() const;
    bool hasGameController() const;
    SnakeManager* snakeManager() const;
    PlayerModel* localPlayer() const;
    IGameClient* gameClient() const;
    Game* game() const { return game_.get(); }
    bool TryGetGame(Game*& game) const {
        game = game_.get();
        return game != nullptr;
    }
    // False (and EndlessMode) unless a controller exists and knows its mode.
    bool TryGetCurrentGameMode(GameMode& gameMode) const;
    bool IsLocalSnakeReady(bool isLocalPlayerSnakeAlive) const;
    // Ends in the first frame in which the controller exists and is ready.
    engine::Routine WaitUntilControllerReady();
    // Stands in for a match in the lifecycle tests.
    void SetHasGameForTesting(bool value) { hasGameForTesting_ = value; }

    // ---- selection ----
    const GameModeDescription* selectedGameModeDescription = nullptr;
    const PowerUpDescription* selectedPowerUpDescription = nullptr;
    const WagerDescription* selectedWagerDescription = nullptr;
    const CustomLevelDescription* customLevelDescription = nullptr;
    const GameDescription* gameDescription = nullptr;

    static const GameModeDescription* FindGameModeDescription(GameMode gameMode);
    // Selects the mode only when its requirements hold for the user.
    bool TrySelectGameMode(GameMode gameMode);
    // A rank mode selects its first wager; any other mode keeps the wager.
    bool TrySelectWagerDescription();
    void ResetSelectedPowerUpDescription() { selectedPowerUpDescription = nullptr; }
    void ResetCustomLevelDescription() { customLevelDescription = nullptr; }
    // Selects mode (unchecked), its first wager and the power-up, then equips them; done runs
    // once the backend confirmed.
    std::shared_ptr<ValidationRequest> EquipGameItems(GameMode gameMode, const PowerUpDescription* powerUpDescription,
                                                      std::function<void()> done);

    // ---- creating a match ----
    // Without a backend no network server takes the offline set's matchmaker or lobby tokens:
    // with this set (the root sets it with that set), a matchmade match and a lobby's match
    // play against the device's own server.
    bool matchesOnDevice = false;
    Game* CreateGame(const PowerUpDescription* powerUpDescription);
    Game* CreateGame(std::shared_ptr<IMatchmakerConnectionRequest> connectionRequest);
    // A private lobby by its code; opens the selected mode's lobby menu.
    Game* CreateGame(const std::string& gameCode);
    // Joins a friend's match; opens the join-friend lobby menu.
    Game* CreateGame(const UserPresence& presence, const GameModeDescription* gameModeDescription,
                     const PowerUpDescription* powerUpDescription);
    // Plays a tutorial's level offline in the tutorial mode.
    Game* StartTutorialLevel(const LevelDescription* tutorialLevel, bool canQuit);
    // Plays a match of the mode offline against the device's bots, by the tutorial's road.
    Game* StartOfflineMatch(GameMode gameMode);
    // Takes a match made elsewhere; a match that still exists is destroyed first.
    Game* CreateGame(std::unique_ptr<Game> game);

    void TryDestroyGame();
    void PauseGame();
    void UnpauseGame();

    void OnApplicationBackground();
    // backgroundTime: the real time since start-up at which the application went away.
    void OnApplicationForeground(float backgroundTime);
    // Back to the main menu from wherever the match is; the callback runs once it is shown.
    void GoToMainMenu(std::function<void()> callback);
    // Tells the match the stored quality preference changed.
    void RefreshGameQuality();
    void Destroy();

    int backgroundCount = 0;
    int foregroundCount = 0;
    float lastBackgroundTime = 0.0f;
    IValidationService* validationService() const { return validationService_; }
    // The matchmaker that the matches made from now on ask for their tokens.
    IMatchmakerService* matchmakerService() const { return matchmakerService_; }
    void SetMatchmakerService(IMatchmakerService* service) { matchmakerService_ = service; }

private:
    // The common creation: redeems a voucher for the selected power-up, then builds the match.
    Game* CreateGame(bool online, std::shared_ptr<IMatchmakerConnectionRequest> connectionRequest,
                     const LevelDescription* selectedLevel, bool canQuit);
    const PowerUpDescription* GetSelectedPowerUpDescription();
    void DestroyCurrentGame();
    // The selected wager, paid as a match is made (held until it starts and given back with the
    // other held costs when it never does); none when the player cannot pay it, so the match is
    // played without it.
    const WagerDescription* PlaceSelectedWager();
    void EquipLocalUserItems(const WagerDescription* wager, const PowerUpDescription* powerUp,
                             const GameModeDescription& mode, std::function<void()> done);

    IMainController* mainController_;
    RealTimeServiceManager* realTimeServiceManager_;
    HapticFeedbackManager* hapticFeedbackManager_;
    IMatchmakerService* matchmakerService_;
    IUserService* userService_;
    IValidationService* validationService_;
    DescriptionLoader* descriptionLoader_;
    FrameTimer* frameTimer_;
    std::string initialCustomLevelDescription_;
    std::unique_ptr<CustomLevelDescription> initialCustomLevel_;
    BrenmoorLocalUser* localUser_ = nullptr;
    std::unique_ptr<BrenmoorRequirementContext> context_;
    std::unique_ptr<Game> game_;
    engine::Event<Game*> internalGameCreatedEvent_;
    bool hasGameForTesting_ = false;
    engine::Subscription userReady_;
    engine::Subscription goToMainMenuSceneLoaded_;

    ManagerJournal::Entry journal_{"GameManager"};
};

}  // namespace brenmoor
