/*
 * Keeps the match's snakes in a fixed array of slots indexed by player id and drives them from
 * server messages and from the frame. Each message passes through OnMessage, which handles
 * removals, creations and segments before it hands the states to one job per snake; Update
 * simulates the other snakes in jobs and the local one directly, then sends moves, and LateUpdate
 * works out visibility and runs the views' late jobs. Models and views belong to the player, not
 * the slot, so a respawn reuses them. Reliable messages are registered by order or sequence, which
 * decides whether a late one still counts. Initialize has to run before the rest, and OnDestroy
 * undoes its subscriptions.
 */
#include "match/controller/SnakeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/app/ThreadDispatcher.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/SnakeDescription.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemComponents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/Game.h"
#include "match/PlayerManager.h"
#include "match/controller/GameController.h"
#include "net/protocol/NetworkUtils.h"
#include "net/realtime/IGameClient.h"
#include "net/realtime/NetworkTime.h"
#include "presentation/preload/GamePreloader.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/controls/IActionControls.h"
#include "simulation/grids/CameraGridQuery.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/level/GroundMapBuffers.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/powerups/PowerUpModel.h"
#include "ui/haptics/HapticFeedbackManager.h"

namespace brenmoor {

SnakeManager* SnakeManager::instance = nullptr;

namespace {

// Server milliseconds of a time in seconds since the origin: nearest, halves to even,
// wrapping like the wire's unsigned stamp.
std::uint32_t ServerMilliseconds(std::uint32_t origin, float seconds) {
    // Under the default rounding mode 2.5 ms becomes 2 and 3.5 ms becomes 4. The final addition
    // wraps: origin 4294967000 plus 0.5 s is 4294967500, which comes out as 204.
    const double ms = std::nearbyint(static_cast<double>(seconds) * 1000.0);
    // Written as a negated test so that NaN, which fails every comparison, takes this exit along
    // with negative times.
    if (!(ms >= 0.0)) return origin;
    // Casting a double beyond the 32-bit range is undefined, so huge or infinite times are cut to
    // 4294967295 first.
    const double clamped = std::min(ms, static_cast<double>(std::numeric_limits<std::uint32_t>::max()));
    return origin + static_cast<std::uint32_t>(clamped);
}

LifecycleEvent Lifecycle(LifecycleEventType type) {
    LifecycleEvent event;
    event.eventType = type;
    return event;
}

// The raw sequence is compared too, so the same creation carried under another sequence counts as
// a different message and is held separately.
bool SameAddSnake(const AddSnakeReliableMessage& a, const AddSnakeReliableMessage& b) {
    return a.rawSequence == b.rawSequence && a.playerId == b.playerId && a.pelletCount == b.pelletCount &&
           a.killStreak == b.killStreak && a.hatchTime == b.hatchTime && a.userId == b.userId && a.order == b.order;
}

// The cheap scalar fields are compared first; the position lists are fetched only when all of
// those agree.
bool SameAddSegments(const AddSegmentsReliableMessage& a, const AddSegmentsReliableMessage& b) {
    if (a.rawSequence != b.rawSequence || a.playerId != b.playerId || a.headDistance != b.headDistance ||
        a.length != b.length)
        return false;
    return a.GetPositions() == b.GetPositions();
}

}  // namespace

bool SnakeManager::ViewClient::isPaused() const { return client != nullptr && client->isPaused(); }

SnakeManager::SnakeManager() {
    // Binding only prepares the callback; messages start to arrive when Initialize adds it to the
    // client.
    messageListener_ = Callback<IncomingGameStateMessage&>::Bind(this, &SnakeManager::OnMessage);
}

SnakeManager::~SnakeManager() {
    // A manager initialized later may have taken over the pointer, and destroying this one must
    // not clear that.
    if (instance == this) instance = nullptr;
}

// The pointers passed in are kept but not owned. The snake description, level and network time
// have to be present before the first snake is made, because CreateSnake dereferences them.
void SnakeManager::Initialize(const SnakeDescription* snakeDescription_, IGameClient* localClient, LevelModel* level_,
                              engine::Camera* playerCamera, HapticFeedbackManager* hapticFeedbackManager,
                              const GroundMapBuffers* groundMapBuffers, Grid2DMaxRadiusReference* gridReference,
                              float serverMoveDelay, Grid2DLines* obstaclesGrid, NetworkTime* networkTime,
                              PlayerManager* playerManager, GameController* gameController,
                              GamePreloader* gamePreloader) {
    instance = this;
    snakeDescription = snakeDescription_;
    localClient_ = localClient;
    level = level_;
    playerCamera_ = playerCamera;
    hapticFeedbackManager_ = hapticFeedbackManager;
    groundMaps_ = groundMapBuffers != nullptr ? GroundMaps(*groundMapBuffers) : GroundMaps();
    gridReference_ = gridReference;
    serverMoveDelay_ = serverMoveDelay;
    obstaclesGrid_ = obstaclesGrid;
    networkTime_ = networkTime;
    playerManager_ = playerManager;
    gameController_ = gameController;
    gamePreloader_ = gamePreloader;
    cachedTransform_ = &transform();
    viewClient_.client = localClient;
    // The combat texts float beside the snakes, under the manager's parent.
    scrollingCombatTextPool_ = std::make_unique<ScrollingCombatTextPool>(
        transform().parent() != nullptr ? transform().parent() : &transform());
    scrollingCombatTextPool_->Prefill(SCROLLING_COMBAT_TEXT_PREFILL_COUNT);
    // A query that was set beforehand wins; the controller's is only the fallback.
    if (cameraGridQuery == nullptr && gameController != nullptr) cameraGridQuery = gameController->cameraGridQuery();

    queueSnakeApplyServerStateJobs_.reserve(MAX_SLOTS_COUNT);
    snakeLateUpdateJobs_.reserve(MAX_SLOTS_COUNT);
    // One more than a message carries, because MoveTick inserts the new move before it drops the
    // oldest.
    playerMoves_.reserve(UPDATE_MESSAGE_PLAYER_MOVE_MAX_COUNT + 1);

    if (playerManager_ != nullptr) {
        playerUpdated_ = playerManager_->PlayerUpdatedEvent.Subscribe([this](PlayerModel* p) { OnPlayerUpdated(p); });
        playerRemoved_ = playerManager_->PlayerRemovedEvent.Subscribe([this](PlayerModel* p) { OnPlayerRemoved(p); });
    }
    // The two flags record what was really added, so that OnMessage and OnDestroy take off only
    // listeners that are there.
    if (localClient_ != nullptr) {
        localClient_->AddMessageListener(messageListener_);
        listening_ = true;
        pauseListener_ = localClient_->AddPauseListener([this](bool paused) { OnPause(paused); });
        pauseListening_ = true;
    }
    KeepFlagPictures();
    engine::Log::WriteFormat(engine::LogLevel::Info, {}, "[{0}.{1}] snake_id={2}", "SnakeManager", "Initialize",
                             snakeDescription != nullptr ? snakeDescription->id : 0);
}

void SnakeManager::KeepFlagPictures() {
    // Cleared first, so that the early return without a database leaves no earlier pictures held.
    flagPictures_ = {};
    if (!DescriptionDatabase::HasInstance()) return;
    std::vector<std::string> addresses;
    for (const FlagDescription& flag : DescriptionDatabase::instance().FindDescriptions<FlagDescription>()) {
        const auto* icon = flag.FindComponentDescription<SpriteIconComponentDescription>();
        if (icon == nullptr || icon->spriteReference.empty()) continue;
        // Several flags may share one icon; its address goes into the list once.
        if (std::find(addresses.begin(), addresses.end(), icon->spriteReference) == addresses.end())
            addresses.push_back(icon->spriteReference);
    }
    // Their files are resolved among the next frame's loads and decoded among the loads of the
    // frame after, none in the frame that builds the match's scene; the badges, made once the
    // players arrive, share the loads and the decoded pictures.
    flagPictures_ = ImageExtensions::KeepPicturesFromNextFrame(std::move(addresses));
}

// ---------------------------------------------------------------- queries

SnakeView* SnakeManager::GetSnake(int id) const { return IsSlot(id) ? snakes_[static_cast<std::size_t>(id)] : nullptr; }

// Empty slots are left out, so an index into the result is not a player id.
std::vector<SnakeView*> SnakeManager::GetSnakes() const {
    std::vector<SnakeView*> result;
    for (SnakeView* view : snakes_)
        if (view != nullptr) result.push_back(view);
    return result;
}

int SnakeManager::GetBotCount() const {
    int count = 0;
    for (SnakeView* view : snakes_)
        if (view != nullptr && view->model()->playerModel != nullptr && view->model()->playerModel->isBot) ++count;
    return count;
}

// A snake without a player model counts as another player here, while GetBotCount passes over it;
// bots and the local snake are left out.
int SnakeManager::GetOtherPlayerCount() const {
    int count = 0;
    const int local = localPlayerSnakeId();
    for (SnakeView* view : snakes_) {
        if (view == nullptr) continue;
        const PlayerModel* player = view->model()->playerModel;
        if ((player == nullptr || !player->isBot) && view->model()->id() != local) ++count;
    }
    return count;
}

// Without a client the id is -1, which localPlayerSnake turns into no snake.
int SnakeManager::localPlayerSnakeId() const { return localClient_ != nullptr ? localClient_->connectionId() : -1; }

SnakeView* SnakeManager::localPlayerSnake() const {
    const int id = localPlayerSnakeId();
    return id == -1 ? nullptr : GetSnake(id);
}

bool SnakeManager::isGameEnded() const {
    // The comparison is strict, so the frame that calls EndGame still finishes its work: ended in
    // frame 100, the game reads as ended from frame 101 on, and Update and LateUpdate then return
    // at once.
    return gameEndFrameCount_.has_value() && *gameEndFrameCount_ < engine::Time::frameCount();
}

SnakeModel* SnakeManager::FindSnakeModel(std::int32_t playerId) const {
    SnakeView* view = GetSnake(playerId);
    return view != nullptr ? view->model() : nullptr;
}

bool SnakeManager::IsReallyOnline() const {
    // A running game's answer takes precedence; the flag is used only when there is no controller
    // or no game.
    if (gameController_ != nullptr && gameController_->game() != nullptr)
        return gameController_->game()->IsReallyOnline();
    return reallyOnlineWithoutGame;
}

// Looks the snake up by player and not by slot, so it also finds the view of a dying snake that
// has already left its slot.
SnakeView* SnakeManager::GetPlayerSnake(PlayerModel* player) const {
    auto it = playerSnakes_.find(player);
    return it == playerSnakes_.end() ? nullptr : it->second.view.Get();
}

void SnakeManager::EndGame() {
    gameEndFrameCount_ = engine::Time::frameCount();
    for (SnakeView* view : snakes_)
        if (view != nullptr) view->EndGame();
}

// ---------------------------------------------------------------- state messages

void SnakeManager::OnMessage(IncomingGameStateMessage& message) {
    if (localClient_ == nullptr) return;
    // Held messages go first, since their player or snake may have turned up since the last
    // message. After that the order matters: removals free slots before creations fill them, and
    // segments need the snake that a creation in the same message may just have made.
    RetryDeferredMessages();
    localClient_->ProcessMessages<RemoveSnakeReliableMessage>(
        message, [this](const RemoveSnakeReliableMessage& m) { OnRemoveSnake(m); });
    localClient_->ProcessMessages<AddSnakeReliableMessage>(message,
                                                           [this](const AddSnakeReliableMessage& m) { OnAddSnake(m); });
    localClient_->ProcessMessages<AddSegmentsReliableMessage>(
        message, [this](const AddSegmentsReliableMessage& m) { OnAddSegments(m); });
    // Grid changes caused by the removals, creations and segments above are applied before the
    // state jobs are scheduled.
    ProcessAllGridModifications();
    UpdateAreaOfInterest(message);
    for (const PlayerScoreState& score : message.playerStateCollection.playerScoreStates) {
        SnakeView* view = GetSnake(score.playerId);
        if (view != nullptr) view->model()->ApplyServerScoreState(score.pelletCount);
    }
    ApplyServerStates(message);
    const int sequence = localClient_->GetSequence(message.rawSequence);
    // A message that arrives late never lowers this mark. Its scores and states have been applied
    // above all the same; only UpdateAreaOfInterest ignores it.
    if (sequence > lastMessageReceivedSequence_) lastMessageReceivedSequence_ = sequence;
    // A disabled manager still applies the current message in full and then stops listening.
    // Clearing the flag keeps OnDestroy from removing the listener a second time.
    if (!enabled() && listening_) {
        localClient_->RemoveMessageListener(messageListener_);
        listening_ = false;
    }
}

void SnakeManager::RetryDeferredMessages() {
    // Walking from the back lets an entry be erased without shifting the ones still to be visited.
    for (int i = static_cast<int>(snakesWithoutPlayer_.size()) - 1; i >= 0; --i) {
        // Taken as a copy, because the entry is erased from the list before CreateSnake reads the
        // message.
        const DeferredAddSnake entry = snakesWithoutPlayer_[static_cast<std::size_t>(i)];
        if (CanProcess(entry.message)) {
            snakesWithoutPlayer_.erase(snakesWithoutPlayer_.begin() + i);
            CreateSnake(entry.message, playerManager_->GetPlayerByPlayerId(entry.message.playerId));
        } else if (CanDiscard(entry.message)) {
            snakesWithoutPlayer_.erase(snakesWithoutPlayer_.begin() + i);
        }
    }
    // Runs after the creations, so segments held for a snake that was made just above are applied
    // in the same pass.
    for (int i = static_cast<int>(addSegmentMessagesWithoutSnake_.size()) - 1; i >= 0; --i) {
        const DeferredAddSegments entry = addSegmentMessagesWithoutSnake_[static_cast<std::size_t>(i)];
        if (GetSnake(entry.message.playerId) != nullptr) {
            addSegmentMessagesWithoutSnake_.erase(addSegmentMessagesWithoutSnake_.begin() + i);
            ApplySegments(entry.message);
        }
    }
}

// A true result also vouches for the player manager, the slot and the player, which is why callers
// hand the result of GetPlayerByPlayerId straight to CreateSnake.
bool SnakeManager::CanProcess(const AddSnakeReliableMessage& message) const {
    if (playerManager_ == nullptr || !IsSlot(message.playerId)) return false;
    const PlayerModel* player = playerManager_->GetPlayerByPlayerId(message.playerId);
    // The whole user id decides: two users whose ids only hash alike are not the same owner.
    return player != nullptr && player->active && player->nativeUserId == message.userId;
}

bool SnakeManager::CanDiscard(const AddSnakeReliableMessage& message) {
    const auto last =
        snakeLifecycleEventCollection_.GetLastEvent(message.playerId, Lifecycle(LifecycleEventType::Creation));
    // A creation is obsolete only when a strictly newer one is known: with 7 as the last sequence,
    // order 5 is dropped while 7 and 8 are kept. Widening both sides to 64 bits keeps a signed and
    // unsigned mix from upsetting the comparison.
    if (static_cast<std::int64_t>(last.sequence) <= static_cast<std::int64_t>(message.order)) return false;
    return true;
}

void SnakeManager::OnAddSnake(const AddSnakeReliableMessage& message) {
    if (!IsSlot(message.playerId)) {
        engine::Log::Warning(
            engine::Log::Format("[SnakeManager.OnAddSnake] player id {0} has no slot", message.playerId));
        return;
    }
    // There are three outcomes: the snake is made now, the message is dropped because a newer
    // creation is known, or it is held until its player is known and active.
    if (CanProcess(message)) {
        CreateSnake(message, playerManager_->GetPlayerByPlayerId(message.playerId));
        return;
    }
    if (CanDiscard(message)) return;
    // The message announces a new snake for this slot, so the one standing there goes at once,
    // even though its successor cannot be made yet.
    if (GetSnake(message.playerId) != nullptr)
        RemoveSnakeFromSlot(message.playerId, false, SkinDeathEffect(message.playerId));
    // An identical message already waiting is not added again.
    for (const DeferredAddSnake& entry : snakesWithoutPlayer_)
        if (SameAddSnake(entry.message, message)) return;
    snakesWithoutPlayer_.push_back({message});
}

void SnakeManager::CreateSnake(const AddSnakeReliableMessage& message, PlayerModel* player) {
    const std::uint8_t id = message.playerId;
    bool isLast = false;
    // Nothing is built when the event is refused, or when it is registered but is not the last one
    // for this id, as when the snake's later removal was handled first. Removals register in the
    // same collection by the same kind of order, which makes the two comparable.
    if (!snakeLifecycleEventCollection_.TryRegisterEvent(id, static_cast<int>(message.order),
                                                         Lifecycle(LifecycleEventType::Creation), isLast) ||
        !isLast)
        return;
    if (GetSnake(id) != nullptr) RemoveSnakeFromSlot(id, false, SkinDeathEffect(id));

    float pelletCount = static_cast<float>(message.pelletCount);
    // The custom setting can only raise the count: with a setting of 50, a message count of 10
    // becomes 50 and a count of 80 stays 80.
    if (player->customSnakeSettings.has_value())
        pelletCount = std::max(pelletCount, static_cast<float>(player->customSnakeSettings->initialPelletCount));
    const std::uint32_t origin = networkTime_ != nullptr ? networkTime_->serverTimeOrigin() : 0u;
    // Turned into seconds since the origin: hatch time 5000 with origin 3500 gives 1.5. A hatch
    // time at or before the origin gives 0, where the unsigned subtraction could wrap to a huge
    // value.
    const float hatchTime =
        message.hatchTime > origin ? static_cast<float>(message.hatchTime - origin) / 1000.0f : 0.0f;

    // Creates an empty entry for a player seen for the first time. For a returning player the
    // model is reset in place, so its address stays valid for the view that was built on it.
    PlayerSnake& entry = playerSnakes_[player];
    if (entry.model) {
        entry.model->Reset();
        entry.model->Initialize(id, pelletCount, message.killStreak, hatchTime);
    } else {
        entry.model =
            std::make_unique<SnakeModel>(*snakeDescription, id, player, *level, message.killStreak, *networkTime_,
                                         groundMaps_, pelletCount, hatchTime, obstaclesGrid_, gridReference_);
    }
    SnakeModel* model = entry.model.get();
    model->killCount = message.killStreak;
    // Offline no state reaches a snake steered on this device (ApplyServerStates passes them
    // by), so nothing will replay its recorded input.
    model->SetInputReplayed(IsReallyOnline());

    const bool isLocal = id == localPlayerSnakeId();
    // The task gets a pointer to a shared time record, so ApplyServerStates writes the time once
    // for all of them. The local snake has its own record, which runs behind by the server's move
    // delay.
    auto applyTask = std::make_shared<SnakeApplyServerStateTask>(model, isLocal ? &localTimeInfo_ : &timeInfo_);
    snakeApplyServerStateTasks_[id] = applyTask;
    snakeApplyServerStateJobs_[id] = ManagedJob(applyTask);
    if (isLocal) {
        localSnakeApplyServerStateTask_ = applyTask;
    } else {
        // Only the other snakes get an update job; Update steps the local one itself. Tasks and
        // jobs are parallel lists in which one index means the same snake, and RemoveSnakeFromSlot
        // relies on that.
        auto updateTask = std::make_shared<SnakeUpdateTask>(model, !IsReallyOnline(), &timeInfo_);
        snakeUpdateTasks_.push_back(updateTask);
        snakeUpdateJobs_.emplace_back(updateTask);
    }

    SnakeView* view = entry.view.Get();
    if (view == nullptr) {
        view = CreateView(*model);
        entry.view = view;
    } else {
        // The model was set up again above, so the reused view initializes against the new life's
        // values.
        view->Reset();
        view->Initialize();
    }
    // The slot is filled before the events are raised, so a listener that calls GetSnake already
    // finds the new snake.
    snakes_[id] = view;
    SnakePreCreationEvent(view);
    SnakeCreatedEvent(view);
    SnakeViewCreatedEvent(view);
}

SnakeView* SnakeManager::CreateView(SnakeModel& model) {
    ISnakeView* made =
        model.CreateView(cachedTransform_, playerCamera_, localClient_, scrollingCombatTextPool_.get(), gamePreloader_);
    // A null result and a view of another type both fail the cast and fall through to the bare
    // view.
    if (auto* view = dynamic_cast<SnakeView*>(made)) return view;
    // No skin to clone (no factory, or the skin failed): a bare view keeps the slot usable.
    engine::GameObject* object = engine::GameObject::Create("Snake", cachedTransform_);
    auto* view = object->AddComponent<SnakeView>();
    view->SetModel(model, playerCamera_, &viewClient_, nullptr, SnakeViewSkin{}, scrollingCombatTextPool_.get());
    return view;
}

void SnakeManager::OnAddSegments(const AddSegmentsReliableMessage& message) {
    if (!IsSlot(message.playerId)) {
        engine::Log::Warning(
            engine::Log::Format("[SnakeManager.OnAddSegments] player id {0} has no slot", message.playerId));
        return;
    }
    // Segments can arrive before their snake exists. They then wait, without duplicates, until
    // RetryDeferredMessages finds the slot filled.
    if (GetSnake(message.playerId) != nullptr) {
        ApplySegments(message);
        return;
    }
    for (const DeferredAddSegments& entry : addSegmentMessagesWithoutSnake_)
        if (SameAddSegments(entry.message, message)) return;
    addSegmentMessagesWithoutSnake_.push_back({message});
}

void SnakeManager::ApplySegments(const AddSegmentsReliableMessage& message) {
    SnakeView* view = GetSnake(message.playerId);
    if (view == nullptr) return;
    SnakeSegmentsEvent event;
    event.headDistance = message.headDistance;
    bool isLast = false;
    // Only a refused registration stops the segments; isLast is not consulted here, unlike in
    // CreateSnake.
    if (!snakeSegmentsEventCollection_.TryRegisterEvent(message.playerId,
                                                        localClient_->GetSequence(message.rawSequence), event, isLast))
        return;
    std::vector<glm::vec3> positions;
    positions.reserve(static_cast<std::size_t>(message.positions.Length()));
    for (const Point& point : message.positions) positions.push_back(level->GetGlobalPosition(point));
    // Both lengths travel scaled to the description's maxLength, so they come out right only if
    // the sender scaled them by the same value.
    const float maxLength = snakeDescription->maxLength;
    const float length = NetworkUtils::DeserializeScaledUInt16(message.length, maxLength);
    const float headDistance = NetworkUtils::DeserializeScaledUInt16(message.headDistance, maxLength);
    const float time = localClient_->GetMessageTime(message.rawSequence);
    SnakeModel* model = view->model();
    model->ApplyServerPositions(time, headDistance, positions, length);
    // Marks the snake as being in the area of interest. UpdateAreaOfInterest takes the mark away
    // once a message no longer lists the snake.
    model->SetIsUpdated(true, engine::Time::time());
    if (message.playerId == localPlayerSnakeId()) {
        LocalSnakeConfiguredEvent(view);
        // The handler drops its own subscription before it raises the event, so a second hatch
        // signal from the same view does not announce the hatching again.
        localHatched_ = view->HatchedEvent.Subscribe([this](SnakeView&) {
            localHatched_.Unsubscribe();
            LocalSnakeHatchedEvent();
        });
    }
}

void SnakeManager::OnRemoveSnake(const RemoveSnakeReliableMessage& message) {
    const int id = message.playerId;
    if (!IsSlot(id)) {
        engine::Log::Warning(engine::Log::Format("[SnakeManager.OnRemoveSnake] player id {0} has no slot", id));
        return;
    }
    bool isLast = false;
    // Removals share the order with creations. A refused one ends here, while an accepted one that
    // is not the last still counts as a kill further down.
    if (!snakeLifecycleEventCollection_.TryRegisterEvent(message.playerId, static_cast<int>(message.order),
                                                         Lifecycle(LifecycleEventType::Destruction), isLast))
        return;
    SnakeView* dead = GetSnake(id);
    // A snake that is its own killer has no killer here, so it earns no kill and no coins.
    SnakeView* killer = message.killerId != message.playerId ? GetSnake(message.killerId) : nullptr;
    if (killer != nullptr) {
        // Counted before isLast is looked at, because the kill happened even if the dead snake's
        // slot has since moved on.
        killer->model()->killCount += 1;
        // Coins fly only when the slot still holds the snake that died, the killer's head is on
        // view and the place of death is visible. hasSnakePositions is tested before the head
        // position is read.
        if (isLast && dead != nullptr && deathEffects != nullptr && dead->model()->isUpdated &&
            killer->isHeadVisible() && dead->model()->hasSnakePositions() &&
            deathEffects->IsVisible(dead->model()->headPosition()))
            deathEffects->StartDeathCoins(*dead, *killer, message.pelletCount);
    }
    // Something newer is already registered for this id, so the slot may belong to the next snake.
    // The kill is announced and the slot left alone.
    if (!isLast) {
        SnakeKilledEvent(id, message.killerId, message.pelletCount, message.reason);
        return;
    }
    const int local = localPlayerSnakeId();
    // These events are raised while the snake is still in its slot, so listeners can read its
    // model. The model is null if the slot was already empty.
    if (id == local) {
        if (hapticFeedbackManager_ != nullptr) hapticFeedbackManager_->TriggerDeathFeedback();
        PlayerSnakeDeadEvent(dead != nullptr ? dead->model() : nullptr, message.pelletCount, message.killerId,
                             message.reason);
    } else if (message.killerId == local &&
               (message.reason == SnakeDeathType::BodyCollision || message.reason == SnakeDeathType::HeadCollision)) {
        if (hapticFeedbackManager_ != nullptr) hapticFeedbackManager_->TriggerKillFeedback();
    }
    SnakeKilledEvent(id, message.killerId, message.pelletCount, message.reason);

    const SnakeDeathEffectDescription* effect = PickDeathEffect(message.killerId, id);
    dead = GetSnake(id);  // a listener may have changed the slot
    // Brings the body to the position the server gives for the death before the snake leaves its
    // slot. The death effect, played in RemoveSnakeFromSlot at the head position, then starts from
    // there.
    if (dead != nullptr && dead->model()->isUpdated && IsReallyOnline()) {
        SnakeModel* model = dead->model();
        const float time = localClient_->GetMessageTime(message.rawSequence);
        SnakeServerState state{message.playerPosition, false, message.pelletCount};
        model->ApplyServerState(state, time);
        model->GenerateSnake(time, std::numeric_limits<float>::infinity());
        // Called for this snake directly, because ProcessAllGridModifications no longer reaches it
        // once its slot is empty.
        model->ProcessGridModifications();
        // The head has just been moved, so the camera's target is refreshed while the local snake
        // is still in its slot.
        if (id == local && gameController_ != nullptr && gameController_->cameraFollow() != nullptr)
            gameController_->cameraFollow()->TryUpdateTargetPosition();
    }
    RemoveSnakeFromSlot(id, true, effect);
}

void SnakeManager::RemoveSnake(int snakeIndex, const SnakeDeathEffectDescription* deathEffectDescription) {
    // RemoveSnakeFromSlot indexes the arrays unchecked, so an id from outside is tested here.
    if (!IsSlot(snakeIndex)) return;
    RemoveSnakeFromSlot(snakeIndex, false, deathEffectDescription);
}

// Takes a snake out of play but destroys nothing: model and view stay in playerSnakes_ for the
// player's next life. The slot must be valid; an empty one is accepted.
void SnakeManager::RemoveSnakeFromSlot(int slot, bool withDeathAnimation,
                                       const SnakeDeathEffectDescription* deathEffect) {
    const bool isLocal = slot == localPlayerSnakeId();
    // Done even when the slot is empty, so that moves recorded for one snake are never sent for
    // the next.
    if (isLocal) playerMoves_.clear();
    SnakeView* view = snakes_[static_cast<std::size_t>(slot)];
    if (view == nullptr) return;
    SnakeModel* model = view->model();
    // The empty task pointer is also what makes ApplyServerStates pass over this slot.
    snakeApplyServerStateTasks_[static_cast<std::size_t>(slot)].reset();
    snakeApplyServerStateJobs_[static_cast<std::size_t>(slot)].Dispose();
    if (isLocal) {
        localHatched_.Unsubscribe();
        localSnakeApplyServerStateTask_.reset();
        localPlayerSnakePowerUpActivationTimes_.clear();
    } else {
        for (std::size_t i = 0; i < snakeUpdateTasks_.size(); ++i) {
            // The task is found by its model, and the same index is then erased from both lists to
            // keep them aligned.
            if (snakeUpdateTasks_[i]->snake != model) continue;
            snakeUpdateTasks_.erase(snakeUpdateTasks_.begin() + static_cast<std::ptrdiff_t>(i));
            snakeUpdateJobs_[i].Dispose();
            snakeUpdateJobs_.erase(snakeUpdateJobs_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // Played before the model dies, since the effect needs its head position.
    if (deathEffects != nullptr && view->isHeadVisible() && model->hasSnakePositions() &&
        deathEffects->IsVisible(model->headPosition()))
        deathEffects->PlayDeathEffect(deathEffect, model->headPosition());
    if (withDeathAnimation) {
        // The animation's end resets model and view in OnDeathAnimationEnd. Without an animation
        // they keep their last state until CreateSnake resets them for reuse.
        snakesDying_.push_back(view);
        deathAnimationEnd_[view] =
            view->DeathAnimationEndEvent.Subscribe([this](SnakeView& v) { OnDeathAnimationEnd(v); });
    }
    model->Die();
    // The slot is emptied before the events are raised, so listeners no longer find the snake
    // through GetSnake but can still read the view they are given.
    snakes_[static_cast<std::size_t>(slot)] = nullptr;
    SnakeViewDestroyedEvent(view);
    SnakeDestroyedEvent(view);
}

void SnakeManager::OnDeathAnimationEnd(SnakeView& view) {
    deathAnimationEnd_.erase(&view);  // ends this very subscription; the event tolerates it
    std::erase(snakesDying_, &view);
    if (view.destroyed()) return;
    // Reset only while the snake is still dead: a respawn may already have reused it.
    for (SnakeView* inSlot : snakes_)
        if (inSlot == &view) return;
    view.model()->Reset();
    view.Reset();
}

const SnakeDeathEffectDescription* SnakeManager::SkinDeathEffect(int playerId) const {
    if (playerManager_ == nullptr) return nullptr;
    const PlayerModel* player = playerManager_->GetPlayerByPlayerId(playerId);
    return player != nullptr ? player->playerSkin.snakeDeathEffectDescription : nullptr;
}

// A known killer settles the choice even if its skin names no effect: null is returned then, and
// the dead snake's skin is not asked.
const SnakeDeathEffectDescription* SnakeManager::PickDeathEffect(int killerId, int deadId) const {
    if (playerManager_ != nullptr) {
        if (const PlayerModel* killer = playerManager_->GetPlayerByPlayerId(killerId))
            return killer->playerSkin.snakeDeathEffectDescription;
        if (const PlayerModel* dead = playerManager_->GetPlayerByPlayerId(deadId))
            return dead->playerSkin.snakeDeathEffectDescription;
    }
    // Neither known: any of the game's death effects.
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    return DescriptionDatabase::instance().GetRandomDescription<SnakeDeathEffectDescription>();
}

void SnakeManager::UpdateAreaOfInterest(const IncomingGameStateMessage& message) {
    const int sequence = localClient_->GetSequence(message.rawSequence);
    // An older message says nothing about who is in the area now. One with the same sequence as
    // the last still passes.
    if (sequence < lastMessageReceivedSequence_) return;
    snakesUpdated_.fill(false);
    for (const PlayerState& state : message.playerStateCollection.playerStates)
        if (IsSlot(state.playerId)) snakesUpdated_[static_cast<std::size_t>(state.playerId)] = true;
    const float now = engine::Time::time();
    for (int slot = 0; slot < MAX_SLOTS_COUNT; ++slot) {
        SnakeView* view = snakes_[static_cast<std::size_t>(slot)];
        if (snakesUpdated_[static_cast<std::size_t>(slot)] || view == nullptr) continue;
        SnakeModel* model = view->model();
        // Being absent counts only for snakes that have hatched by the message's time: one with
        // hatch time 12.0 stays updated through a message of time 11.5. The local snake is never
        // marked as out of the area here.
        if (model->isUpdated && model->hatchTime <= message.time && !model->isLocal()) model->SetIsUpdated(false, now);
    }
}

void SnakeManager::ApplyServerStates(const IncomingGameStateMessage& message) {
    queueSnakeApplyServerStateJobs_.clear();
    // The message carries the local snake's angle and rotation velocity outside the per-player
    // states, so they are set on its task separately, before the job is scheduled.
    if (localSnakeApplyServerStateTask_) {
        localSnakeApplyServerStateTask_->directionAngle = NetworkUtils::DeserializeUInt16Angle(message.playerAngle);
        localSnakeApplyServerStateTask_->directionAngularVelocity =
            NetworkUtils::DeserializeRotationVelocity(*snakeDescription, message.playerRotationVelocity);
    }
    // The tasks read these records through pointers, so both are written before the first job is
    // scheduled. With a message time of 20.0 and a delay of 0.1, the local snake's state is
    // applied for 19.9.
    timeInfo_.time = message.time;
    localTimeInfo_.time = message.time - serverMoveDelay_;
    const bool online = IsReallyOnline();
    for (const PlayerState& state : message.playerStateCollection.playerStates) {
        if (!IsSlot(state.playerId)) continue;
        const auto slot = static_cast<std::size_t>(state.playerId);
        const auto& task = snakeApplyServerStateTasks_[slot];
        if (!task) continue;
        // Steered here and offline: the device simulates it (CreateSnake tells its model so).
        if (!online && task->snake->isLocal()) continue;
        // The state has to be in place before Schedule, as the job may start at once.
        task->snakeState = state;
        queueSnakeApplyServerStateJobs_.push_back(snakeApplyServerStateJobs_[slot].Schedule());
    }
    // Grid changes are applied only after every job has finished, one snake after another, so no
    // job runs while they are made.
    ThreadDispatcher::CompleteJobs(queueSnakeApplyServerStateJobs_);
    ProcessAllGridModifications();
}

void SnakeManager::ProcessAllGridModifications() {
    for (SnakeView* view : snakes_)
        if (view != nullptr) view->model()->ProcessGridModifications();
}

// ---------------------------------------------------------------- per frame

void SnakeManager::Update() {
    if (isGameEnded() || localClient_ == nullptr || localClient_->isPaused()) return;
    const float frameTime = engine::Time::time();
    // ApplyServerStates leaves a message's time in this same record, so it is set again each frame
    // before the update jobs are scheduled.
    timeInfo_.time = frameTime;
    timeInfo_.deltaTime = engine::Time::deltaTime();
    std::vector<engine::JobHandle> handles;
    handles.reserve(snakeUpdateJobs_.size());
    // The other snakes run in jobs while this thread steps the local one and sends its moves; the
    // results are waited for further down.
    for (const ManagedJob& job : snakeUpdateJobs_) handles.push_back(job.Schedule());
    SnakeView* local = localPlayerSnake();
    if (local != nullptr && local->model()->isAlive) {
        // Online, the target direction may change only in a frame in which MoveTick is due to
        // send, so the steering matches what the server is told. The local update therefore has to
        // come before MoveTick, which moves the send time forward. Offline it may change every
        // frame.
        const bool canUpdateTargetDirection =
            frameTime - lastMessageSentTime_ >= NETWORK_SEND_TIME || !IsReallyOnline();
        local->model()->Update(frameTime, timeInfo_.deltaTime, canUpdateTargetDirection);
    }
    MoveTick(frameTime);
    // Grid changes and view callbacks wait for this point, so that neither meets a running update
    // job.
    ThreadDispatcher::CompleteJobs(handles);
    ProcessAllGridModifications();
    for (SnakeView* view : snakes_)
        if (view != nullptr) view->DoCallbacks();
}

void SnakeManager::MoveTick(float frameTime) {
    if (frameTime - lastMessageSentTime_ < NETWORK_SEND_TIME) return;
    // Set before the connection is tested, so a tick that cannot send still uses up its interval.
    lastMessageSentTime_ = frameTime;
    if (localClient_ == nullptr || !localClient_->IsConnected() || localClient_->isPaused()) return;
    SnakeView* local = localPlayerSnake();
    if (local != nullptr) {
        SnakeModel* model = local->model();
        const std::uint32_t origin = networkTime_ != nullptr ? networkTime_->serverTimeOrigin() : 0u;
        SnakeModel::InputUpdate sample;
        if (model->TryGetLastInputUpdate(sample)) {
            PlayerMove move;
            move.time = ServerMilliseconds(origin, sample.time);
            move.angle = NetworkUtils::SerializeUInt16Angle(sample.targetDirectionAngle);
            move.useSpeedup = model->isSpeedingUp ? 1 : 0;
            // Newest first. Each send repeats the recent moves, so one that is lost on the way is
            // carried again by the next sends until it falls off the end.
            playerMoves_.insert(playerMoves_.begin(), move);
            if (playerMoves_.size() > static_cast<std::size_t>(UPDATE_MESSAGE_PLAYER_MOVE_MAX_COUNT))
                playerMoves_.pop_back();
            LocalPlayerMoveSentEvent(move.time);
        }
        if (model->IsPowerupUsed(frameTime)) {
            // Clears the request, so that one use leads to one activation and not to another on
            // the next tick.
            model->actionControls->isPowerUpUsed(false);
            const float serverTime = networkTime_ != nullptr ? networkTime_->GetServerTime(frameTime) : frameTime;
            // Activation times are kept unique for the local snake's life: if 5000 is already
            // taken, the loop goes on to 5001. The set is emptied when the local snake leaves its
            // slot.
            std::uint32_t t = ServerMilliseconds(origin, serverTime);
            while (localPlayerSnakePowerUpActivationTimes_.contains(t)) ++t;
            ActivatePowerupReliableMessage activation;
            activation.serverTime = t;
            localClient_->QueueReliableMessage(
                std::make_shared<OutgoingReliableMessage<ActivatePowerupReliableMessage>>(activation));
            localPlayerSnakePowerUpActivationTimes_.insert(t);
        }
    }
    // Sent on every tick that gets this far, even without a new sample or a local snake; the list
    // then holds the earlier moves or nothing.
    const std::vector<PlayerMove> moves = playerMoves_;
    localClient_->SendPlayerMoves(moves, frameTime);
}

void SnakeManager::VisibilityPass() {
    // Emptied first, so that without a camera query each snake counts as not visible instead of
    // keeping the last frame's slice.
    for (auto& slice : snakePositionsVisible_) slice = engine::NativeSlice<Grid2DMaxRadiusObject>();
    if (cameraGridQuery != nullptr) cameraGridQuery->GetGridSnakePositions(snakePositionsVisible_);
    auto update = [this](SnakeView* view, int slot) {
        const auto& slice = snakePositionsVisible_[static_cast<std::size_t>(slot)];
        const bool visible = slice.Length() > 0;
        // The head counts as visible only when it is the slice's first entry. Testing visible
        // first keeps an empty slice from being indexed.
        const bool headVisible = visible && slice[0].id == view->model()->headCollider().id;
        view->UpdateVisibility(visible, headVisible);
    };
    for (int slot = 0; slot < MAX_SLOTS_COUNT; ++slot)
        if (SnakeView* view = snakes_[static_cast<std::size_t>(slot)]) update(view, slot);
    // Dying snakes have left the slot array but are still shown, so they use the slice for their
    // model's id.
    for (SnakeView* view : snakesDying_)
        if (IsSlot(view->model()->id())) update(view, view->model()->id());
}

void SnakeManager::LateUpdate() {
    if (isGameEnded() || localClient_ == nullptr || localClient_->isPaused()) return;
    // Has to come first, because the views' late updates below are given the slices it fills.
    VisibilityPass();
    snakeLateUpdateJobs_.clear();
    auto late = [this](SnakeView* view, int slot) {
        engine::JobHandle handle;
        // A false result means no job was started, so there is no handle to wait for and no second
        // step to run.
        if (view->DoLateUpdate(snakePositionsVisible_[static_cast<std::size_t>(slot)], handle))
            snakeLateUpdateJobs_.push_back({view, handle});
    };
    for (int slot = 0; slot < MAX_SLOTS_COUNT; ++slot)
        if (SnakeView* view = snakes_[static_cast<std::size_t>(slot)]) late(view, slot);
    // A copy, because OnDeathAnimationEnd erases from snakesDying_ and would upset the loop if an
    // animation ended during it.
    const std::vector<SnakeView*> dying = snakesDying_;
    for (SnakeView* view : dying)
        if (IsSlot(view->model()->id())) late(view, view->model()->id());
    // The jobs were all started above before the first is waited for, so they can overlap. Each
    // view's second step runs only after its own job is done.
    for (SnakeLateUpdateJob& job : snakeLateUpdateJobs_) {
        ThreadDispatcher::CompleteJob(job.jobHandle);
        job.snake->DoPostLateUpdate();
    }
}

// Gives the local snake its late update at once, whether or not the game is paused or ended.
// Visibility is refreshed for all snakes, as the pass fills the slices together.
void SnakeManager::ForceUpdateLocalPlayerSnake() {
    VisibilityPass();
    SnakeView* local = localPlayerSnake();
    if (local == nullptr) return;
    engine::JobHandle handle;
    if (local->DoLateUpdate(snakePositionsVisible_[static_cast<std::size_t>(local->model()->id())], handle)) {
        ThreadDispatcher::CompleteJob(handle);
        local->DoPostLateUpdate();
    }
}

// Cuts the slice into runs of equal type in one pass. Two entries of snake 3, one of another kind
// and three of snake 5 give Slice(0, 2) for 3 and Slice(3, 3) for 5, with the others empty. A
// snake's entries have to lie together: if they form two runs, the later replaces the earlier.
std::array<engine::NativeSlice<Grid2DMaxRadiusObject>, SnakeManager::MAX_SLOTS_COUNT>
SnakeManager::GetGridSnakePositionSlicesForSnakes(const engine::NativeSlice<Grid2DMaxRadiusObject>& slice) const {
    std::array<engine::NativeSlice<Grid2DMaxRadiusObject>, MAX_SLOTS_COUNT> result{};
    const int length = slice.Length();
    int start = 0;
    while (start < length) {
        const int type = slice[start].typeId;
        int end = start + 1;
        while (end < length && slice[end].typeId == type) ++end;
        if (Grid2DMaxRadiusObjectType::IsSnakePosition(type)) {
            const int snake = Grid2DMaxRadiusObjectType::GetSnakeId(type);
            if (IsSlot(snake)) result[static_cast<std::size_t>(snake)] = slice.Slice(start, end - start);
        }
        start = end;
    }
    return result;
}

void SnakeManager::OnPause(bool paused) {
    viewClient_.pauseEvent(paused);
    if (paused) return;
    // Update does nothing during a pause, so the local model's time has fallen behind; it is set
    // to the current time on resuming.
    if (SnakeView* local = localPlayerSnake()) local->model()->ForceTime(engine::Time::time());
}

// ---------------------------------------------------------------- players

void SnakeManager::OnPlayerUpdated(PlayerModel* player) {
    // Builds a new view for the same model, so the snake lives on and only the view events are
    // raised, not those for a snake created or destroyed. A player who never had a snake is
    // ignored.
    auto it = playerSnakes_.find(player);
    if (it == playerSnakes_.end() || !it->second.model) return;
    SnakeView* old = it->second.view.Get();
    // Stays -1 for a snake that is dead or dying. Its view is replaced as well, but it enters no
    // slot and raises no event.
    int slot = -1;
    for (int i = 0; i < MAX_SLOTS_COUNT; ++i)
        if (old != nullptr && snakes_[static_cast<std::size_t>(i)] == old) slot = i;
    // Raised while the old view still exists, so that listeners can let go of it.
    if (slot != -1) SnakeViewDestroyedEvent(old);
    if (old != nullptr) {
        // The dying list and the subscription refer to the view by pointer, so both are cleared
        // before it is destroyed.
        std::erase(snakesDying_, old);
        deathAnimationEnd_.erase(old);
        DestroyView(old);
    }
    SnakeView* view = CreateView(*it->second.model);
    it->second.view = view;
    // The held power-up's view went with the old view.
    if (PowerUpModel* powerUp = it->second.model->powerUpModel; powerUp != nullptr && view != nullptr) {
        PowerUpPreloader* loader = nullptr;
        if (gamePreloader_ != nullptr) {
            // A power-up the preloader does not know throws std::out_of_range; its view is then
            // created with a null loader.
            try {
                loader = gamePreloader_->GetPowerUp(powerUp->description());
            } catch (const std::out_of_range&) {
                loader = nullptr;
            }
        }
        powerUp->CreateView(&view->transform(), it->second.model.get(), loader);
    }
    if (slot != -1) {
        snakes_[static_cast<std::size_t>(slot)] = view;
        SnakeViewCreatedEvent(view);
    }
}

void SnakeManager::OnPlayerRemoved(PlayerModel* player) {
    auto it = playerSnakes_.find(player);
    if (it == playerSnakes_.end()) return;
    // Moved out of the map first: listeners called during the removal no longer find the player's
    // snake, while the model stays alive in this local entry until the function returns.
    PlayerSnake entry = std::move(it->second);
    playerSnakes_.erase(it);
    SnakeView* view = entry.view.Get();
    for (int i = 0; i < MAX_SLOTS_COUNT; ++i) {
        if (view != nullptr && snakes_[static_cast<std::size_t>(i)] == view) {
            RemoveSnakeFromSlot(i, false, player->playerSkin.snakeDeathEffectDescription);
            break;
        }
    }
    // The view goes before the model, since it still reads the model while it is torn down.
    if (view != nullptr) {
        std::erase(snakesDying_, view);
        deathAnimationEnd_.erase(view);
        DestroyView(view);
    }
    if (entry.model) entry.model->Destroy();
}

void SnakeManager::DestroyView(SnakeView* view) {
    // Accepts a null or already destroyed view, so callers need not track whether the engine got
    // there first.
    if (view == nullptr || view->destroyed()) return;
    view->TryFixPelletsInsidePelletAnchorWhenDestroyed();
    // At once: the view must not outlive its model's objects in the same frame.
    engine::DestroyImmediate(&view->gameObject());
}

void SnakeManager::OnDestroy() {
    localHatched_.Unsubscribe();
    if (instance == this) instance = nullptr;
    queueSnakeApplyServerStateJobs_.clear();
    // Dropped before the views are destroyed, so no death animation can call back into a
    // half-cleared manager.
    deathAnimationEnd_.clear();
    for (auto& [player, entry] : playerSnakes_) {
        if (SnakeView* view = entry.view.Get()) DestroyView(view);
        if (entry.model) {
            entry.model->Destroy();
            // A view torn down with the same tree (a scene closing, the engine stopping) is
            // still to run its own teardown, which may read the model: free it with us.
            retiredModels_.push_back(std::move(entry.model));
        }
    }
    playerSnakes_.clear();
    snakes_.fill(nullptr);
    snakesDying_.clear();
    // Released only after the views that were given this pool have been destroyed.
    scrollingCombatTextPool_.reset();
    for (ManagedJob& job : snakeUpdateJobs_) job.Dispose();
    snakeUpdateJobs_.clear();
    snakeUpdateTasks_.clear();
    for (std::size_t i = 0; i < snakeApplyServerStateJobs_.size(); ++i) {
        snakeApplyServerStateJobs_[i].Dispose();
        snakeApplyServerStateTasks_[i].reset();
    }
    localSnakeApplyServerStateTask_.reset();
    playerUpdated_.Unsubscribe();
    playerRemoved_.Unsubscribe();
    if (localClient_ != nullptr) {
        if (listening_) localClient_->RemoveMessageListener(messageListener_);
        if (pauseListening_) localClient_->RemovePauseListener(pauseListener_);
    }
    // With the flags cleared, a repeated call does not remove the listeners again.
    listening_ = false;
    pauseListening_ = false;
}

}  // namespace brenmoor
