#include "match/Game.h"

#include "backend/nodes/ServerResultNode.h"
#include "backend/requests/WebServiceRequests.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/saves/Prefs.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "match/IFakeServer.h"
#include "match/MatchmakerConnectionRequest.h"
#include "match/PlayerManager.h"
#include "net/realtime/NetworkTime.h"
#include "services/standins/IMatchAnalytics.h"
#include "ui/standins/IMatchMenus.h"

namespace brenmoor {

Game::Game(std::unique_ptr<IGameClient> client, RealTimeServiceManager* realTimeServiceManager, bool online,
           std::shared_ptr<IMatchmakerConnectionRequest> connectionRequest,
           const GameModeDescription* gameModeDescription, const CustomLevelDescription* customLevelDescription,
           const LevelDescription* selectedLevel, GameServices services, bool canQuit)
    : Base(std::move(client), realTimeServiceManager, 60, true),
      gameModeDescription(gameModeDescription),
      canQuit(canQuit),
      online_(online),
      connectionRequest_(std::move(connectionRequest)),
      customLevelDescription_(customLevelDescription),
      services_(std::move(services)) {
    matchStartData.userInLobby = dynamic_cast<LobbyConnectionRequest*>(connectionRequest_.get()) != nullptr;
    tryStartMatch_ = Callback<IncomingGameStateMessage&>::Bind(this, &Game::TryStartMatch);
    if (this->client() != nullptr) this->client()->PrioritizedMessageEvent().AddEventListener(tryStartMatch_, 3);
    const bool tutorial = gameModeDescription != nullptr && gameModeDescription->gameMode == GameMode::Tutorial;
    if (!matchStartData.userInLobby && !tutorial && services_.equipGameItems) {
        if (online_) {
            std::weak_ptr<bool> alive = alive_;
            services_.equipGameItems([this, alive] {
                if (!alive.expired() && !destroyed_) OnItemsEquipped();
            });
        } else {
            services_.equipGameItems(nullptr);
        }
    }
    if (this->client() != nullptr) {
        playerManager_ =
            std::make_unique<PlayerManager>(this, *this->client(), services_.localUser, services_.userService,
                                            services_.descriptionLoader, customLevelDescription, services_.playerSkins);
    }
    if (!online_) {
        // The level is chosen here and kept: the countdown's 8-bit id is not looked up again.
        if (selectedLevel != nullptr) {
            levelDescription = selectedLevel;
        } else if (customLevelDescription != nullptr) {
            levelDescription = customLevelDescription;
        } else if (services_.pickRandomLevel && gameModeDescription != nullptr) {
            levelDescription = services_.pickRandomLevel(static_cast<int>(gameModeDescription->gameMode));
        }
        if (services_.createFakeServer && this->client() != nullptr) {
            fakeServer_ = services_.createFakeServer(*this->client(), levelDescription);
            if (fakeServer_) matchStartData.matchId = fakeServer_->matchId();
        }
    }
    sceneLoaded_ = engine::SceneManager::Get().SceneLoadedEvent.Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene.name()); });
    engine::Application::sleepTimeout(engine::Application::NeverSleep);
    // Online the equip callback continues; a lobby match or an offline one goes on at once.
    if (matchStartData.userInLobby || !online_ || tutorial || !services_.equipGameItems) OnItemsEquipped();
}

Game::~Game() { Destroy(); }

bool Game::HasGameStarted() const {
    if (!matchStartData.serverStartTime || networkTime() == nullptr) return false;
    return networkTime()->GetServerTime(engine::Time::time()) >= *matchStartData.serverStartTime;
}

void Game::OnItemsEquipped() {
    if (client() == nullptr || destroyed_) return;
    if (!online_) {
        ConnectClient(std::string(), OFFLINE_SERVER_NAME);
        OnConnectedStep();
        return;
    }
    CoroutineManager::StopCoroutineAndSetToNull(tryToConnectCoroutine_);
    tryToConnectCoroutine_ = CoroutineManager::StartCoroutine(TryToConnect());
}

engine::Routine Game::TryToConnect() {
    tryCount(1);
    while (tryCount() <= CONNECTION_TRY_MAX_COUNT) {
        if (client() == nullptr) co_return;
        if (client()->IsConnected()) break;
        client()->Disconnect();
        isConnecting(true);
        RequestToken();
        if (isConnecting() && !(client() && client()->IsConnected()))
            co_await engine::WaitUntil{[this] { return !isConnecting() || (client() && client()->IsConnected()); }};
        if (client() == nullptr) co_return;
        if (tryCount() < CONNECTION_TRY_MAX_COUNT && !client()->IsConnected()) {
            co_await engine::WaitSeconds{TIME_BETWEEN_CONNECTION_TRY};
        } else if (tryCount() > CONNECTION_TRY_MAX_COUNT) {
            // The attempt was reported as failed (a token error): nothing more.
            co_return;
        }
        tryCount(tryCount() + 1);
    }
    if (client() == nullptr) co_return;
    if (client()->IsConnected()) {
        OnConnectedStep();
    } else {
        ConnectionFailedWith(static_cast<int>(client()->status()), NETCODE_CONNECTION_FAILED_ERROR);
    }
}

