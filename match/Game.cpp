/*
 * Carries one match from creation to teardown. Online the constructor leads through token request
 * and connection; offline it picks a level, builds the device's server and connects at once. The
 * join message fills in the match data, then the countdown message sets the start time and settles
 * the level, whose scene is loaded. OnSceneLoaded is the gate to Initialize, which builds and
 * starts the controller once levelDescription, the countdown state and the connection agree.
 * Callbacks that may come late check alive_ first and destroyed_ second, and Destroy undoes
 * everything in a fixed order.
 */
#include "match/Game.h"

#include <algorithm>

#include "backend/nodes/ServerResultNode.h"
#include "backend/requests/ConnectionRequests.h"
#include "backend/requests/WebServiceRequests.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameDescription.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/saves/Prefs.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "match/IPlayerSkins.h"
#include "match/LevelScenes.h"
#include "match/PlayerManager.h"
#include "match/controller/GameController.h"
#include "net/realtime/NetworkTime.h"
#include "presentation/preload/GamePreloader.h"
#include "services/standins/IMatchAnalytics.h"
#include "simulation/models/PlayerModel.h"
#include "ui/standins/IMatchMenus.h"

namespace brenmoor {

namespace {

// A function-local static is built on first use, so a maker can be installed even during the
// static initialisation of another source file.
FakeServerMaker& InstalledFakeServerMaker() {
    static FakeServerMaker maker;
    return maker;
}

GameControllerMaker& InstalledGameControllerMaker() {
    static GameControllerMaker maker;
    return maker;
}

}  // namespace

const std::vector<std::string> Game::PRELOAD_RESOURCES;

// The server maker is read while an offline match is constructed, so installing one later affects
// later matches. The controller maker is read in BuildController, so it may still be installed
// until the level scene is up.
void Game::SetFakeServerMaker(FakeServerMaker maker) { InstalledFakeServerMaker() = std::move(maker); }
void Game::SetGameControllerMaker(GameControllerMaker maker) { InstalledGameControllerMaker() = std::move(maker); }

// The description pointers are copied out of services before services_ takes it by move. Members
// are initialised in declaration order, so services_ must stay declared after them in the class.
Game::Game(std::unique_ptr<IGameClient> client, RealTimeServiceManager* realTimeServiceManager, bool online,
           std::shared_ptr<IMatchmakerConnectionRequest> connectionRequest,
           const GameModeDescription* gameModeDescription, const CustomLevelDescription* customLevelDescription,
           const LevelDescription* selectedLevel, GameServices services, bool canQuit)
    : Base(std::move(client), realTimeServiceManager, 60, true),
      gameModeDescription(gameModeDescription),
      wagerDescription(services.wagerDescription),
      powerUpDescription(services.powerUpDescription),
      hapticFeedbackManager(services.hapticFeedbackManager),
      description(services.description),
      canQuit(canQuit),
      online_(online),
      connectionRequest_(std::move(connectionRequest)),
      customLevelDescription_(customLevelDescription),
      services_(std::move(services)) {
    // Both descriptions are dereferenced for the preloader; if either is null the match has none
    // and IsPreloaderReady counts that as ready.
    if (description != nullptr && gameModeDescription != nullptr) {
        try {
            preloader_ = std::make_unique<GamePreloader>(*description, *gameModeDescription, PRELOAD_RESOURCES);
        } catch (const std::exception& error) {
            // A broken mode record must not take the application down: the match runs without
            // the content it could not preload.
            engine::Log::Error(std::string("[Game] the match preloader failed: ") + error.what(), "match");
        }
    }
    // The cast yields null for a missing request as well as for another request type, so both
    // count as not being in a lobby.
    matchStartData.userInLobby = dynamic_cast<LobbyConnectionRequest*>(connectionRequest_.get()) != nullptr;
    // Kept as a member because the same callback object is needed to remove the listener, in
    // OnJoinGameMessage or in Destroy.
    tryStartMatch_ = Callback<IncomingGameStateMessage&>::Bind(this, &Game::TryStartMatch);
    if (this->client() != nullptr) this->client()->PrioritizedMessageEvent().AddEventListener(tryStartMatch_, 3);
    const bool tutorial = gameModeDescription != nullptr && gameModeDescription->gameMode == GameMode::Tutorial;
    // Lobby and tutorial matches skip equipping. Otherwise an online match waits for the
    // confirmation before it asks for a token, while an offline one passes no callback and does
    // not wait.
    if (!matchStartData.userInLobby && !tutorial && services_.equipGameItems) {
        if (online_) {
            std::weak_ptr<bool> alive = alive_;
            services_.equipGameItems([this, alive] {
                // The order of the two checks matters: destroyed_ is a member and may be read only
                // while alive_ shows that the match still exists. destroyed_ then covers a match
                // that was ended but not yet deleted.
                if (!alive.expired() && !destroyed_) OnItemsEquipped();
            });
        } else {
            services_.equipGameItems(nullptr);
        }
    }
    if (this->client() != nullptr) {
        IPlayerSkins* skins = services_.playerSkins;
        // Skins given by the services win; without them the preloader serves, and with neither the
        // player manager gets null.
        if (skins == nullptr && preloader_) {
            preloaderSkins_ = std::make_unique<GamePreloaderPlayerSkins>(*preloader_);
            skins = preloaderSkins_.get();
        }
        playerManager_ =
            std::make_unique<PlayerManager>(this, *this->client(), services_.localUser, services_.userService,
                                            services_.descriptionLoader, customLevelDescription, skins);
    }
    // An explicitly selected level comes first, then the custom level, then a random one of the
    // mode. This must be settled before the device's server is made, since the level is part of
    // its context.
    if (!online_) {
        // The level is chosen here and kept: the countdown's 8-bit id is not looked up again.
        if (selectedLevel != nullptr) {
            levelDescription = selectedLevel;
        } else if (customLevelDescription != nullptr) {
            levelDescription = customLevelDescription;
        } else if (gameModeDescription != nullptr) {
            const GameMode gameMode = gameModeDescription->gameMode;
            if (services_.pickRandomLevel) {
                levelDescription = services_.pickRandomLevel(static_cast<int>(gameMode));
            } else if (DescriptionDatabase::HasInstance()) {
                std::vector<const LevelDescription*> levels;
                for (LevelDescription& level : DescriptionDatabase::instance().FindDescriptions<LevelDescription>()) {
                    if (std::find(level.gameModes.begin(), level.gameModes.end(), gameMode) != level.gameModes.end())
                        levels.push_back(&level);
                }
                levelDescription = RandomUtils::PickRandom(levels);
            }
        }
        // A maker in the services takes precedence over the installed one. Both operands are
        // lvalues of the same type, so the reference binds without a copy.
        const FakeServerMaker& maker =
            services_.createFakeServer ? services_.createFakeServer : InstalledFakeServerMaker();
        if (maker && this->client() != nullptr) {
            fakeServer_ = maker(
                FakeServerContext{this->client(), services_.localUser, gameModeDescription, levelDescription, online_});
            // Gives an offline match an id from the start; the join message overwrites it later.
            if (fakeServer_) matchStartData.matchId = fakeServer_->matchId();
        }
    }
    // Subscribed before the connection is begun below, so that a level scene loaded on the match's
    // behalf is not missed. The callback captures this, and Destroy unsubscribes it.
    sceneLoaded_ = engine::SceneManager::Get().SceneLoadedEvent.Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene.name()); });
    engine::Application::sleepTimeout(engine::Application::NeverSleep);
    // Online the equip callback continues; a lobby match or an offline one goes on at once.
    if (matchStartData.userInLobby || !online_ || tutorial || !services_.equipGameItems) OnItemsEquipped();
}

