/*
 * Runs an offline match from lobby to teardown and turns simulation events into records for the
 * client. Maker creates the server and gives the match a hold that forwards to it. Initialize
 * starts the Lobby routine, while SetGameController builds the simulation on its own road and
 * starts it once the controller is ready. The handlers queue records and keep the local snake's
 * pellet sum and the end flag; Update empties the queue into one state message. A record and the
 * message that carries it must share a raw sequence, so the count moves on only while a message is
 * being built.
 */
#include "offline/server/OfflineFakeServer.h"

#include <algorithm>

#include "core/collections/IdPool.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/platform/SystemInfo.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "net/realtime/OfflineGameClient.h"
#include "offline/server/CritterLookup.h"
#include "offline/server/FakeServerTaskManager.h"
#include "offline/server/OfflineNumbers.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/models/PelletModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

bool OfflineFakeServer::startInSpectatorMode = false;
const LevelDescription* OfflineFakeServer::overrideNextLevelDescription = nullptr;
namespace {
// The slots of the local user's task board.
std::vector<std::shared_ptr<TaskSlot>> TaskBoardSlots(BrenmoorLocalUser* localUser) {
    // A missing user or board gives an empty list, so the match runs without tasks. The returned
    // list is a copy whose entries are still the board's own slots, shared by pointer.
    TaskBoardItem* board = localUser != nullptr ? localUser->taskBoardItem() : nullptr;
    return board != nullptr ? board->slots : std::vector<std::shared_ptr<TaskSlot>>{};
}
}  // namespace
std::vector<std::shared_ptr<TaskSlot>> (*OfflineFakeServer::taskSlotsOf)(BrenmoorLocalUser*) = &TaskBoardSlots;

namespace {

engine::WeakRef<OfflineFakeServer>& Current() {
    // Weak on purpose: the engine owns the server, so this must read as none once the object is
    // gone. A newer server replaces the older one here when it is initialized.
    static engine::WeakRef<OfflineFakeServer> current;
    return current;
}

// The match's hold on the server: the server lives on its own scene object, which the
// engine owns; the hold forwards while the object lives.
class OfflineFakeServerHold final : public IFakeServer {
public:
    // The server must not be null here. Its match id is copied, so matchId() still answers after
    // the server has gone.
    explicit OfflineFakeServerHold(OfflineFakeServer* server) : server_(server), matchId_(server->matchId()) {}
    ~OfflineFakeServerHold() override { Destroy(); }

    const std::string& matchId() const override { return matchId_; }
    const std::vector<TaskProgressRecord>& tasksProgress() const override {
        // The interface returns a reference but the server returns a value, so the result is kept
        // in a member. Its contents are replaced by the next call; a caller that needs them longer
        // must copy them.
        progress_ = server_ ? server_->tasksProgress() : std::vector<TaskProgressRecord>{};
        return progress_;
    }
    void ClearTasksProgress() override {
        if (server_) server_->ClearTasksProgress();
    }
    void SetGameController(GameController* controller) override {
        if (server_) server_->SetGameController(controller);
    }
    void Destroy() override {
        // Runs from the destructor too, so dropping the hold ends the server. The reset makes a
        // second call do nothing.
        if (server_) server_->Destroy();
        server_.Reset();
    }

private:
    engine::WeakRef<OfflineFakeServer> server_;
    std::string matchId_;
    mutable std::vector<TaskProgressRecord> progress_;
};

}  // namespace

OfflineFakeServer* OfflineFakeServer::current() { return Current().Get(); }

// Constructor and destructor are defined here because the header only forward-declares the task
// manager and the id pools, and their unique_ptr members need the complete types to delete them.
OfflineFakeServer::OfflineFakeServer() = default;
OfflineFakeServer::~OfflineFakeServer() = default;

OfflineFakeServer* OfflineFakeServer::Create(OfflineGameClient* client, BrenmoorLocalUser* localUser,
                                             const GameModeDescription* gameModeDescription,
                                             const LevelDescription* levelDescription, bool simulateMatchmaking) {
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    auto* server = object->AddComponent<OfflineFakeServer>();
    // The override is applied here and not in Initialize, so a direct call to Initialize keeps the
    // level it is given.
    if (overrideNextLevelDescription != nullptr) levelDescription = overrideNextLevelDescription;
    server->Initialize(client, localUser, gameModeDescription, levelDescription, simulateMatchmaking);
    return server;
}