void Game::RequestToken() {
    if (matchmakerRequest_) matchmakerRequest_->Cancel();
    matchmakerRequest_.reset();
    if (!connectionRequest_ || services_.matchmakerService == nullptr) {
        ConnectionFailedWith(TOKEN_ERROR_STATUS, "NoMatchmaker");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    matchmakerRequest_ =
        connectionRequest_->GetToken(*services_.matchmakerService, [this, alive](const TokenResultNode& result) {
            if (!alive.expired() && !destroyed_) OnGetTokenResult(result);
        });
}

void Game::ConnectionFailedWith(int status, const std::string& error) {
    ConnectionFailed(static_cast<Status>(status), error);
    FailedEvent.Invoke(status, error);
}

void Game::OnGetTokenResult(const TokenResultNode& result) {
    if (result.HasError() || !result.token || result.token->empty()) {
        ConnectionFailedWith(TOKEN_ERROR_STATUS, result.error.value_or(std::string()));
        return;
    }
    const std::string token = *result.token;
    const std::string cluster = result.clusterName.value_or(std::string());
    if (const auto* friendToken = dynamic_cast<const FriendTokenResponse*>(&result);
        friendToken != nullptr && !friendToken->isSameCluster()) {
        if (services_.menus == nullptr) {
            ConnectionFailedWith(TOKEN_ERROR_STATUS, "OtherRegion");
            return;
        }
        std::weak_ptr<bool> alive = alive_;
        services_.menus->OpenGameJoinDifferentRegionMenu(
            [this, alive, token, cluster] {
                if (!alive.expired() && !destroyed_) ConnectClient(token, cluster);
            },
            [this, alive] {
                // Declining ends the attempt as a failure rather than leaving it waiting.
                if (!alive.expired() && !destroyed_)
                    ConnectionFailedWith(TOKEN_ERROR_STATUS, "JoinDifferentRegionCancelled");
            });
        return;
    }
    Prefs::SetString(PrefName::Game_Region, cluster);
    ConnectClient(token, cluster);
}

void Game::OnConnectedStep() {
    if (client() == nullptr) return;
    matchStartData.serverName = client()->serverName();
    timeOutEnabled = true;
    OnSceneLoaded(engine::SceneManager::Get().GetActiveScene().name());
}

void Game::TryStartMatch(IncomingGameStateMessage& message) {
    if (joinGameMessageReceived || client() == nullptr) return;
    client()->ProcessMessages<JoinGameReliableMessage>(
        message, [this](const JoinGameReliableMessage& record) { OnJoinGameMessage(record); });
}

void Game::OnJoinGameMessage(const JoinGameReliableMessage& message) {
    if (joinGameMessageReceived) return;
    joinGameMessageReceived = true;
    matchStartData.matchId = message.matchId.ToString();
    matchStartData.moveDelay = message.moveBufferDelay;
    engine::Application::backgroundLoadingPriority(engine::Application::ThreadPriority::High);
    JoinGameMessageReceivedEvent.Invoke(message);
    if (client() != nullptr) client()->PrioritizedMessageEvent().RemoveEventListener(tryStartMatch_);
}

bool Game::TryStartServiceImpl(IncomingGameStateMessage& message) {
    if (client() == nullptr) return false;
    return client()->ProcessMessages<StartCountdownReliableMessage>(
        message, [this](const StartCountdownReliableMessage& record) { OnStartCountdownMessage(record); });
}

void Game::OnStartCountdownMessage(const StartCountdownReliableMessage& message) {
    if (matchStartData.serverStartTime) return;
    matchStartData.serverStartTime =
        client()->GetMessageTime(message.rawSequence) + static_cast<float>(message.countdownDuration) / 1000.0f;
    const LevelDescription* level = nullptr;
    if (levelDescription != nullptr && (!online_ || dynamic_cast<const CustomLevelDescription*>(levelDescription))) {
        level = levelDescription;
    } else if (services_.findLevel) {
        level = services_.findLevel(message.levelDescriptionId);
    }
    if (level == nullptr) {
        // An unknown level would leave the loading screen up for ever.
        engine::Log::Error("[Game] the countdown names unknown level " + std::to_string(message.levelDescriptionId),
                           "match");
        if (services_.menus != nullptr)
            services_.menus->ShowConnectionErrorMenu("ServerDisconnectionErrorMessage",
                                                     AnalyticsErrorMessage::DisconnectedGameServer);
        return;
    }
    levelDescription = level;
    isLoadingLevel = true;
    if (services_.menus != nullptr) services_.menus->LoadLevelScene(level->sceneName);
}

void Game::OnSceneLoaded(const std::string& sceneName) {
    if (destroyed_ || levelDescription == nullptr || sceneName != levelDescription->sceneName) return;
    if (!matchStartData.serverStartTime && !isLoadingLevel) return;
    if (client() == nullptr || !client()->IsConnected()) {
        if (services_.menus != nullptr)
            services_.menus->ShowConnectionErrorMenu("ServerDisconnectionErrorMessage",
                                                     AnalyticsErrorMessage::DisconnectedGameLobbyServer);
    } else if (!isInitializing() && !isReady) {
        initializationCoroutine_ = CoroutineManager::StartCoroutine(Initialize());
    }
    isLoadingLevel = false;
    if (playerManager_) playerManager_->batchUserIds = false;
}

engine::Routine Game::Initialize() {
    if (services_.isPreloaderReady && !services_.isPreloaderReady())
        co_await engine::WaitUntil{[this] { return services_.isPreloaderReady(); }};
    if (!online_) co_await engine::NextFrame{};
    if (services_.initializeController) services_.initializeController();
}

bool Game::isInitializing() const {
    return static_cast<bool>(initializationCoroutine_) && initializationCoroutine_.IsRunning();
}

bool Game::isConnectionRoutineRunning() const {
    return static_cast<bool>(tryToConnectCoroutine_) && tryToConnectCoroutine_.IsRunning();
}

void Game::OnControllerReady() {
    StopUpdateClientCoroutine();
    isReady = true;
    ReadyEvent.Invoke(this);
}

void Game::TryUpdateClientImpl(IGameClient& gameClient, float time) { gameClient.SendPlayerMoves({}, time); }

void Game::TryTimeOut(float backgroundDuration) {
    if (!timeOutEnabled || !(backgroundDuration > BACKGROUND_TIME_OUT) || !online_ || IsTimingOut()) return;
    timeOutCoroutine_ = CoroutineManager::StartCoroutine(TimeOut());
    TimeOutEvent.Invoke();
}

bool Game::IsTimingOut() const { return static_cast<bool>(timeOutCoroutine_) && timeOutCoroutine_.IsRunning(); }

engine::Routine Game::TimeOut() {
    co_await engine::NextFrame{};
    if (services_.menus != nullptr)
        services_.menus->ShowConnectionErrorMenu("BackgroundDisconnectionErrorMessage",
                                                 AnalyticsErrorMessage::DisconnectedInactivity);
    Destroy();
}

void Game::DisableTimeOut() {
    timeOutEnabled = false;
    // The time-out routine ends the match itself: stopping it from inside would cut it short.
    if (IsTimingOut() && !destroyed_) CoroutineManager::StopCoroutineAndSetToNull(timeOutCoroutine_);
}

void Game::TrySendGamePausedAnalyticsEvent(const std::string& eventName) {
    if (matchStartData.matchId.empty() || services_.analytics == nullptr) return;
    services_.analytics->Send(eventName, {{"matchID", matchStartData.matchId}});
}

void Game::Destroy() {
    ++destroyCount_;
    if (destroyed_) return;
    destroyed_ = true;
    engine::Application::sleepTimeout(engine::Application::SystemSetting);
    engine::Application::backgroundLoadingPriority(engine::Application::ThreadPriority::Normal);
    if (fakeServer_) fakeServer_->Destroy();
    if (playerManager_) playerManager_->Destroy();
    if (matchmakerRequest_) matchmakerRequest_->Cancel();
    matchmakerRequest_.reset();
    timeOutEnabled = false;
    if (client() != nullptr) client()->PrioritizedMessageEvent().RemoveEventListener(tryStartMatch_);
    Base::Destroy();
    CoroutineManager::StopCoroutineAndSetToNull(tryToConnectCoroutine_);
    CoroutineManager::StopCoroutineAndSetToNull(initializationCoroutine_);
    // The time-out routine may be the caller; it ends right after this returns.
    if (levelDescription != nullptr &&
        engine::SceneManager::Get().GetActiveScene().name() == levelDescription->sceneName) {
        for (engine::GameObject* root : engine::SceneManager::Get().GetActiveScene().GetRootGameObjects())
            engine::DestroyImmediate(root);
    }
    sceneLoaded_.Unsubscribe();
}

}  // namespace brenmoor
