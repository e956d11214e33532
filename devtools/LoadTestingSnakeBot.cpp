#include "devtools/LoadTestingSnakeBot.h"

#include <limits>

#include "backend/requests/ConnectionRequests.h"
#include "core/time/GameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/descriptions/WagerDescription.h"
#include "data/items/ItemNodes.h"
#include "data/nodes/SocialNode.h"
#include "data/utils/PlayerSkinUtils.h"
#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/Game.h"
#include "match/IGameController.h"
#include "match/controller/GameController.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PelletManager.h"
#include "match/entities/PowerUpManager.h"
#include "net/protocol/GameOutgoingReliableMessages.h"
#include "net/protocol/NetworkUtils.h"
#include "net/realtime/GameClientUtils.h"
#include "net/realtime/NetworkTime.h"
#include "presentation/views/PowerUpCritterView.h"
#include "services/analytics/AnalyticsSuite.h"
#include "simulation/bots/SnakeBotModel.h"
#include "simulation/critters/PowerUpCritterModel.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/level/GroundMapBuffers.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

namespace {

// Server milliseconds of a time in seconds since the origin, wrapping like the wire's stamp.
std::uint32_t ServerMilliseconds(std::uint32_t origin, float seconds) {
    const double ms = std::nearbyint(static_cast<double>(seconds) * 1000.0);
    if (!(ms >= 0.0)) return origin;
    const double clamped = std::min(ms, static_cast<double>(std::numeric_limits<std::uint32_t>::max()));
    return origin + static_cast<std::uint32_t>(clamped);
}

template <class T>
void Queue(IGameClient* client, const T& record) {
    if (client != nullptr) client->QueueReliableMessage(std::make_shared<OutgoingReliableMessage<T>>(record));
}

}  // namespace

LoadTestingMatchContext LoadTestingMatchContext::FromController(GameController& controller) {
    LoadTestingMatchContext context;
    context.level = controller.level();
    context.gridReference = controller.gridReference();
    context.obstaclesGrid = controller.gridObstacles();
    if (MatchEntities* entities = controller.entities()) {
        context.powerUpManager = entities->powerUpManager();
        context.pelletManager = entities->pelletManager();
    }
    context.snakeManager = controller.snakeManager();
    context.daruzIdezazManager = controller.daruzIdezazManager();
    if (controller.groundMapBuffers() != nullptr) context.groundMaps = GroundMaps(*controller.groundMapBuffers());
    context.gameModeDescription = controller.gameModeDescription();
    return context;
}

LoadTestingSnakeBot::LoadTestingSnakeBot(RealTimeServiceManager* realTimeServiceManager, const FrameTimer* frameTimer,
                                         engine::Component* routineHost, int botIndex, Game* game,
                                         const SnakeBotDescription* snakeBotDescription,
                                         std::shared_ptr<const LocalUserNode> userNode,
                                         const LoadTestingBackendSettings& backend)
    : LoadTestingSnakeBot(GameClientUtils::Create(true, frameTimer, true, kTickrate, 0), realTimeServiceManager,
                          routineHost, botIndex, game, snakeBotDescription, std::move(userNode), backend) {}

LoadTestingSnakeBot::LoadTestingSnakeBot(std::unique_ptr<IGameClient> client,
                                         RealTimeServiceManager* realTimeServiceManager,
                                         engine::Component* routineHost, int botIndex, Game* game,
                                         const SnakeBotDescription* snakeBotDescription,
                                         std::shared_ptr<const LocalUserNode> userNode,
                                         const LoadTestingBackendSettings& backend)
    : Base(std::move(client), realTimeServiceManager, kTickrate, true) {
    Setup(routineHost, botIndex, game, snakeBotDescription, std::move(userNode), backend);
}