FakeServerMaker OfflineFakeServer::Maker() {
    return [](const FakeServerContext& context) -> std::unique_ptr<IFakeServer> {
        // The cast also yields null for a null client. Returning null declines the match: this
        // server works only with the offline client and needs a mode description.
        auto* client = dynamic_cast<OfflineGameClient*>(context.client);
        if (client == nullptr || context.gameModeDescription == nullptr) return nullptr;
        // The tutorial has a server of its own.
        if (context.gameModeDescription->gameMode == GameMode::Tutorial) return nullptr;
        // The context's online flag becomes simulateMatchmaking, so the matchmaking wait is added
        // only when that flag is set.
        OfflineFakeServer* server =
            Create(client, context.localUser, context.gameModeDescription, context.levelDescription, context.online);
        return std::make_unique<OfflineFakeServerHold>(server);
    };
}

void OfflineFakeServer::Initialize(OfflineGameClient* client, BrenmoorLocalUser* localUser,
                                   const GameModeDescription* gameModeDescription,
                                   const LevelDescription* levelDescription, bool simulateMatchmaking) {
    client_ = client;
    localUser_ = localUser;
    gameModeDescription_ = gameModeDescription;
    levelDescription_ = levelDescription;
    // The slots are read once, here; changing taskSlotsOf later does not affect this server. A
    // null function gives no slots.
    taskManager_ = std::make_unique<FakeServerTaskManager>(
        taskSlotsOf != nullptr ? taskSlotsOf(localUser) : std::vector<std::shared_ptr<TaskSlot>>{});
    matchId_ = "Offline_" + engine::SystemInfo::NewGuidText();
    Current() = this;
    StartCoroutine(Lobby(simulateMatchmaking));
}

engine::Routine OfflineFakeServer::Lobby(bool simulateMatchmaking) {
    // Puts the join off to a later frame, after Initialize has returned to its caller.
    co_await engine::NextFrame{};
    // The end time is kept in seconds for later use and sent in milliseconds. Starting at 12 s
    // with a matchmaking duration of 5 s, it is 17 s and the join carries 17000.
    matchmakingEndTime_ = engine::Time::time();
    if (simulateMatchmaking && gameModeDescription_ != nullptr)
        matchmakingEndTime_ += gameModeDescription_->matchmakingDuration;
    JoinGameReliableMessage join;
    join.matchId = engine::FixedString64Bytes(matchId_);
    join.matchmakingEndTime = OfflineNumbers::Milliseconds(matchmakingEndTime_);
    join.moveBufferDelay = 0;
    StampAndQueue(join);

    // Always a wait, so without simulated matchmaking the countdown goes out one frame later.
    co_await engine::WaitSeconds{matchmakingEndTime_ - engine::Time::time()};

    StartCountdownReliableMessage countdown;
    // A countdown longer than the 16-bit field holds is sent as the longest it can say.
    countdown.countdownDuration = OfflineNumbers::ToUInt16(
        static_cast<double>(gameModeDescription_ != nullptr ? gameModeDescription_->countdownDuration : 10.0f) *
        1000.0);
    // The field is one byte, so only the low eight bits of the id are sent: id 300 goes out as 44.
    // Without a level it is 0.
    countdown.levelDescriptionId =
        static_cast<std::uint8_t>(levelDescription_ != nullptr ? (levelDescription_->id & 0xFF) : 0);
    StampAndQueue(countdown);
}

std::vector<TaskProgressRecord> OfflineFakeServer::tasksProgress() const {
    return taskManager_ ? taskManager_->tasksProgress() : std::vector<TaskProgressRecord>{};
}

void OfflineFakeServer::ClearTasksProgress() {
    if (taskManager_) taskManager_->ClearTasksProgress();
}

void OfflineFakeServer::SetGameController(GameController* gameController) {
    // Only the first non-null controller is taken; later calls are ignored, so the simulation is
    // built once.
    if (gameController == nullptr || gameController_ != nullptr) return;
    gameController_ = gameController;
    // The raw pointer is for calls, the weak reference tells whether the controller still lives.
    // Code that runs later checks the reference before it uses the pointer.
    gameControllerRef_ = static_cast<engine::Component*>(gameController);
    BuildSimulation();
    // A controller that is already ready starts the game directly, since waiting for an event that
    // has already been raised could leave the match unstarted.
    if (gameController->ready()) {
        StartGame();
        return;
    }
    controllerReady_ = gameController->ReadyEvent.Subscribe([this](GameController*) {
        controllerReady_.Unsubscribe();
        StartGame();
    });
}