// Covers a match deleted without an explicit Destroy; after an earlier call it just raises the
// count.
Game::~Game() { Destroy(); }

// False until the countdown message has set the start time. With a start time of 15.0 s the match
// counts as started from server time 15.0 on, the limit included.
bool Game::HasGameStarted() const {
    if (!matchStartData.serverStartTime || networkTime() == nullptr) return false;
    return networkTime()->GetServerTime(engine::Time::time()) >= *matchStartData.serverStartTime;
}

void Game::OnItemsEquipped() {
    if (client() == nullptr || destroyed_) return;
    // The offline client needs neither token nor retries, so the connected step follows directly
    // in the same call.
    if (!online_) {
        ConnectClient(std::string(), OFFLINE_SERVER_NAME);
        OnConnectedStep();
        return;
    }
    // Stops a connection routine still under way, so that two of them do not share tryCount and
    // the matchmaker request.
    CoroutineManager::StopCoroutineAndSetToNull(tryToConnectCoroutine_);
    tryToConnectCoroutine_ = CoroutineManager::StartCoroutine(TryToConnect());
}

engine::Routine Game::TryToConnect() {
    // A failure's listeners may end the match while it runs (the return to the main menu
    // destroys it): nothing of it is read after that.
    std::weak_ptr<bool> alive = alive_;
    // When each attempt fails without a token error the count runs 1, 2, 3 with a pause of 5 s
    // after the first and the second, becomes 4 and ends the loop, and the failure is reported
    // below. A success on attempt 1 raises the count to 2 and leaves through the IsConnected
    // check.
    tryCount(1);
    while (tryCount() <= CONNECTION_TRY_MAX_COUNT) {
        if (client() == nullptr) co_return;
        if (client()->IsConnected()) break;
        // Drops what is left of the previous attempt before a new token is requested.
        client()->Disconnect();
        isConnecting(true);
        RequestToken();
        // RequestToken can fail within the call and its listeners can delete the match. The local
        // weak pointer lives in the routine's own frame, so it can still be read then.
        if (alive.expired()) co_return;
        // The answer may already have come during RequestToken, in which case there is nothing to
        // wait for.
        if (isConnecting() && !(client() && client()->IsConnected()))
            co_await engine::WaitUntil{[this] { return !isConnecting() || (client() && client()->IsConnected()); }};
        if (client() == nullptr) co_return;
        // The last attempt is not followed by a pause, so its failure is reported straight away.
        if (tryCount() < CONNECTION_TRY_MAX_COUNT && !client()->IsConnected()) {
            // The loop lets in counts up to 3, so a higher count here means that it was changed
            // while this attempt ran.
            co_await engine::WaitSeconds{TIME_BETWEEN_CONNECTION_TRY};
        } else if (tryCount() > CONNECTION_TRY_MAX_COUNT) {
            // The attempt was reported as failed (a token error): nothing more.
            co_return;
        }
        tryCount(tryCount() + 1);
    }
    if (client() == nullptr) co_return;
    // Checked again because the loop also ends by count: a connection made on the third attempt
    // arrives here with a count of 4.
    if (client()->IsConnected()) {
        OnConnectedStep();
    } else {
        ConnectionFailedWith(static_cast<int>(client()->status()), NETCODE_CONNECTION_FAILED_ERROR);
    }
}

