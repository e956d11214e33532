/*
 * Plays the server's part for the tutorial inside the client: it builds the spawner, collision and
 * bot components on one scene object and turns their events into stamped, queued messages. Update
 * gathers what is queued into one state message per frame and hands it to the offline client. The
 * calls that spawn or enable things work only after SetGameController has built the components;
 * before that they find empty references and return. A dead bot goes round a loop: its snake's
 * removal starts a timed player removal, and the player manager's removal event then starts its
 * re-creation. A token per player id stops either delayed step once a newer player has taken the
 * id.
 */
#include "offline/tutorial/TutorialFakeServer.h"

#include <cmath>
#include <variant>

#include <glm/gtc/quaternion.hpp>

#include "core/collections/IdPool.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "match/PlayerManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "net/realtime/OfflineGameClient.h"
#include "offline/bots/PowerUpBotManager.h"
#include "offline/bots/SnakeBotManager.h"
#include "offline/server/CollisionManager.h"
#include "offline/server/OfflineNumbers.h"
#include "offline/spawners/PelletGenerator.h"
#include "offline/spawners/PowerUpSpawner.h"
#include "offline/spawners/SnakeSpawner.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

namespace {

constexpr glm::vec3 WORLD_UP(0.0f, 1.0f, 0.0f);
constexpr glm::vec3 WORLD_FORWARD(0.0f, 0.0f, 1.0f);

// A function-local static is built on first use, so the order in which translation units
// initialise doesn't matter. The reference is weak and never keeps a server alive; it is returned
// by reference so that Create can set it and OnDestroy can reset it.
engine::WeakRef<TutorialFakeServer>& CurrentTutorialServer() {
    static engine::WeakRef<TutorialFakeServer> current;
    return current;
}

// Turns about the vertical axis and keeps the length. Positive angles lead from +z towards +x: the
// forward axis (0, 0, 1) turned by 90 degrees becomes (1, 0, 0).
glm::vec3 Turn(const glm::vec3& direction, float degrees) {
    return glm::angleAxis(glm::radians(degrees), WORLD_UP) * direction;
}

// The match's hold on the server, which lives on its own scene object: it forwards while
// the object lives.
class TutorialFakeServerHold final : public IFakeServer {
public:
    // The server must not be null, since its match id is read here. The id is copied so that
    // matchId() can go on returning a valid reference after the server's object is gone.
    explicit TutorialFakeServerHold(TutorialFakeServer* server) : server_(server), matchId_(server->matchId()) {}
    ~TutorialFakeServerHold() override { Destroy(); }

    const std::string& matchId() const override { return matchId_; }
    // The tutorial counts no task.
    const std::vector<TaskProgressRecord>& tasksProgress() const override { return noProgress_; }
    void ClearTasksProgress() override {}
    void SetGameController(GameController* controller) override {
        if (TutorialFakeServer* server = server_.Get()) server->SetGameController(controller);
    }
    void Destroy() override {
        if (TutorialFakeServer* server = server_.Get()) server->Destroy();
        // With the reference dropped, a second Destroy does nothing, including the one the
        // destructor makes after an explicit call.
        server_.Reset();
    }

private:
    engine::WeakRef<TutorialFakeServer> server_;
    std::string matchId_;
    std::vector<TaskProgressRecord> noProgress_;
};

}  // namespace

TutorialFakeServer* TutorialFakeServer::instance() { return CurrentTutorialServer().Get(); }

TutorialFakeServer::TutorialFakeServer() = default;
TutorialFakeServer::~TutorialFakeServer() = default;

TutorialFakeServer* TutorialFakeServer::Create(OfflineGameClient* client, const LevelDescription* levelDescription) {
    // One tutorial server at a time: the previous one is gone before the new one exists.
    if (TutorialFakeServer* previous = instance()) engine::DestroyImmediate(&previous->gameObject());
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    // Scene loads would otherwise take the object with them; it ends through Destroy or through
    // the next Create instead.
    engine::DontDestroyOnLoad(object);
    auto* server = object->AddComponent<TutorialFakeServer>();
    // Registered before Initialize, so instance() already answers while the server is being set
    // up.
    CurrentTutorialServer() = server;
    server->Initialize(client, levelDescription);
    return server;
}