void OfflineFakeServer::Destroy() {
    if (destroyed_) return;
    // Set before the object is destroyed, so a call that comes back here during the teardown
    // returns at once.
    destroyed_ = true;
    // The match frees its client and controller right after this: the server and the
    // simulation on its object go now, while both still exist, rather than at the end of the
    // frame, when they would run one more update without them. Safe from inside the server's
    // own send too: memory is kept until the frame ends.
    engine::DestroyImmediate(&gameObject());
}

bool OfflineFakeServer::IsDeathMatch() const {
    return gameModeDescription_ != nullptr && gameModeDescription_->gameMode == GameMode::DeathMatch;
}

bool OfflineFakeServer::IsLocalSnake(int playerId) const {
    // A player's id is compared with the client's connection id, so without a client no snake
    // counts as local.
    return client_ != nullptr && playerId == client_->connectionId();
}

std::uint8_t OfflineFakeServer::GetLocalPlayerRank() const {
    // Rank 0 stands until there is a live controller with a snake manager, which covers the lobby.
    if (gameController_ == nullptr || !gameControllerRef_) return 0;
    SnakeManager* snakeManager = gameController_->snakeManager();
    if (snakeManager == nullptr) return 0;
    // Read in place, slot by slot: this runs every frame.
    SnakeView* local = snakeManager->localPlayerSnake();
    // With no local snake to compare, the player is placed behind every snake present: five snakes
    // give rank 6. The result is held at 255 to fit the byte.
    if (local == nullptr || local->model() == nullptr) {
        std::size_t snakes = 0;
        for (int id = 0; id < SnakeManager::MAX_SLOTS_COUNT; ++id)
            if (snakeManager->GetSnake(id) != nullptr) ++snakes;
        return static_cast<std::uint8_t>(std::min<std::size_t>(snakes + 1, 255));
    }
    const float pellets = local->model()->pelletCount();
    std::size_t ahead = 0;
    for (int id = 0; id < SnakeManager::MAX_SLOTS_COUNT; ++id) {
        SnakeView* snake = snakeManager->GetSnake(id);
        if (snake == local || snake == nullptr || snake->model() == nullptr) continue;
        // Only strictly larger snakes count, so equal ones share a rank. With 120 pellets against
        // 200, 120 and 80, one snake is ahead and the rank is 2.
        if (snake->model()->pelletCount() > pellets) ++ahead;
    }
    return static_cast<std::uint8_t>(std::min<std::size_t>(ahead + 1, 255));
}

void OfflineFakeServer::Update() {
    // Tasks are updated before the message goes out. Both steps also run before the game starts,
    // which is how the join and countdown reach the client.
    if (taskManager_) taskManager_->Update();
    SendStateMessage();
}

void OfflineFakeServer::SendStateMessage() {
    IncomingGameStateMessage message = incomingGameStateMessagePool_.BorrowObject();
    const float now = engine::Time::time();
    message.rawSequence = rawSequence();
    message.serverTime = OfflineNumbers::Milliseconds(now);
    message.time = now;
    // Moves on after the message took its number and before the client receives it. With sequence_
    // at 7, the waiting records and this message carry 7; a record queued while the client handles
    // the message gets 8 and travels next frame. Raw numbers wrap from 65534 to 0.
    ++sequence_;
    reliableMessages_.FlushInto(message.reliableMessages);
    // The rank alone, no snake states: set in place rather than over a new collection.
    message.playerStateCollection.playerRank = GetLocalPlayerRank();
    message.playerStateCollection.playerStates.Clear();
    message.playerStateCollection.playerScoreStates.Clear();
    for (const CritterState& state : critterStates_) message.critterStates.Add(state);
    critterStates_.clear();
    if (client_ != nullptr) client_->ReceiveMessage(message);
    incomingGameStateMessagePool_.ReturnObject(std::move(message));
}

// ---- handlers

void OfflineFakeServer::OnPlayerCreated(const AddPlayerReliableMessage& message) { StampAndQueue(message); }

void OfflineFakeServer::OnSnakeCreated(const AddSnakeReliableMessage& addSnake,
                                       const AddSegmentsReliableMessage& addSegments) {
    // The snake's record is queued ahead of its segments; keep that order, as the segments belong
    // to the snake just added.
    StampAndQueue(addSnake);
    StampAndQueue(addSegments);
    // Outside DeathMatch the sum starts afresh with each local snake. In DeathMatch it runs on
    // through new snakes.
    if (!IsDeathMatch() && IsLocalSnake(addSnake.playerId)) localSnakePelletCountCumulative_ = 0;
}