void LoadTestingSnakeBot::Setup(engine::Component* routineHost, int botIndex, Game* game,
                                const SnakeBotDescription* description, std::shared_ptr<const LocalUserNode> userNode,
                                const LoadTestingBackendSettings& backend) {
    botIndex_ = botIndex;
    game_ = game;
    routineHost_ = routineHost;
    snakeBotDescription_ = description;
    userNode_ = std::move(userNode);
    // The snake's body goes into these, never into the match's grids.
    fakeGrid_ = std::make_unique<Grid2DMaxRadiusReference>(1, 1, glm::vec2(0.0f), glm::vec2(0.0f), 0.0f);
    fakeObstaclesGrid_ = std::make_unique<Grid2DLines>(1, 1, glm::vec2(0.0f), glm::vec2(0.0f));
    disconnectedId_ = DisconnectedEvent.Add([this] { OnDisconnected(); });
    messageId_ = MessageEvent.Add([this](IncomingGameStateMessage& message) { OnMessageReceived(message); });

    gameDateTime_ = std::make_unique<GameDateTime>();
    requestManager_ = std::make_unique<LoadTestingWebServiceRequestManager>(gameDateTime_.get());
    userService_ = std::make_unique<LoadTestingUserService>(botIndex, backend.userServiceUrl, backend.apiKey,
                                                            gameDateTime_.get(), requestManager_.get());
    validationService_ = std::make_unique<LoadTestingValidationService>(
        botIndex, backend.validationServiceUrl, backend.apiKey, gameDateTime_.get(), requestManager_.get());
    matchmakerService_ = std::make_unique<LoadTestingMatchmakerService>(
        botIndex, backend.matchmakerUrl, backend.matchmakerApiKey, gameDateTime_.get(), requestManager_.get());
    requestManager_->RegisterWebService(userService_.get());
    requestManager_->RegisterWebService(validationService_.get());
    requestManager_->RegisterWebService(matchmakerService_.get());

    StopUpdateClientCoroutine();

    if (userNode_) {
        StartRoutine(SetupProfile());
        return;
    }
    const std::string analyticsId = AnalyticsSuite::instance != nullptr ? AnalyticsSuite::instance->analyticsId()
                                                                        : std::string();
    userService_->GetOrCreateUser(analyticsId, [this](UserResultNode& result) { OnGetOrCreateAccount(result); });
}

LoadTestingSnakeBot::~LoadTestingSnakeBot() {
    // Dropped without Destroy: torn down without telling anybody.
    DestroyEvent.Clear();
    Destroy(false);
}

IGameDateTime& LoadTestingSnakeBot::gameDateTime() { return *gameDateTime_; }

void LoadTestingSnakeBot::StartRoutine(engine::Routine routine) {
    engine::Component* host = routineHost_.Get();
    if (host == nullptr) return;
    routines_.push_back(host->StartCoroutine(std::move(routine)));
}

const GameModeDescription* LoadTestingSnakeBot::gameModeDescription() const {
    if (game_ != nullptr && game_->gameModeDescription != nullptr) return game_->gameModeDescription;
    return context_.gameModeDescription;
}

int32_t LoadTestingSnakeBot::GameModeNumber() const {
    const GameModeDescription* mode = gameModeDescription();
    return mode != nullptr ? static_cast<int32_t>(mode->gameMode) : 0;
}

// ---------------------------------------------------------------- account and profile

void LoadTestingSnakeBot::OnGetOrCreateAccount(UserResultNode& result) {
    const std::string error = result.error.value_or(std::string());
    if (error == "SessionMissing" || error == "UserMissing") {
        // The stored session is gone: the next call signs in again with the ids, not the
        // dead token (which would be refused again and again).
        userService_->TryDeleteSessionToken();
        userService_->SetSessionToken(std::string());
        const std::string analyticsId = AnalyticsSuite::instance != nullptr ? AnalyticsSuite::instance->analyticsId()
                                                                            : std::string();
        userService_->GetOrCreateUser(analyticsId, [this](UserResultNode& again) { OnGetOrCreateAccount(again); });
        return;
    }
    userNode_ = std::shared_ptr<const LocalUserNode>(std::move(result.userNode));
    if (!userNode_) userNode_ = std::make_shared<LocalUserNode>();
    StartRoutine(SetupProfile());
}

