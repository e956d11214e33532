#pragma once
// One match seen from the client: the real-time service of the game channel. It gets a
// connect token (3 attempts, 5 s apart), connects, handles the join-game and start-countdown
// messages, loads the level scene, hands over to the level's controller, ends an online match
// after too long in the background, and tears everything down (twice is harmless).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "match/IFakeServer.h"
#include "match/IGameController.h"
#include "match/MatchStartData.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/realtime/IGameClient.h"
#include "net/realtime/RealTimeService.h"

namespace brenmoor {

class DescriptionLoader;
class DescriptionLoadRequest;
class GameDescription;
class GameModeDescription;
class GamePreloader;
class HapticFeedbackManager;
class IMatchAnalytics;
class IMatchMenus;
class IMatchmakerConnectionRequest;
class IMatchmakerRequest;
class IMatchmakerService;
class IPlayerSkins;
class IUserService;
class LevelDescription;
class PlayerManager;
class PowerUpDescription;
class TokenResultNode;
class BrenmoorLocalUser;
class CustomLevelDescription;
class WagerDescription;

// What a match needs around it; everything may be none in tests except the client.
struct GameServices {
    // The controller and camera templates; with the mode it makes the match's preloader.
    const GameDescription* description = nullptr;
    const PowerUpDescription* powerUpDescription = nullptr;
    const WagerDescription* wagerDescription = nullptr;
    IMatchmakerService* matchmakerService = nullptr;
    IUserService* userService = nullptr;
    DescriptionLoader* descriptionLoader = nullptr;
    HapticFeedbackManager* hapticFeedbackManager = nullptr;
    IMatchMenus* menus = nullptr;
    IMatchAnalytics* analytics = nullptr;
    // The players' skins; without it the match's own preloader serves them.
    IPlayerSkins* playerSkins = nullptr;
    BrenmoorLocalUser* localUser = nullptr;
    // The level of a countdown's id, or none; without it the level loads from the database.
    std::function<const LevelDescription*(int id)> findLevel;
    // Offline without a level of its own: a uniformly picked level of the mode; without it
    // one of the database's levels for the mode.
    std::function<const LevelDescription*(int gameMode)> pickRandomLevel;
    // Offline: builds the device's server; without it the installed maker does.
    FakeServerMaker createFakeServer;
    // Equips the picked items; the callback runs once the backend confirmed.
    std::function<void(std::function<void()> done)> equipGameItems;
    // Whether the match's preloader is ready; without it the match's own preloader answers.
    std::function<bool()> isPreloaderReady;
    // Builds the level's controller; without it the installed maker does.
    GameControllerMaker makeGameController;
    // Frees what the social platforms cache for players no longer in the match (the active
    // players' user ids are kept).
    std::function<void(const std::vector<std::string>& activeUserIds)> freeSocialResources;
};

class Game final : public RealTimeService<IGameClient, IncomingGameStateMessage, OutgoingGameStateMessage> {
public:
    using Base = RealTimeService<IGameClient, IncomingGameStateMessage, OutgoingGameStateMessage>;
    static constexpr int CONNECTION_TRY_MAX_COUNT = 3;
    static constexpr float TIME_BETWEEN_CONNECTION_TRY = 5.0f;
    static constexpr float BACKGROUND_TIME_OUT = 30.0f;
    static constexpr int TOKEN_ERROR_STATUS = -99;
    static constexpr const char* OFFLINE_SERVER_NAME = "OfflineServer";
    // Extra resources handed to the preloader.
    static const std::vector<std::string> PRELOAD_RESOURCES;

    // The makers the composition root installs; none: offline matches have no server and the
    // level gets no controller.
    static void SetFakeServerMaker(FakeServerMaker maker);
    static void SetGameControllerMaker(GameControllerMaker maker);

    // client: the network client online, the offline client otherwise.
    Game(std::unique_ptr<IGameClient> client, RealTimeServiceManager* realTimeServiceManager, bool online,
         std::shared_ptr<IMatchmakerConnectionRequest> connectionRequest,
         const GameModeDescription* gameModeDescription, const CustomLevelDescription* customLevelDescription,
         const LevelDescription* selectedLevel, GameServices services, bool canQuit);
    ~Game() override;