FakeServerMaker TutorialFakeServer::Maker() {
    return [](const FakeServerContext& context) -> std::unique_ptr<IFakeServer> {
        // Both refusals come before Create, because Create destroys the running tutorial server: a
        // context this maker declines must leave that server alone.
        if (context.gameModeDescription == nullptr || context.gameModeDescription->gameMode != GameMode::Tutorial)
            return nullptr;
        auto* client = dynamic_cast<OfflineGameClient*>(context.client);
        if (client == nullptr) return nullptr;
        return std::make_unique<TutorialFakeServerHold>(Create(client, context.levelDescription));
    };
}

// Only the start message is queued at this point. The components need the game controller and are
// built later, in SetGameController.
void TutorialFakeServer::Initialize(OfflineGameClient* client, const LevelDescription* levelDescription) {
    client_ = client;
    levelDescription_ = levelDescription;
    matchId_ = MATCH_ID;
    SendStartGameMessage(levelDescription);
}

void TutorialFakeServer::SendStartGameMessage(const LevelDescription* levelDescription) {
    StartCountdownReliableMessage countdown;
    countdown.countdownDuration = 0;
    // The field holds one byte, so only the low eight bits of the id are sent: 7 stays 7, while
    // 300 would arrive as 44. Without a description the id is 0.
    countdown.levelDescriptionId =
        static_cast<std::uint8_t>(levelDescription != nullptr ? (levelDescription->id & 0xFF) : 0);
    StampAndQueue(countdown);
}