void Game::RequestToken() {
    // An answer to the previous attempt's request is no longer wanted once a new token is asked
    // for.
    if (matchmakerRequest_) matchmakerRequest_->Cancel();
    matchmakerRequest_.reset();
    // Reported inside the call, before TryToConnect gets control back, which is why that routine
    // checks alive right after.
    if (!connectionRequest_ || services_.matchmakerService == nullptr) {
        ConnectionFailedWith(TOKEN_ERROR_STATUS, "NoMatchmaker");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // Held in a local first: the callback may run before GetToken returns, and by then the member
    // to store it in may be gone.
    std::shared_ptr<IMatchmakerRequest> request =
        connectionRequest_->GetToken(*services_.matchmakerService, [this, alive](const TokenResultNode& result) {
            if (!alive.expired() && !destroyed_) OnGetTokenResult(result);
        });
    // An answer given at once may have ended the match already.
    if (!alive.expired()) matchmakerRequest_ = std::move(request);
}

void Game::ConnectionFailedWith(int status, const std::string& error) {
    // The listeners may end the match (the return to the main menu destroys it): the text is
    // copied first and the match is not touched once it has gone.
    const std::string reported = error;
    std::weak_ptr<bool> alive = alive_;
    // The base class handles the failure before FailedEvent goes out, so that event's listeners
    // come after its handling.
    ConnectionFailed(static_cast<Status>(status), reported);
    if (alive.expired()) return;
    FailedEvent.Invoke(status, reported);
}

void Game::OnGetTokenResult(const TokenResultNode& result) {
    // An error, a missing token and an empty token all end the same way, with status -99 and the
    // error text if there is one.
    if (result.HasError() || !result.token || result.token->empty()) {
        ConnectionFailedWith(TOKEN_ERROR_STATUS, result.error.value_or(std::string()));
        return;
    }
    // Copied because the region menu may answer after the result has gone; the menu's callback
    // keeps its own copies.
    const std::string token = *result.token;
    const std::string cluster = result.clusterName.value_or(std::string());
    // A friend's match in another cluster needs the player's consent before connecting. This path
    // returns before the region preference is written, so accepting does not change the saved
    // region.
    if (const auto* friendToken = dynamic_cast<const FriendTokenResponse*>(&result);
        friendToken != nullptr && !friendToken->isSameCluster()) {
        // Without a menu nobody can be asked, so the attempt fails instead of waiting for an
        // answer.
        if (services_.menus == nullptr) {
            ConnectionFailedWith(TOKEN_ERROR_STATUS, "OtherRegion");
            return;
        }
        std::weak_ptr<bool> alive = alive_;
        services_.menus->OpenGameJoinDifferentRegionMenu(
            [this, alive, token, cluster] {
                if (!alive.expired() && !destroyed_) ConnectClient(token, cluster);
            },
            [] {
                // Declining closes the menus only: the attempt keeps waiting, as the player chose not to join.
            });
        return;
    }
    Prefs::SetString(PrefName::Game_Region, cluster);
    ConnectClient(token, cluster);
}

void Game::OnConnectedStep() {
    if (client() == nullptr) return;
    matchStartData.serverName = client()->serverName();
    // Set only once connected, so time spent in the background while still connecting does not end
    // the match.
    timeOutEnabled = true;
    // The level scene may already be the active one, and then no load event would follow.
    // OnSceneLoaded ignores the call if the scene or the countdown does not fit yet.
    OnSceneLoaded(engine::SceneManager::Get().GetActiveScene().name());
}

void Game::TryStartMatch(IncomingGameStateMessage& message) {
    // The listener stays hooked until the join message has been handled, so messages may still
    // arrive here in between.
    if (joinGameMessageReceived || client() == nullptr) return;
    client()->ProcessMessages<JoinGameReliableMessage>(
        message, [this](const JoinGameReliableMessage& record) { OnJoinGameMessage(record); });
}

void Game::OnJoinGameMessage(const JoinGameReliableMessage& message) {
    // One incoming message can hold several join records, and the listener is removed only at the
    // end of the first; the flag keeps a repeat from announcing the match twice.
    if (joinGameMessageReceived) return;
    joinGameMessageReceived = true;
    matchStartData.matchId = message.matchId.ToString();
    matchStartData.moveDelay = message.moveBufferDelay;
    // Speeds up the level load that comes next; Destroy puts the priority back to normal.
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
    // The first countdown fixes the start time and the level; a repeat must neither move the start
    // nor load the scene again.
    if (matchStartData.serverStartTime) return;
    // The duration is in milliseconds and is converted to float before dividing, so fractions
    // survive: a message timed at 12.0 s with a duration of 2500 gives a start at 14.5 s.
    matchStartData.serverStartTime =
        client()->GetMessageTime(message.rawSequence) + static_cast<float>(message.countdownDuration) / 1000.0f;
    // Offline the level chosen at creation is kept: the 8-bit id cannot name every level.
    if (levelDescription != nullptr && (!online_ || dynamic_cast<const CustomLevelDescription*>(levelDescription))) {
        OnLevelDescription(levelDescription, message.levelDescriptionId);
        return;
    }
    // The lookup supplied by the services answers at once and takes precedence over the database.
    if (services_.findLevel) {
        OnLevelDescription(services_.findLevel(message.levelDescriptionId), message.levelDescriptionId);
        return;
    }
    if (!DescriptionDatabase::HasInstance()) {
        // Null leads to the error menu in OnLevelDescription, as for an unknown id.
        OnLevelDescription(nullptr, message.levelDescriptionId);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // Tells an answer given during the call from no answer at all. It is shared because the
    // callback can outlive this function.
    auto answered = std::make_shared<bool>(false);
    const std::uint8_t id = message.levelDescriptionId;
    levelDescriptionRequest_ = DescriptionDatabase::instance().TryLoadDescriptionAsync<LevelDescription>(
        id, [this, alive, answered, id](LevelDescription* level) {
            *answered = true;
            if (alive.expired() || destroyed_) return;
            levelDescriptionRequest_.reset();
            OnLevelDescription(level, id);
        });
    // An id the database does not list is answered here, not left loading for ever.
    if (!*answered && !levelDescriptionRequest_) OnLevelDescription(nullptr, id);
}

void Game::OnLevelDescription(const LevelDescription* level, std::uint8_t levelDescriptionId) {
    if (destroyed_) return;
    // levelDescription and isLoadingLevel stay untouched here, so no later scene load is taken for
    // this level's.
    if (level == nullptr) {
        // An unknown level would leave the loading screen up for ever.
        engine::Log::Error("[Game] the countdown names unknown level " + std::to_string(levelDescriptionId), "match");
        if (services_.menus != nullptr)
            services_.menus->ShowConnectionErrorMenu("ServerDisconnectionErrorMessage",
                                                     AnalyticsErrorMessage::DisconnectedGameServer);
        return;
    }
    // Both fields are set before the load starts, because OnSceneLoaded compares the scene name
    // with levelDescription and reads isLoadingLevel.
    levelDescription = level;
    isLoadingLevel = true;
    // Must precede the load below, which refers to the scene by its name.
    LevelScenes::EnsureRegistered(*level);
    // Without the level-loading screen the scene loads directly.
    if (services_.menus != nullptr) {
        services_.menus->LoadLevelScene(level->sceneName);
    } else {
        engine::SceneManager::Get().LoadScene(level->sceneName);
    }
}

void Game::OnSceneLoaded(const std::string& sceneName) {
    // The subscription reports each loaded scene, menus included; only the one named by the level
    // matters here.
    if (destroyed_ || levelDescription == nullptr || sceneName != levelDescription->sceneName) return;
    // A scene with the right name does not count before the countdown has come or a level load has
    // begun.
    if (!matchStartData.serverStartTime && !isLoadingLevel) return;
    // The connection can be lost while the scene loads; the player then gets the error menu rather
    // than a controller without a server.
    if (client() == nullptr || !client()->IsConnected()) {
        if (services_.menus != nullptr)
            services_.menus->ShowConnectionErrorMenu("ServerDisconnectionErrorMessage",
                                                     AnalyticsErrorMessage::DisconnectedGameLobbyServer);
    } else if (!isInitializing() && !isReady && gameController() == nullptr) {
        // Reached only with no initialisation running, no ready state and no living controller, so
        // a second report of the same scene does not build a second controller.
        initializationCoroutine_ = CoroutineManager::StartCoroutine(Initialize());
    }
    isLoadingLevel = false;
    if (playerManager_) playerManager_->batchUserIds = false;
}

bool Game::IsPreloaderReady() const {
    // The services' answer replaces that of the match's own preloader entirely.
    if (services_.isPreloaderReady) return services_.isPreloaderReady();
    return !preloader_ || preloader_->isReady();
}

engine::Routine Game::Initialize() {
    // The wait also ends on destroyed_, so a match ended during preloading does not hang here.
    if (!IsPreloaderReady()) co_await engine::WaitUntil{[this] { return destroyed_ || IsPreloaderReady(); }};
    if (destroyed_) co_return;
    BuildController();
    IGameController* controller = gameController();
    // Null when no maker is installed, when the maker returned none, or when the controller has no
    // object; the match then does not become ready.
    if (controller == nullptr) co_return;
    if (!online_) {
        // The controller's object may be destroyed during this frame, so the pointer is fetched
        // and checked anew afterwards.
        co_await engine::NextFrame{};
        controller = gameController();
        if (controller == nullptr || destroyed_) co_return;
    }
    controller->StartGame();
}

void Game::BuildController() {
    // Follows the same precedence as the server maker: services first, then the installed one.
    const GameControllerMaker& maker =
        services_.makeGameController ? services_.makeGameController : InstalledGameControllerMaker();
    if (!maker) {
        engine::Log::Warning("[Game] no game controller maker is installed", "match");
        return;
    }
    IGameController* controller = maker(*this);
    if (controller == nullptr) return;
    // The raw pointer is kept together with a weak reference to its object, and gameController()
    // hands out the pointer only while that reference holds.
    gameController_ = controller;
    gameControllerObject_ = controller->controllerObject();
    // Subscribed before Initialize calls StartGame, so a ready report made during the start is not
    // missed.
    controllerReady_ = controller->ReadyEvent().Subscribe([this] { OnControllerReady(); });
    if (playerManager_) playerManager_->SetGameController(controller);
    // The device's server builds its simulation on the initialised controller.
    if (fakeServer_ && controller->controllerObject() != nullptr)
        fakeServer_->SetGameController(controller->controllerObject()->GetComponent<GameController>());
}

IGameController* Game::gameController() const {
    // The controller lives in the level scene: once its object is gone so is the controller.
    return gameControllerObject_ ? gameController_ : nullptr;
}

bool Game::isInitializing() const {
    // An unset handle tests false, so this may be asked before any initialisation has begun.
    return static_cast<bool>(initializationCoroutine_) && initializationCoroutine_.IsRunning();
}

bool Game::isConnectionRoutineRunning() const {
    return static_cast<bool>(tryToConnectCoroutine_) && tryToConnectCoroutine_.IsRunning();
}

void Game::OnControllerReady() {
    // The base class's client updates end once the controller is ready.
    StopUpdateClientCoroutine();
    // Set before the event so that its listeners already see a ready match. It also keeps
    // OnSceneLoaded from initialising again.
    isReady = true;
    ReadyEvent.Invoke(this);
}

// Sends an empty list of moves, carrying just the time.
void Game::TryUpdateClientImpl(IGameClient& gameClient, float time) { gameClient.SendPlayerMoves({}, time); }

void Game::TryTimeOut(float backgroundDuration) {
    // The limit itself is still allowed: 30.0 s does nothing, 30.5 s ends an online match. Offline
    // matches do not time out, and a time-out under way is not started twice.
    if (!timeOutEnabled || !(backgroundDuration > BACKGROUND_TIME_OUT) || !online_ || IsTimingOut()) return;
    timeOutCoroutine_ = CoroutineManager::StartCoroutine(TimeOut());
    TimeOutEvent.Invoke();
}

bool Game::IsTimingOut() const { return static_cast<bool>(timeOutCoroutine_) && timeOutCoroutine_.IsRunning(); }

engine::Routine Game::TimeOut() {
    // The pause of one frame lets TimeOutEvent reach its listeners before the match is torn down,
    // and leaves DisableTimeOut a moment to call it off.
    co_await engine::NextFrame{};
    if (services_.menus != nullptr)
        services_.menus->ShowConnectionErrorMenu("BackgroundDisconnectionErrorMessage",
                                                 AnalyticsErrorMessage::DisconnectedInactivity);
    // Destroy runs inside this routine, which is why it leaves timeOutCoroutine_ alone while
    // stopping the other two.
    Destroy();
}

void Game::DisableTimeOut() {
    timeOutEnabled = false;
    // The time-out routine ends the match itself: stopping it from inside would cut it short.
    if (IsTimingOut() && !destroyed_) CoroutineManager::StopCoroutineAndSetToNull(timeOutCoroutine_);
}

void Game::TrySendGamePausedAnalyticsEvent(const std::string& eventName) {
    // The id is empty online until the join message arrives, so pauses before that are not
    // reported.
    if (matchStartData.matchId.empty() || services_.analytics == nullptr) return;
    services_.analytics->Send(eventName, {{"matchID", matchStartData.matchId}});
}

void Game::FreeResources() {
    if (!services_.freeSocialResources) return;
    // Without a player manager the list stays empty and the callback still runs, naming no user to
    // keep.
    std::vector<std::string> activeUserIds;
    if (playerManager_)
        for (PlayerModel* player : playerManager_->GetActivePlayers()) activeUserIds.push_back(player->userId);
    services_.freeSocialResources(activeUserIds);
}

void Game::Destroy() {
    // Counts every call, the destructor's included, while the teardown below runs once.
    ++destroyCount_;
    if (destroyed_) return;
    // Set before anything is torn down: a nested call returns at once, and callbacks fired on the
    // way see that the match has ended.
    destroyed_ = true;
    engine::Application::sleepTimeout(engine::Application::SystemSetting);
    engine::Application::backgroundLoadingPriority(engine::Application::ThreadPriority::Normal);
    // Comes before the controller is destroyed, so a late ready report cannot reach a match that
    // is ending.
    controllerReady_.Unsubscribe();
    // The device's server was given both the client and the controller, so it goes before either
    // of them.
    if (fakeServer_) fakeServer_->Destroy();
    if (playerManager_) playerManager_->Destroy();
    // Cancelled and released so that no answer is awaited; the callbacks' own checks cover one
    // that still arrives.
    if (matchmakerRequest_) matchmakerRequest_->Cancel();
    matchmakerRequest_.reset();
    if (levelDescriptionRequest_) levelDescriptionRequest_->Cancel();
    levelDescriptionRequest_.reset();
    timeOutEnabled = false;
    // Needed when the match ends before the join message, which would otherwise have removed the
    // listener.
    if (client() != nullptr) client()->PrioritizedMessageEvent().RemoveEventListener(tryStartMatch_);
    CoroutineManager::StopCoroutineAndSetToNull(tryToConnectCoroutine_);
    CoroutineManager::StopCoroutineAndSetToNull(initializationCoroutine_);
    // The time-out routine may be the caller; it ends right after this returns. The
    // controller unhooks from and disconnects the client as it goes, so it goes first.
    if (engine::GameObject* controllerObject = gameControllerObject_.Get()) engine::DestroyImmediate(controllerObject);
    gameControllerObject_.Reset();
    gameController_ = nullptr;
    // The level's own objects (a tutorial's steps among them) let go of the client while it
    // still exists.
    if (levelDescription != nullptr &&
        engine::SceneManager::Get().GetActiveScene().name() == levelDescription->sceneName) {
        for (engine::GameObject* root : engine::SceneManager::Get().GetActiveScene().GetRootGameObjects())
            engine::DestroyImmediate(root);
    }
    // Follows the controller and the level objects, which still use the client while they are
    // being destroyed.
    Base::Destroy();
    if (preloader_) preloader_->Destroy();
    // Scene loads reported until here are ignored, since OnSceneLoaded checks destroyed_ first.
    sceneLoaded_.Unsubscribe();
}

}  // namespace brenmoor