    engine::Event<int> GameQualityUpdatedEvent;
    engine::Event<const JoinGameReliableMessage&> JoinGameMessageReceivedEvent;
    engine::Event<Game*> ReadyEvent;
    engine::Event<> TimeOutEvent;
    // The connection failure as reported, with the status as a plain number (−99 for a token error).
    engine::Event<int, const std::string&> FailedEvent;

    const LevelDescription* levelDescription = nullptr;
    MatchStartData matchStartData;
    const GameModeDescription* gameModeDescription = nullptr;
    const WagerDescription* wagerDescription = nullptr;
    const PowerUpDescription* powerUpDescription = nullptr;
    HapticFeedbackManager* hapticFeedbackManager = nullptr;
    const GameDescription* description = nullptr;
    bool canQuit = true;
    bool isLoadingLevel = false;
    bool isReady = false;
    bool timeOutEnabled = false;
    bool joinGameMessageReceived = false;

    PlayerManager* playerManager() const { return playerManager_.get(); }
    IFakeServer* fakeServer() const { return fakeServer_.get(); }
    GamePreloader* preloader() const { return preloader_.get(); }
    const std::shared_ptr<IMatchmakerConnectionRequest>& connectionRequest() const { return connectionRequest_; }
    // The level's controller while its object lives, else none.
    IGameController* gameController() const;
    BrenmoorLocalUser* localUser() const { return services_.localUser; }
    bool HasGameStarted() const;
    bool IsReallyOnline() const { return online_; }
    void TryTimeOut(float backgroundDuration);
    bool IsTimingOut() const;
    void DisableTimeOut();
    void EnableTimeOut() { timeOutEnabled = true; }
    void RefreshGameQuality(int quality) { GameQualityUpdatedEvent.Invoke(quality); }
    void TrySendGamePausedAnalyticsEvent(const std::string& eventName);
    // After the match: lets the social platforms drop what they cache for players gone.
    void FreeResources();
    // The level's controller reported ready.
    void OnControllerReady();
    bool isInitializing() const;
    bool isConnectionRoutineRunning() const;
    int destroyCount() const { return destroyCount_; }
    void Destroy() override;

protected:
    void OnGetTokenResult(const TokenResultNode& result);
    bool TryStartServiceImpl(IncomingGameStateMessage& message) override;
    void TryUpdateClientImpl(IGameClient& client, float time) override;

private:
    void OnItemsEquipped();
    engine::Routine TryToConnect();
    void RequestToken();
    void OnConnectedStep();
    void TryStartMatch(IncomingGameStateMessage& message);
    void OnJoinGameMessage(const JoinGameReliableMessage& message);
    void OnStartCountdownMessage(const StartCountdownReliableMessage& message);
    void OnLevelDescription(const LevelDescription* level, std::uint8_t levelDescriptionId);
    void OnSceneLoaded(const std::string& sceneName);
    bool IsPreloaderReady() const;
    void BuildController();
    engine::Routine Initialize();
    engine::Routine TimeOut();
    void ConnectionFailedWith(int status, const std::string& error);

    bool online_;
    std::shared_ptr<IMatchmakerConnectionRequest> connectionRequest_;
    const CustomLevelDescription* customLevelDescription_;
    GameServices services_;
    std::unique_ptr<GamePreloader> preloader_;
    std::unique_ptr<IPlayerSkins> preloaderSkins_;
    std::unique_ptr<PlayerManager> playerManager_;
    IGameController* gameController_ = nullptr;
    engine::WeakRef<engine::GameObject> gameControllerObject_;
    engine::Subscription controllerReady_;
    std::shared_ptr<DescriptionLoadRequest> levelDescriptionRequest_;
    std::unique_ptr<IFakeServer> fakeServer_;
    std::shared_ptr<IMatchmakerRequest> matchmakerRequest_;
    engine::RoutineHandle timeOutCoroutine_;
    engine::RoutineHandle tryToConnectCoroutine_;
    engine::RoutineHandle initializationCoroutine_;
    Callback<IncomingGameStateMessage&> tryStartMatch_;
    engine::Subscription sceneLoaded_;
    bool destroyed_ = false;
    int destroyCount_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