// Builds the components once: a null controller is ignored, and so is any controller after the
// first. The order of the steps matters, since the id pools and the snake spawner are handed to
// the components made after them.
void TutorialFakeServer::SetGameController(GameController* gameController) {
    if (gameController == nullptr || gameController_ != nullptr) return;
    gameController_ = gameController;
    // The raw pointer alone can't tell whether the controller still exists; LocalSnake and
    // OnSnakeCreated test this weak reference before they use it.
    gameControllerRef_ = static_cast<engine::Component*>(gameController);
    // The server owns both pools and the spawners receive plain pointers to them, so the pools
    // have to exist before the spawners are created.
    entityIdPool_ = std::make_unique<IdPoolUInt16>();
    critterIdPool_ = std::make_unique<IdPoolUInt8>();

    // The spawner finds the collision detection on this object when it wakes.
    auto* collisions = gameObject().AddComponent<CollisionManager>();
    collisionManager_ = collisions;
    snakeBotManager_ = gameObject().AddComponent<SnakeBotManager>();
    powerUpBotManager_ = gameObject().AddComponent<PowerUpBotManager>();

    gameModeDescription_ = gameController->gameModeDescription();
    const GameModeDescription* mode = gameModeDescription_;
    SnakeSpawner* spawner = mode != nullptr && mode->snakeSpawner != nullptr
                                ? mode->snakeSpawner->CreateController(gameObject(), gameController)
                                : nullptr;
    snakeSpawner_ = spawner;
    if (spawner != nullptr) {
        // The handlers capture this, so their subscriptions are kept in subscriptions_, which
        // OnDestroy clears; no event can then reach a destroyed server.
        subscriptions_.push_back(
            spawner->PlayerCreatedEvent.Subscribe([this](const AddPlayerReliableMessage& m) { OnPlayerCreated(m); }));
        subscriptions_.push_back(spawner->SnakeCreatedEvent.Subscribe(
            [this](const AddSnakeReliableMessage& snake, const AddSegmentsReliableMessage& segments) {
                OnSnakeCreated(snake, segments);
            }));
        subscriptions_.push_back(spawner->SnakeDestroyedEvent.Subscribe(
            [this](const RemoveSnakeReliableMessage& m) { OnSnakeDestroyed(m); }));
    }

    PelletGenerator* pellets =
        mode != nullptr && mode->pelletGenerator != nullptr
            ? mode->pelletGenerator->CreateController(gameObject(), gameController, spawner, entityIdPool_.get())
            : nullptr;
    pelletGenerator_ = pellets;
    if (pellets != nullptr) {
        subscriptions_.push_back(pellets->DeathPelletCreated.Subscribe(
            [this](const AddDeathPelletReliableMessage& m) { StampAndQueue(m); }));
        // The event carries one of several record types in a variant, unpacked here so that
        // StampAndQueue gets the concrete record. A further record type needs its own branch, or
        // it would be dropped without a sign.
        subscriptions_.push_back(pellets->PelletCreated.Subscribe([this](const PelletCreatedMessage& boxed) {
            if (const auto* regular = std::get_if<AddRegularPelletReliableMessage>(&boxed))
                StampAndQueue(*regular);
            else if (const auto* speed = std::get_if<AddSpeedPelletReliableMessage>(&boxed))
                StampAndQueue(*speed);
            else if (const auto* death = std::get_if<AddDeathPelletReliableMessage>(&boxed))
                StampAndQueue(*death);
        }));
        subscriptions_.push_back(pellets->PelletEaten.Subscribe(
            [this](const RemoveEntityReliableMessage& m, PelletModel*) { StampAndQueue(m); }));
        // Dead snakes leave no pellets until a step asks for them.
        pellets->DisableKillPellets();
    }

    PowerUpSpawner* powerUps = mode != nullptr && mode->powerUpSpawner != nullptr
                                   ? mode->powerUpSpawner->CreateController(gameObject(), gameController,
                                                                            entityIdPool_.get(), critterIdPool_.get())
                                   : nullptr;
    powerUpSpawner_ = powerUps;
    if (powerUps != nullptr) {
        powerUps->canCreatePowerUpCritters = false;
        subscriptions_.push_back(powerUps->PowerUpCritterCreatedEvent.Subscribe(
            [this](const AddCritterReliableMessage& m) { StampAndQueue(m); }));
        subscriptions_.push_back(powerUps->PowerUpCritterRemovedEvent.Subscribe(
            [this](const RemoveCritterReliableMessage& m) { StampAndQueue(m); }));
        subscriptions_.push_back(powerUps->FireBallCreatedEvent.Subscribe(
            [this](const AddFireballReliableMessage& m) { StampAndQueue(m); }));
        subscriptions_.push_back(powerUps->FireBallDestroyedEvent.Subscribe(
            [this](const RemoveFireballReliableMessage& m) { StampAndQueue(m); }));
    }

    // The collision manager was added first but is initialised only here, because it needs the
    // power-up spawner, which is null when the mode describes none.
    collisions->Initialize(gameController, powerUps);
    engine::WeakRef<PowerUpSpawner> owners = powerUps;
    // The callback holds a weak reference of its own, so it can still be called after the power-up
    // spawner is gone; the owner id is then 0.
    collisions->getFireBallOwnerId = [owners](std::uint16_t id) -> std::uint8_t {
        PowerUpSpawner* fireBalls = owners.Get();
        return fireBalls != nullptr ? fireBalls->GetFireBallOwnerId(id) : 0;
    };
    // Heads meet only the level's boundary until a step enables the obstacles.
    collisions->obstaclesEnabled = false;

    if (SnakeBotManager* bots = snakeBotManager_.Get()) bots->Initialize(gameController);
    if (PowerUpBotManager* critterBots = powerUpBotManager_.Get()) critterBots->Initialize(gameController);

    // Without a player manager there is no removal event, so bots that are removed don't come
    // back.
    playerManager_ = gameController->playerManager();
    if (playerManager_ != nullptr)
        subscriptions_.push_back(
            playerManager_->PlayerRemovedEvent.Subscribe([this](PlayerModel* player) { OnPlayerRemoved(player); }));
}

void TutorialFakeServer::Destroy() {
    if (destroyed_) return;
    // Raised before the engine is asked to destroy the object, so a repeated call returns early
    // and Update sends nothing in the time the object has left.
    destroyed_ = true;
    engine::Destroy(&gameObject());
}

// ---- the components