engine::Routine LoadTestingSnakeBot::SetupProfile() {
    const int32_t seed = engine::Random::Range(std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max());
    std::unique_ptr<SocialNode> generated = PlayerSkinUtils::GenerateRandomSocialUserNode(std::to_string(seed));
    validationService_->ChangeName(NAME_PREFIX + std::to_string(botIndex_));
    if (generated && generated->snakeSkin) validationService_->SaveSnakeSkin(*generated->snakeSkin);
    if (generated && generated->playerProfile) {
        const PlayerProfileItemNode& profile = *generated->playerProfile;
        validationService_->EquipAvatar(profile.avatarId);
        validationService_->EquipDeathEffect(profile.deathEffectId);
        validationService_->EquipDeathPellet(profile.deathPelletId);
        validationService_->EquipEgg(profile.eggId);
        validationService_->EquipFlag(profile.flagId);
        validationService_->EquipKillEmote(profile.killEmoteId);
        validationService_->EquipSkin(profile.skinId);
        validationService_->EquipSpeedUpEffect(profile.speedupEffectId);
    }
    co_await engine::WaitWhile{[this] { return requestManager_->isRequestInProgress(); }};
    EquipGameItems([this] { OnGameItemsEquipped(); });
}

void LoadTestingSnakeBot::EquipGameItems(std::function<void()> callback) {
    selectedPowerUpDescription_ = DescriptionDatabase::HasInstance()
                                      ? DescriptionDatabase::instance().GetRandomDescription<PowerUpDescription>()
                                      : nullptr;
    const GameModeDescription* mode = gameModeDescription();
    if (mode == nullptr) return;
    const Description* wager = game_ != nullptr ? game_->wagerDescription : nullptr;
    validationService_->EquipGameItems(wager, selectedPowerUpDescription_, *mode, std::move(callback), equipRequest_);
}

void LoadTestingSnakeBot::OnGameItemsEquipped() { StartRoutine(TryConnect()); }

// ---------------------------------------------------------------- connection

engine::Routine LoadTestingSnakeBot::TryConnect() {
    const int32_t gameMode = GameModeNumber();
    while (true) {
        if (IsConnected()) co_return;
        if (client() != nullptr) client()->Disconnect();
        isConnecting(true);
        GetToken(gameMode);
        co_await engine::WaitUntil{[this] { return IsConnected() || !isConnecting(); }};
        if (IsConnected()) co_return;
        co_await engine::WaitSeconds{TOKEN_RETRY_SECONDS};
    }
}

void LoadTestingSnakeBot::GetToken(int32_t gameMode) {
    if (matchmakerRequest_) matchmakerRequest_->Cancel();
    MatchmakerConnectionRequest connection(gameMode);
    matchmakerRequest_ = connection.GetToken(*matchmakerService_, [this](const TokenResultNode& node) {
        TokenResult result;
        result.error = node.error.value_or(std::string());
        result.token = node.token.value_or(std::string());
        result.clusterName = node.clusterName.value_or(std::string());
        OnGetToken(result);
    });
}

void LoadTestingSnakeBot::OnGetToken(const TokenResult& result) {
    if (!result.error.empty() || result.token.empty()) {
        ConnectionFailed(Status::None, result.error);
        return;
    }
    ConnectWithoutRegistering(result.token, result.clusterName);
}

bool LoadTestingSnakeBot::TryStartServiceImpl(IncomingGameStateMessage& record) {
    if (client() == nullptr) return false;
    const bool started = client()->ProcessMessages<StartCountdownReliableMessage>(
        record, [this](const StartCountdownReliableMessage& message) { CountdownEvent.Invoke(message); });
    if (!started) return false;
    const std::string userId = userNode_ && userNode_->userId ? *userNode_->userId : std::string();
    player_ = std::make_unique<PlayerModel>(0, userId, false);
    StartRoutine(WaitForReady());
    return true;
}