void OfflineFakeServer::OnSnakeDestroyed(const RemoveSnakeReliableMessage& message) {
    StampAndQueue(message);
    if (!IsDeathMatch() && IsLocalSnake(message.playerId)) {
        // Only EndlessMode ends with the local snake's death. Other modes except DeathMatch still
        // send the scores here but leave the end flag alone.
        if (gameModeDescription_ != nullptr && gameModeDescription_->gameMode == GameMode::EndlessMode)
            matchEnded_ = true;
        RegisterScoresReliableMessage scores;
        // The sum is signed and the field is not: without the floor at 0, a sum of -3 would be
        // sent as 4294967293.
        scores.pelletCountCumulative = static_cast<std::uint32_t>(std::max(localSnakePelletCountCumulative_, 0));
        StampAndQueue(scores);
    }
}

void OfflineFakeServer::OnRegularPelletCreated(const AddRegularPelletReliableMessage& message) {
    StampAndQueue(message);
}
void OfflineFakeServer::OnSpeedPelletCreated(const AddSpeedPelletReliableMessage& message) { StampAndQueue(message); }
void OfflineFakeServer::OnDeathPelletCreated(const AddDeathPelletReliableMessage& message) { StampAndQueue(message); }

void OfflineFakeServer::OnPelletEaten(const RemoveEntityReliableMessage& message, const PelletModel* pellet) {
    StampAndQueue(message);
    // The removal is queued for every player, but only the local snake's pellets are added up. The
    // cast is made per pellet, so gains of 1.5 and 1.5 would add 2, not 3.
    if (pellet != nullptr && IsLocalSnake(message.playerId))
        localSnakePelletCountCumulative_ += static_cast<std::int32_t>(pellet->description().pelletCountGain);
}

void OfflineFakeServer::OnCritterCreated(const AddCritterReliableMessage& message) { StampAndQueue(message); }

void OfflineFakeServer::OnCritterRemoved(const RemoveCritterReliableMessage& message) {
    if (IsLocalSnake(message.playerId) && gameController_ != nullptr && gameControllerRef_ &&
        gameController_->snakeManager() != nullptr && gameModeDescription_ != nullptr) {
        SnakeView* snake = gameController_->snakeManager()->GetSnake(message.playerId);
        // The critter's gain counts only if the local snake holds a power-up model when this event
        // arrives. If this or the lookup by description id finds nothing, the sum stays as it is
        // and the removal is still queued.
        if (snake != nullptr && snake->model() != nullptr && snake->model()->powerUpModel != nullptr) {
            const PowerUpCritterDescription* critter = CritterLookup::Find(message.descriptionId, gameModeDescription_);
            if (critter != nullptr && critter->powerUpDescription != nullptr)
                localSnakePelletCountCumulative_ +=
                    static_cast<std::int32_t>(critter->powerUpDescription->pelletCountGain);
        }
    }
    StampAndQueue(message);
}

void OfflineFakeServer::OnFireBallCreated(const AddFireballReliableMessage& message) { StampAndQueue(message); }
void OfflineFakeServer::OnFireBallDestroyed(const RemoveFireballReliableMessage& message) { StampAndQueue(message); }
void OfflineFakeServer::OnKillCoinCreated(const AddKillCoinReliableMessage& message) { StampAndQueue(message); }
void OfflineFakeServer::OnKillCoinDestroyed(const RemoveKillCoinReliableMessage& message) { StampAndQueue(message); }
void OfflineFakeServer::OnNextSafeAreaModified(const RoyaleFutureSafeAreaReliableMessage& message) {
    StampAndQueue(message);
}

void OfflineFakeServer::OnEndDeathMatch(const EndDeathmatchGameReliableMessage& message) {
    StampAndQueue(message);
    // The scores follow the end record and are left at their defaults; the pellet sum is not sent
    // here. The end flag does not stop Update, so both records still go out with the next state
    // message.
    StampAndQueue(RegisterScoresReliableMessage{});
    matchEnded_ = true;
}

void OfflineFakeServer::OnEndRoyaleGame(const EndRoyaleGameReliableMessage& message) {
    StampAndQueue(message);
    StampAndQueue(RegisterScoresReliableMessage{});
    matchEnded_ = true;
}

void OfflineFakeServer::OnDestroy() {
    // Runs inside Destroy through DestroyImmediate. Dropping the subscriptions keeps later
    // simulation events from calling handlers on a server that is going away.
    if (taskManager_) taskManager_->Destroy();
    controllerReady_.Unsubscribe();
    subscriptions_.clear();
    incomingGameStateMessagePool_.Dispose();
}

}  // namespace brenmoor