CollisionManager* TutorialFakeServer::collisionManager() const { return collisionManager_.Get(); }
// Null until SetGameController has run, when the mode describes no snake spawner, and once the
// component is gone, so callers test it at each use.
SnakeSpawner* TutorialFakeServer::snakeSpawner() const { return snakeSpawner_.Get(); }
PelletGenerator* TutorialFakeServer::pelletGenerator() const { return pelletGenerator_.Get(); }
PowerUpSpawner* TutorialFakeServer::powerUpSpawner() const { return powerUpSpawner_.Get(); }
SnakeBotManager* TutorialFakeServer::snakeBotManager() const { return snakeBotManager_.Get(); }
PowerUpBotManager* TutorialFakeServer::powerUpBotManager() const { return powerUpBotManager_.Get(); }

SnakeView* TutorialFakeServer::LocalSnake() const {
    if (gameController_ == nullptr || !gameControllerRef_) return nullptr;
    SnakeManager* snakes = gameController_->snakeManager();
    // Offline the local player is in slot 0.
    return snakes != nullptr ? snakes->GetSnake(client_ != nullptr ? client_->connectionId() : 0) : nullptr;
}

// The connection id doubles as the player id here; without a client, slot 0 counts as the local
// player.
bool TutorialFakeServer::IsLocalPlayer(int playerId) const {
    return playerId == (client_ != nullptr ? client_->connectionId() : 0);
}

// ---- what the script asks

void TutorialFakeServer::SpawnPlayer(float direction) {
    // The snake starts at the world origin. The angle is in degrees from the forward axis: 0 heads
    // along +z, 90 along +x.
    if (SnakeSpawner* spawner = snakeSpawner())
        spawner->CreatePlayerSnake(glm::vec3(0.0f), Turn(WORLD_FORWARD, direction));
}

// Looks for a valid place at a fixed distance from the snake's head, first straight ahead, then
// turned by one more SPAWN_ANGLE per try. With the head at (10, 0, 0) facing +z and a distance of
// 5, the first candidate is (10, 0, 5). Without a snake the search runs from the world origin
// along the forward axis.
void TutorialFakeServer::SpawnPowerUpNearPlayer(SnakeView* playerSnake, float distance,
                                                const PowerUpCritterDescription& powerUpCritterDescription) {
    PowerUpSpawner* powerUps = powerUpSpawner();
    if (powerUps == nullptr) return;
    glm::vec3 origin(0.0f);
    glm::vec3 base = WORLD_FORWARD;
    if (playerSnake != nullptr && playerSnake->model() != nullptr) {
        origin = playerSnake->model()->headPosition();
        base = playerSnake->model()->headDirection();
    }
    // Stays the world origin, not the head, when no try is accepted.
    glm::vec3 position(0.0f);
    for (int k = 0; k < SPAWN_TRIES; ++k) {
        const glm::vec3 candidate = origin + Turn(base, SPAWN_ANGLE * static_cast<float>(k)) * distance;
        if (powerUps->IsValidPosition(powerUpCritterDescription, candidate)) {
            position = candidate;
            break;
        }
    }
    powerUps->CreatePowerUp(position, powerUpCritterDescription.id);
}

void TutorialFakeServer::SpawnSnakeNearPlayer(float distance, float angle) {
    SnakeSpawner* spawner = snakeSpawner();
    if (spawner == nullptr) return;
    // In the tutorial a bot comes back through OnPlayerRemoved, which makes both its player and
    // its snake again. If the spawner's own respawn stayed on, two mechanisms would act on the
    // same id.
    spawner->respawnSnakeOnDead = false;
    // Without a local snake (dead or not spawned yet) the search starts at the world origin,
    // along the forward axis.
    glm::vec3 origin(0.0f);
    glm::vec3 base = WORLD_FORWARD;
    if (SnakeView* local = LocalSnake(); local != nullptr && local->model() != nullptr) {
        origin = local->model()->headPosition();
        base = local->model()->headDirection();
    }
    // Used only for the bounds check. Without a snake description it is 0, and both ends of the
    // tested body fall on the candidate itself.
    const float length = spawner->snakeDescription() != nullptr ? spawner->snakeDescription()->startLength : 0.0f;
    glm::vec3 position(0.0f);
    // Matters when every try fails: the bot then starts at the world origin, facing against this
    // direction.
    glm::vec3 direction = Turn(base, angle);
    for (int k = 0; k < SPAWN_TRIES; ++k) {
        const glm::vec3 tried = Turn(base, angle + SPAWN_ANGLE * static_cast<float>(k));
        const glm::vec3 candidate = origin + tried * distance;
        // The bot faces back along the line to the player, hence the minus sign. With the head at
        // the origin facing +z, distance 10 and angle 0, the candidate is (0, 0, 10) and the bot
        // heads along (0, 0, -1). The check must use the same reversed direction as the spawn
        // below, or it would test a different body.
        if (spawner->IsValidPosition(candidate, -tried, length)) {
            position = candidate;
            direction = tried;
            break;
        }
    }
    // The player comes before its snake, so the message that adds the player is queued ahead of
    // the snake that refers to its id. Making the player also renews the id's token, which cancels
    // a removal still pending from an earlier bot.
    spawner->CreateBotPlayer(NEAR_PLAYER_BOT_ID);
    spawner->CreateBotSnake(NEAR_PLAYER_BOT_ID, position, -direction);
}