engine::Routine LoadTestingSnakeBot::WaitForReady() {
    co_await engine::WaitUntil{[this] {
        IGameController* controller = game_ != nullptr ? game_->gameController() : nullptr;
        return controller != nullptr && controller->isControllerReady();
    }};
    Queue(client(), ReadyPlayerReliableMessage{});
}

void LoadTestingSnakeBot::TryUpdateClientImpl(IGameClient& client, float time) { client.SendPlayerMoves({}, time); }

void LoadTestingSnakeBot::UpdateClient() {
    if (client() != nullptr) client()->Update();
    if (requestManager_ && requestManager_->enabled) requestManager_->ProcessQueue();
}

// ---------------------------------------------------------------- the match

void LoadTestingSnakeBot::InitializeForGame(const LoadTestingMatchContext& context) {
    context_ = context;
    initializedForGame_ = true;
}

void LoadTestingSnakeBot::OnMessageReceived(IncomingGameStateMessage& message) {
    IGameClient* channel = client();
    if (channel == nullptr || !initializedForGame_) return;
    channel->ProcessMessages<AddSnakeReliableMessage>(
        message, [this](const AddSnakeReliableMessage& m) { TryCreateSnake(m); });
    if (snake_ && !addSegmentsMessages_.empty()) {
        std::vector<AddSegmentsReliableMessage> held = std::move(addSegmentsMessages_);
        addSegmentsMessages_.clear();
        for (const AddSegmentsReliableMessage& m : held) TryAddSegments(m);
    }
    channel->ProcessMessages<AddSegmentsReliableMessage>(
        message, [this](const AddSegmentsReliableMessage& m) { TryAddSegments(m); });
    channel->ProcessMessages<RemoveSnakeReliableMessage>(
        message, [this](const RemoveSnakeReliableMessage& m) { TryRemoveSnake(m); });
    channel->ProcessMessages<RemoveCritterReliableMessage>(
        message, [this](const RemoveCritterReliableMessage& m) { TryRemoveCritter(m); });
    if (!snake_) return;
    PowerUpModel* powerUp = snake_->powerUpModel;
    if (powerUp != nullptr && powerUp->fireBallPowerUpDescription() != nullptr && !powerUp->CanBeUsed())
        powerUp->FireDestroyedEvent();
    const float delay = game_ != nullptr ? static_cast<float>(game_->matchStartData.moveDelay) / 1000.0f : 0.0f;
    for (const PlayerState& state : message.playerStateCollection.playerStates) {
        if (static_cast<int32_t>(state.playerId) != channel->connectionId()) continue;
        snake_->ApplyServerState(state, message.time - delay, NetworkUtils::DeserializeUInt16Angle(message.playerAngle),
                                 NetworkUtils::DeserializeRotationVelocity(snake_->description(),
                                                                           message.playerRotationVelocity));
    }
}

void LoadTestingSnakeBot::TryCreateSnake(const AddSnakeReliableMessage& message) {
    IGameClient* channel = client();
    if (channel == nullptr || !player_) return;
    if (static_cast<int32_t>(message.playerId) != channel->connectionId()) return;
    if (message.userId.ToString() != player_->userId) return;
    if (snake_ && snake_->isAlive) return;
    const std::uint32_t origin = channel->networkTime().serverTimeOrigin();
    const float hatchTime =
        message.hatchTime > origin ? static_cast<float>(message.hatchTime - origin) / 1000.0f : 0.0f;
    if (snake_) {
        snake_->Initialize(message.playerId, static_cast<float>(message.pelletCount), message.killStreak, hatchTime);
    } else {
        const GameModeDescription* mode = gameModeDescription();
        if (mode == nullptr || mode->snake == nullptr || context_.level == nullptr) return;
        snake_ = std::make_unique<SnakeModel>(*mode->snake, message.playerId, player_.get(), *context_.level,
                                              message.killStreak, channel->networkTime(), context_.groundMaps,
                                              static_cast<float>(message.pelletCount), hatchTime,
                                              fakeObstaclesGrid_.get(), fakeGrid_.get());
        if (snakeBotDescription_ != nullptr) {
            snakeBot_ = snakeBotDescription_->CreateModel();
            snakeBot_->SetContext(snake_.get(), context_.gridReference, context_.obstaclesGrid, context_.snakeManager,
                                  context_.daruzIdezazManager, context_.pelletManager, mode);
        }
    }
    if (selectedPowerUpDescription_ != nullptr) snake_->AddPowerUp(*selectedPowerUpDescription_, true);
    if (snakeBot_) {
        snake_->SetMovementControls(snakeBot_.get());
        snake_->SetActionControls(snakeBot_.get());
    }
}

void LoadTestingSnakeBot::TryAddSegments(const AddSegmentsReliableMessage& message) {
    IGameClient* channel = client();
    if (channel == nullptr || static_cast<int32_t>(message.playerId) != channel->connectionId()) return;
    if (!snake_) {
        addSegmentsMessages_.push_back(message);
        return;
    }
    SnakeSegmentsEvent event;
    event.headDistance = message.headDistance;
    bool isLast = false;
    if (!snakeSegmentsEventCollection_.TryRegisterEvent(message.playerId, channel->GetSequence(message.rawSequence),
                                                        event, isLast))
        return;
    std::vector<glm::vec3> positions;
    positions.reserve(static_cast<std::size_t>(message.positions.Length()));
    for (const Point& point : message.positions) positions.push_back(context_.level->GetGlobalPosition(point));
    const float maxLength = snake_->description().maxLength;
    const float length = NetworkUtils::DeserializeScaledUInt16(message.length, maxLength);
    const float headDistance = NetworkUtils::DeserializeScaledUInt16(message.headDistance, maxLength);
    snake_->ApplyServerPositions(channel->GetMessageTime(message.rawSequence), headDistance, positions, length);
    snake_->SetIsUpdated(true, engine::Time::time());
}

void LoadTestingSnakeBot::TryRemoveCritter(const RemoveCritterReliableMessage& message) {
    IGameClient* channel = client();
    if (channel == nullptr || !snake_ || context_.powerUpManager == nullptr) return;
    if (static_cast<int32_t>(message.playerId) != channel->connectionId()) return;
    PowerUpCritterView* critter = context_.powerUpManager->TryGetPowerUpCritter(message.critterId);
    if (critter == nullptr || critter->model() == nullptr) return;
    const PowerUpDescription* powerUp = critter->model()->description().powerUpDescription;
    if (powerUp != nullptr) snake_->AddPowerUp(*powerUp, message.collectedPowerup());
}

void LoadTestingSnakeBot::TryRemoveSnake(const RemoveSnakeReliableMessage& message) {
    IGameClient* channel = client();
    if (channel == nullptr || static_cast<int32_t>(message.playerId) != channel->connectionId()) return;
    const float left = channel->networkTime().GetInterpolationDurationLeft(
        engine::Time::time(), channel->GetMessageTime(message.rawSequence));
    StartRoutine(RemoveSnakeLater(left > 0.0f ? left : 0.0f));
}

engine::Routine LoadTestingSnakeBot::RemoveSnakeLater(float wait) {
    if (wait > 0.0f) co_await engine::WaitSeconds{wait};
    if (!snake_) co_return;
    playerMoves_.clear();
    snake_->Die();
    snake_->Reset();
    addSegmentsMessages_.clear();
    EquipGameItems([this] { StartRoutine(RespawnWhenConnected()); });
}