void TutorialFakeServer::SpawnBots() {
    SnakeSpawner* spawner = snakeSpawner();
    if (spawner == nullptr) return;
    spawner->respawnSnakeOnDead = false;
    // Players first, then their snakes, for the same message order as with a single bot.
    spawner->CreateBotPlayers();
    spawner->CreateBotSnakes();
}

void TutorialFakeServer::EnableKillPellets() {
    if (PelletGenerator* pellets = pelletGenerator()) pellets->EnableKillPellets();
}

void TutorialFakeServer::EnableObstacles() {
    // Has an effect only after SetGameController, which creates the collision manager and switches
    // the obstacles off.
    if (CollisionManager* collisions = collisionManager()) collisions->obstaclesEnabled = true;
}

void TutorialFakeServer::StartPellets() {
    if (PelletGenerator* pellets = pelletGenerator()) pellets->CreateInitialPellets();
}

void TutorialFakeServer::RemovePlayer(int playerId) {
    // The user table is keyed by one byte, so the range is tested before the cast; otherwise 256
    // would turn into 0 and remove the player in slot 0.
    if (playerId < 0 || playerId > 255) return;
    auto found = users_.find(static_cast<std::uint8_t>(playerId));
    if (found == users_.end()) return;
    // Copied so that the name doesn't depend on the table entry, which OnPlayerRemoved erases.
    const std::string userId = found->second;
    RemovePlayer(userId);
}

// Only queues the request. The entry in users_ stays until the player manager reports the removal.
void TutorialFakeServer::RemovePlayer(const std::string& userId) {
    RemovePlayerReliableMessage message;
    message.userId = engine::FixedString64Bytes(userId);
    StampAndQueue(message);
}

// ---- the components' events

void TutorialFakeServer::OnPlayerCreated(const AddPlayerReliableMessage& message) {
    // A player made again under an id whose earlier player is still known replaces it: the
    // earlier one's pending removal or re-creation is cancelled, so it cannot remove or
    // double the new one (bot user ids are fixed per id).
    users_[message.playerId] = message.userId.ToString();
    // Each player made gets a fresh number. If the bot with id 5 holds token 7 and dies, its
    // delayed removal remembers 7; a new player under id 5 gets, say, 8, and the old removal finds
    // the mismatch and stops.
    playerTokens_[message.playerId] = nextToken_++;
    StampAndQueue(message);
}

// Both records are taken by value because the pellet count may be overwritten before sending,
// while the spawner raises them as const references. A playerStartPelletCount of 0 means the
// spawner's own count stands.
void TutorialFakeServer::OnSnakeCreated(AddSnakeReliableMessage addSnake, AddSegmentsReliableMessage addSegments) {
    SnakeManager* snakes = gameController_ != nullptr && gameControllerRef_ ? gameController_->snakeManager() : nullptr;
    if (playerStartPelletCount != 0 && snakes != nullptr && addSnake.playerId == snakes->localPlayerSnakeId())
        addSnake.pelletCount = playerStartPelletCount;
    // The snake is queued ahead of its segments, which belong to it.
    StampAndQueue(addSnake);
    StampAndQueue(addSegments);
}