engine::Routine LoadTestingSnakeBot::RespawnWhenConnected() {
    while (!IsConnected() || !player_) co_await engine::NextFrame{};
    Queue(client(), RespawnPlayerReliableMessage{});
}

bool LoadTestingSnakeBot::IsSnakeHatched(float time) const { return snake_ && snake_->IsHatched(time); }

// ---------------------------------------------------------------- per frame

void LoadTestingSnakeBot::UpdateBot(const glm::vec2& safeAreaCenter, float safeAreaRadiusSqr) {
    if (snakeBot_ && snake_ && snake_->isUpdated) snakeBot_->Update(safeAreaCenter, safeAreaRadiusSqr);
}

void LoadTestingSnakeBot::UpdateBotMainThread() {
    if (!snakeBot_) return;
    if (engine::Component* host = routineHost_.Get()) snakeBot_->UpdatePowerUp(*host);
    snakeBot_->ClearTempData();
}

void LoadTestingSnakeBot::Update(float time, float deltaTime) {
    if (!snake_) return;
    snake_->Update(time, deltaTime, time - lastMessageSentTime_ >= NETWORK_SEND_TIME);
}

void LoadTestingSnakeBot::ProcessGridModifications() {
    if (snake_) snake_->ProcessGridModifications();
}

void LoadTestingSnakeBot::TrySendUpdatePlayerMessage(float time) {
    if (time - lastMessageSentTime_ < NETWORK_SEND_TIME) return;
    lastMessageSentTime_ = time;
    IGameClient* channel = client();
    if (channel == nullptr || !channel->IsConnected()) return;
    if (snake_) {
        const NetworkTime& clock = channel->networkTime();
        const std::uint32_t origin = clock.serverTimeOrigin();
        std::uint32_t moveTime = 0;
        SnakeModel::InputUpdate sample;
        if (snake_->TryGetLastInputUpdate(sample)) {
            moveTime = ServerMilliseconds(origin, sample.time);
            PlayerMove move(moveTime, NetworkUtils::SerializeUInt16Angle(sample.targetDirectionAngle),
                            snake_->isSpeedingUp ? 1 : 0);
            playerMoves_.insert(playerMoves_.begin(), move);
            if (playerMoves_.size() > static_cast<std::size_t>(UPDATE_MESSAGE_PLAYER_MOVE_MAX_COUNT))
                playerMoves_.pop_back();
        } else {
            moveTime = ServerMilliseconds(origin, clock.GetServerTime(time));
        }
        if (snake_->IsPowerupUsed(time)) {
            if (snake_->actionControls != nullptr) snake_->actionControls->isPowerUpUsed(false);
            ActivatePowerupReliableMessage activation;
            activation.serverTime = moveTime;
            Queue(channel, activation);
        }
    }
    channel->SendPlayerMoves(playerMoves_, time);
}

// ---------------------------------------------------------------- the end

void LoadTestingSnakeBot::OnDisconnected() { Destroy(true); }

void LoadTestingSnakeBot::Destroy(bool disconnectGracefully) {
    if (botDestroyed_) return;
    botDestroyed_ = true;
    if (requestManager_) requestManager_->Pause();
    if (matchmakerRequest_) matchmakerRequest_->Cancel();
    if (snake_) snake_->Destroy();
    if (fakeGrid_) fakeGrid_->Dispose();
    if (engine::Component* host = routineHost_.Get())
        for (const engine::RoutineHandle& routine : routines_) host->StopCoroutine(routine);
    routines_.clear();
    DisconnectedEvent.Remove(disconnectedId_);
    MessageEvent.Remove(messageId_);
    if (IGameClient* channel = client()) {
        if (disconnectGracefully)
            channel->Disconnect();
        else
            channel->DisconnectWithoutNotifyingServer();
    }
    Base::Destroy();
    DestroyEvent.Invoke(this);
}

}  // namespace brenmoor