void TutorialFakeServer::OnSnakeDestroyed(const RemoveSnakeReliableMessage& message) {
    StampAndQueue(message);
    // The local player stays in the match when its snake dies; only the other players go through
    // removal and re-creation.
    if (IsLocalPlayer(message.playerId)) return;
    // Leaves the player in place for the length of the death animation; without a snake
    // description the removal is due with no added delay.
    float delay = 0.0f;
    if (gameModeDescription_ != nullptr && gameModeDescription_->snake != nullptr)
        delay = gameModeDescription_->snake->deathAnimationDuration;
    StartCoroutine(RemovePlayerAfter(message.playerId, delay, playerTokens_[message.playerId]));
}

// The parameters are plain values because the routine outlives the call that started it. If the
// player has already gone after the wait, RemovePlayer finds no user for the id and queues
// nothing.
engine::Routine TutorialFakeServer::RemovePlayerAfter(int playerId, float delay, std::uint64_t token) {
    co_await engine::WaitSeconds{delay};
    if (playerTokens_[playerId] != token) co_return;
    RemovePlayer(playerId);
}

void TutorialFakeServer::OnPlayerRemoved(PlayerModel* player) {
    if (player == nullptr) return;
    // Only the id travels on into the delayed routine; the player model is not touched after this
    // event.
    const int id = player->playerId;
    users_.erase(player->playerId);
    if (!player->isBot) return;
    // Deferred so that the new player isn't created from inside the removal event itself.
    StartCoroutine(RecreateBotAtEndOfFrame(id, playerTokens_[id]));
}

engine::Routine TutorialFakeServer::RecreateBotAtEndOfFrame(int playerId, std::uint64_t token) {
    co_await engine::EndOfFrame{};
    // A step that made a player of this id in the meantime has brought it back already.
    if (playerTokens_[playerId] != token) co_return;
    // Fetched after the wait rather than before it, since the spawner may have been destroyed in
    // between.
    SnakeSpawner* spawner = snakeSpawner();
    if (spawner == nullptr) co_return;
    spawner->CreateBotPlayer(playerId);
    spawner->CreateBotSnake(playerId);
}

// ---- each frame

void TutorialFakeServer::Update() {
    // Once destroyed by the match, its client may be gone before the object is.
    if (paused || destroyed_) return;
    // Nothing is flushed while paused, so messages queued meanwhile pile up and leave together in
    // the first state message after the pause.
    SendStateMessage();
}

void TutorialFakeServer::SendStateMessage() {
    IncomingGameStateMessage message = incomingGameStateMessagePool_.BorrowObject();
    // Read once, so that serverTime and time describe the same instant.
    const float now = engine::Time::time();
    // Taken before the count below advances, so this message carries the current number and the
    // next one the number after it.
    message.rawSequence = rawSequence();
    message.serverTime = OfflineNumbers::Milliseconds(now);
    message.time = now;
    // The count restarts at a multiple of the modulo before it could overflow, so the raw
    // sequence runs on unbroken.
    sequence_ = sequence_ < SEQUENCE_LIMIT - 1 ? sequence_ + 1 : 0;
    reliableMessages_.FlushInto(message.reliableMessages);
    message.playerStateCollection = PlayerStateCollection(0);
    for (const CritterState& state : critterStates_) message.critterStates.Add(state);
    // Cleared once copied, so each critter state is sent in a single message.
    critterStates_.clear();
    if (client_ != nullptr) client_->ReceiveMessage(message);
    // Returned only after ReceiveMessage has finished with it; the message is moved from and must
    // not be used below this line.
    incomingGameStateMessagePool_.ReturnObject(std::move(message));
}

void TutorialFakeServer::OnDestroy() {
    // Set here as well because the object can go without Destroy having been called, as when
    // Create replaces a running server.
    destroyed_ = true;
    subscriptions_.clear();
    incomingGameStateMessagePool_.Dispose();
    // The registration is cleared only if it still names this server, so the end of an older one
    // can't unregister its successor.
    if (CurrentTutorialServer().Get() == this) CurrentTutorialServer().Reset();
}

}  // namespace brenmoor
