/*
 * Carries pellets from server message to pooled view and back. OnMessage feeds CreatePellet and
 * RemovePellet directly, but queues death pellets for Update, which starts a SpreadDeathPellets
 * coroutine for a dead player's batch. A removed pellet leaves the id table at once, may wait in
 * pelletInterpolations_, and then passes through EatPellet, either straight to DestroyPellet or
 * into the suck-in lists. Update schedules a transform job over those lists; LateUpdate completes
 * it and destroys the pellets that have arrived. Code that changes the lists in between has to
 * call CompleteSuckInJob first.
 */
#include "match/entities/PelletManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/app/GameConstants.h"
#include "core/app/ThreadDispatcher.h"
#include "core/collections/IListExtension.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/PlayerManager.h"
#include "match/entities/IMatchSnakes.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/realtime/IGameClient.h"
#include "presentation/preload/GamePreloader.h"
#include "presentation/snake/SnakeView.h"
#include "presentation/views/ClipUtils.h"
#include "presentation/views/EntityPools.h"
#include "presentation/views/PelletView.h"
#include "simulation/level/GroundMapBuffers.h"
#include "simulation/level/LevelModel.h"
#include "simulation/models/PelletModel.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"

namespace brenmoor {

namespace {
// Set by Initialize, not by the constructor, so the latest initialized manager is the one
// instance() returns.
PelletManager* g_instance = nullptr;
// Bound of the visibility checker's starting rectangle, 2 to the power 31, which a float holds
// exactly.
constexpr float kWholeArena = 2147483648.0f;
}  // namespace

// Interpolates from the elapsed time instead of adding up steps, so frame length does not bend the
// path. With startTime 10, duration 0.4 and time 10.1, t is about 0.25 and the pellet has covered
// a quarter of the way. A zero or negative duration finishes on the first call and avoids the
// division.
void PelletSuckedInState::Update(float time) {
    float t = duration > 0.0f ? (time - startTime) / duration : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    localPosition = startLocalPosition + (endLocalPosition - startLocalPosition) * t;
    localScale = startLocalScale + (endLocalScale - startLocalScale) * t;
    // std::clamp returns the bound itself once t reaches or passes it, so the exact float
    // comparison is reliable.
    completed = t == 1.0f;
}

// A call touches only the state and transform of its own index, so calls for different indices can
// run in parallel. The completed flag it leaves in the list is what LateUpdate reads after the
// job.
void PelletsSuckedInJob::Execute(int index, engine::Transform& transform) const {
    PelletSuckedInState& state = states[index];
    state.Update(time);
    if (state.completed) {
        // Rotation and scale are reset together with the position, so the flight's end scale does
        // not stay on a view that is about to go back to its pool.
        transform.SetPositionAndRotation(GameConstants::GetGameObjectDeactivatedPosition(),
                                         glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        transform.SetLocalScale(glm::vec3(1.0f));
    } else {
        transform.SetLocalPosition(state.localPosition);
        transform.SetLocalScale(state.localScale);
    }
}

PelletManager* PelletManager::instance() { return g_instance; }

PelletManager::PelletManager()
    : visibilityChecker_(Rect(-kWholeArena, -kWholeArena, kWholeArena, kWholeArena), VIEWPORT_OFFSET_FOR_GRAPHICS),
      pelletTransformArray_(100) {}

// The job writes into the native list, so it has to finish before the list is disposed. The list
// exists only after Initialize, hence the IsCreated test, and g_instance is cleared only if no
// later manager has taken it over.
PelletManager::~PelletManager() {
    if (g_instance == this) g_instance = nullptr;
    if (pelletSuckedInStates_.IsCreated()) {
        CompleteSuckInJob();
        pelletSuckedInStates_.Dispose();
    }
}

// Stores its collaborators first because pool creation below already reads networkTime_,
// gridReference_ and preloader_. The pointers are borrowed and must outlive the manager's use of
// them. snakeManager, groundMapBuffers, playerManager and preloader may be null; without a
// preloader no pools are built here.
void PelletManager::Initialize(const LevelModel& level, IMatchSnakes* snakeManager, engine::Camera* playerCamera,
                               engine::Transform* parentContainer, const GameModeDescription& gameModeDescription,
                               const GroundMapBuffers* groundMapBuffers, IGameClient& localClient,
                               const INetworkTime& networkTime, PlayerManager* playerManager,
                               Grid2DMaxRadiusReference* gridReference, GamePreloader* preloader) {
    g_instance = this;
    level_ = &level;
    snakeManager_ = snakeManager;
    playerCamera_ = playerCamera;
    parentContainer_ = parentContainer;
    gameModeDescription_ = &gameModeDescription;
    if (groundMapBuffers != nullptr) {
        groundMaps_ = groundMapBuffers->groundMaps;
        hasGroundMaps_ = true;
    }
    localClient_ = &localClient;
    networkTime_ = &networkTime;
    playerManager_ = playerManager;
    gridReference_ = gridReference;
    preloader_ = preloader;
    if (!pelletSuckedInStates_.IsCreated())
        pelletSuckedInStates_ = engine::NativeList<PelletSuckedInState>(100, engine::Allocator::Persistent);

    // A level without a description still gets its pools, just with nothing prefilled for the
    // regular pellet.
    const int initialCount = level.description != nullptr ? static_cast<int>(level.description->initialPelletCount) : 0;
    CreateTemplatePools(gameModeDescription.pellet, initialCount, true);
    CreateTemplatePools(gameModeDescription.speedUpPellet, SPECIAL_PELLET_INITIAL_POOL_SIZE, false);
    if (playerManager_ != nullptr) {
        // Players already present are handled here and later ones by the events. Updates count
        // too, because a player's skin loader may not be in playerSkins yet when the player is
        // added.
        for (PlayerModel* player : playerManager_->GetActivePlayers()) EnsureDeathPelletPool(player);
        subscriptions_.push_back(
            playerManager_->PlayerAddedEvent.Subscribe([this](PlayerModel* p) { EnsureDeathPelletPool(p); }));
        subscriptions_.push_back(
            playerManager_->PlayerUpdatedEvent.Subscribe([this](PlayerModel* p) { EnsureDeathPelletPool(p); }));
    }
    if (snakeManager_ != nullptr)
        subscriptions_.push_back(
            snakeManager_->SnakeViewDestroyedEvent().Subscribe([this](SnakeView* s) { OnSnakeViewDestroyed(s); }));
    // Listening starts last, when the pools and fields that OnMessage depends on are in place.
    listener_ = Callback<IncomingGameStateMessage&>::Bind(this, &PelletManager::OnMessage);
    localClient_->AddMessageListener(listener_);
    listening_ = true;
}

// Builds one pool per template of a description and records the template names, from which
// CreatePellet later picks at random. With dividePrefill the count is shared by integer division:
// 100 pellets over 3 references prefill 33 views per template. Without it every template gets the
// full count.
void PelletManager::CreateTemplatePools(const PelletDescription* description, int prefill, bool dividePrefill) {
    if (description == nullptr || preloader_ == nullptr) return;
    // The id is used directly as an index into templateNames_, so a value outside the array must
    // stop here.
    if (description->id < 0 || description->id >= PELLET_DESCRIPTION_COUNT)
        throw std::out_of_range(
            engine::Log::Format("[PelletManager.Initialize] pellet description id {0} is outside 0 to {1}",
                                description->id, PELLET_DESCRIPTION_COUNT - 1));
    std::vector<const ObjectTemplate*> prefabs = preloader_->GetPellets(*description);
    const int references = static_cast<int>(description->prefabReferences.size());
    const int perTemplate = dividePrefill ? (references > 0 ? prefill / references : 0) : prefill;
    auto& names = templateNames_[static_cast<std::size_t>(description->id)];
    names.clear();
    for (const ObjectTemplate* prefab : prefabs) {
        if (prefab == nullptr) continue;
        names.push_back(prefab->name());
        CreatePool(*description, prefab, perTemplate);
    }
}

// Pools are keyed by template name, and a name that already has one is left alone, so repeated
// calls are cheap. DestroyPellet finds the way back through the same name, read from the model.
void PelletManager::CreatePool(const PelletDescription& description, const ObjectTemplate* prefab, int prefill) {
    if (prefab == nullptr || pelletPools_.count(prefab->name()) != 0) return;
    auto pool = std::make_unique<PelletPool>(description, prefab, gridReference_, networkTime_->online());
    pool->Prefill(prefill);
    if (PelletView* warm = pool->BorrowObject()) pool->ReturnObject(warm);
    pelletPools_.emplace(prefab->name(), std::move(pool));
}

// Has three outcomes: a player without a skin loader is skipped, a ready loader that is not
// destroyed gets its pool now, and a loader still at work gets a subscription that builds the pool
// when it is ready.
void PelletManager::EnsureDeathPelletPool(PlayerModel* player) {
    if (player == nullptr || preloader_ == nullptr) return;
    auto it = preloader_->playerSkins.find(player->userId);
    if (it == preloader_->playerSkins.end() || it->second == nullptr) return;
    SnakeSkinLoader* loader = it->second.get();
    if (loader->isReady()) {
        if (!loader->isDestroyed) EnsureDeathPelletPool(*loader);
        return;
    }
    // This method runs again on every player update, so without this test a slow loader would be
    // subscribed to repeatedly.
    if (loaderReady_.count(loader) != 0) return;
    loaderReady_[loader] = loader->ReadyEvent.Subscribe([this, loader](BasePreloader*) {
        EnsureDeathPelletPool(*loader);
        loaderReady_.erase(loader);  // unsubscribes; the event tolerates it mid-dispatch
    });
}

void PelletManager::EnsureDeathPelletPool(SnakeSkinLoader& loader) {
    if (loader.deathPellet != nullptr && gameModeDescription_->deathPellet != nullptr)
        CreatePool(*gameModeDescription_->deathPellet, loader.deathPellet, SPECIAL_PELLET_INITIAL_POOL_SIZE);
}

// Handles the message by type, additions before removals, whatever their order inside it. The
// sequence numbers passed along let the lifecycle history settle which event for an id counts.
void PelletManager::OnMessage(IncomingGameStateMessage& message) {
    const float serverTime = networkTime_->GetServerTime(engine::Time::time());
    localClient_->ProcessMessages<AddRegularPelletReliableMessage>(
        message, [&](const AddRegularPelletReliableMessage& m) {
            if (gameModeDescription_->pellet != nullptr)
                CreatePellet(m.id, m.position, localClient_->GetSequence(m.rawSequence), *gameModeDescription_->pellet);
        });
    localClient_->ProcessMessages<AddSpeedPelletReliableMessage>(message, [&](const AddSpeedPelletReliableMessage& m) {
        if (gameModeDescription_->speedUpPellet != nullptr)
            CreatePellet(m.id, m.position, localClient_->GetSequence(m.rawSequence),
                         *gameModeDescription_->speedUpPellet);
    });
    // Death pellets are only collected here, grouped by the dead player, so that Update can spread
    // the whole batch. A removal may therefore be processed before its pellet has been created.
    localClient_->ProcessMessages<AddDeathPelletReliableMessage>(message, [&](const AddDeathPelletReliableMessage& m) {
        deathPelletPlayerIds_.insert(m.playerId);
        deathPellets_[m.playerId].push_back(SequencedAddDeathPellet{m.id, localClient_->GetSequence(m.rawSequence),
                                                                    m.position, m.killerId, m.playerId});
    });
    localClient_->ProcessMessages<RemoveEntityReliableMessage>(message, [&](const RemoveEntityReliableMessage& m) {
        RemovePellet(m.entityId, m.playerId, m.rawSequence, localClient_->GetSequence(m.rawSequence), serverTime);
    });
}

// Shows a pellet if this creation is the last event known for its id. A null pool means one of the
// description's templates is picked at random. Early returns leave created false, which tells the
// caller that no view exists for this request.
void PelletManager::CreatePellet(std::uint16_t id, const Point& point, std::int32_t sequence,
                                 const PelletDescription& description, PelletPool* pool, bool* created) {
    if (created != nullptr) *created = false;
    bool isLast = false;
    lifecycleEventCollection_.TryRegisterEvent(id, sequence, LifecycleEvent{LifecycleEventType::Creation}, isLast);
    // A creation overtaken by a later event for the same id must not appear, for instance a queued
    // death pellet whose removal has already been registered.
    if (!isLast) return;
    const glm::vec3 position = level_->GetGlobalPosition(point);
    if (auto live = pellets_.find(id); live != pellets_.end()) {
        PelletView* old = live->second;
        if (old->model()->id() != id)
            throw std::logic_error(
                engine::Log::Format("pellet.model.id ({0}) does not match ({1})", old->model()->id(), id));
        // Ids are reused, so a view may still be live under this one. It leaves the table before
        // DestroyPellet raises its event, and listeners no longer find the old view by id.
        pellets_.erase(live);
        DestroyPellet(old);
    }
    if (pool == nullptr) {
        if (description.id < 0 || description.id >= PELLET_DESCRIPTION_COUNT) return;
        const auto& names = templateNames_[static_cast<std::size_t>(description.id)];
        if (names.empty()) return;
        pool = FindPool(RandomUtils::PickRandom(names));
        if (pool == nullptr) return;
    }
    PelletView* view = pool->BorrowObject();
    if (view == nullptr || view->model() == nullptr) return;
    // Ground maps, when given, replace the level position's height; x and z stay as they are.
    const float height = hasGroundMaps_ ? groundMaps_.GetHeight(position) : position.y;
    view->model()->Initialize(id, glm::vec3(position.x, height, position.z));
    // Read after Initialize, because a pooled model would otherwise still describe its previous
    // place.
    const glm::vec2 ground = view->model()->gridPosition();
    if (visibilityChecker_.IsVisible(ground.x, ground.y))
        view->PlayAppearAnimation();
    else
        view->PlayDefaultAnimation();
    pellets_[id] = view;
    if (created != nullptr) *created = true;
}

// Takes the pellet out of the table and the grid at once, then decides how its view ends: dropped
// if the message is too old, eaten now for the local snake, or held back until the eater's
// interpolated picture catches up.
void PelletManager::RemovePellet(std::uint16_t id, std::uint8_t playerId, std::uint16_t rawSequence,
                                 std::int32_t sequence, float serverTime) {
    bool isLast = false;
    lifecycleEventCollection_.TryRegisterEvent(id, sequence, LifecycleEvent{LifecycleEventType::Destruction}, isLast);
    if (!isLast) return;
    auto live = pellets_.find(id);
    // Nothing is live when the pellet was never shown, but the destruction is already registered
    // and can hold off a late creation.
    if (live == pellets_.end()) return;
    PelletView* view = live->second;
    // From here the view is owned by the eating steps alone, so the id is free for a new pellet
    // while the old one is still waiting or flying.
    pellets_.erase(live);
    view->model()->RemoveFromGrid();
    const float messageTime = localClient_->GetMessageTime(rawSequence);
    // With a message time of 10.0, a server time of 11.6 gives 1.6 and the pellet just vanishes;
    // at 11.5 the difference is exactly 1.5 and it is still eaten.
    if (serverTime - messageTime > EAT_PELLET_MAX_ELAPSED_TIME) {
        DestroyPellet(view);
        return;
    }
    SnakeView* eater = snakeManager_ != nullptr ? snakeManager_->GetSnake(playerId) : nullptr;
    if (snakeManager_ != nullptr && static_cast<std::int32_t>(playerId) == snakeManager_->localPlayerSnakeId()) {
        EatPellet(view, eater);
        return;
    }
    const float left = networkTime_->GetInterpolationDurationLeft(engine::Time::time(), messageTime);
    // Written as a negation so that a NaN duration also leads to eating now instead of waiting in
    // the list.
    if (!(left > 0.0f)) {
        EatPellet(view, eater);
        return;
    }
    pelletInterpolations_.push_back(PelletViewInterpolationTimeLeft{view, eater, left});
}

// Credits the snake's model whenever there is one, then starts the flight only if head, anchor and
// pellet allow it to be seen. Otherwise, and with a null snake, the pellet is destroyed directly.
// The caller must already have removed it from pellets_ and pelletInterpolations_.
void PelletManager::EatPellet(PelletView* pellet, SnakeView* snake) {
    if (snake != nullptr && snake->model() != nullptr) {
        snake->model()->EatPellet(*pellet->model());
        const glm::vec2 ground = pellet->model()->gridPosition();
        if (snake->isHeadVisible() && snake->pelletAnchor != nullptr &&
            visibilityChecker_.IsVisible(ground.x, ground.y)) {
            // The lists below are about to grow, which must not happen while a job is working on
            // them.
            CompleteSuckInJob();
            engine::Transform& t = pellet->transform();
            // Parenting and PreSuckIn come before the start values are read, so the flight runs in
            // the anchor's local space. Its end at local zero is the anchor itself, and the pellet
            // follows a moving head.
            t.SetParent(snake->pelletAnchor, true);
            snake->PreSuckIn(*pellet);
            PelletSuckedInState state;
            state.startTime = engine::Time::time();
            state.duration = pellet->model()->description().suckedInTime;
            state.startLocalPosition = t.localPosition();
            state.startLocalScale = t.localScale();
            state.endLocalPosition = glm::vec3(0.0f);
            state.endLocalScale = glm::vec3(1.0f) * pellet->model()->description().suckedInEndScaleMultiplier;
            state.localPosition = state.startLocalPosition;
            state.localScale = state.startLocalScale;
            // The tuple, the transform and the state are added together because one index must
            // mean the same pellet in all three lists.
            pelletSnakeSuckedInTuples_.emplace_back(pellet, snake);
            pelletTransformArray_.Add(&t);
            pelletSuckedInStates_.Add(state);
            return;
        }
    }
    DestroyPellet(pellet);
}

// Common end of a pellet's life. Callers first take the view out of whichever table or list holds
// it, since it may be borrowed again as soon as it is back in the pool. A view whose template has
// no pool is destroyed instead.
void PelletManager::DestroyPellet(PelletView* pellet) {
    if (pellet == nullptr || pellet->model() == nullptr) return;
    pellet->model()->Destroy();
    if (PelletPool* pool = FindPool(pellet->model()->templateName()))
        pool->ReturnObject(pellet);
    else
        engine::Destroy(&pellet->gameObject());
    // Raised after the view has been given back, so listeners receive a view that is no longer in
    // play.
    PelletDestroyedEvent(pellet);
}

PelletPool* PelletManager::FindPool(const std::string& templateName) const {
    auto it = pelletPools_.find(templateName);
    return it == pelletPools_.end() ? nullptr : it->second.get();
}

void PelletManager::Update() {
    const float dt = engine::Time::deltaTime();
    // Counts down the waiting pellets, from the back so that erasing does not shift unvisited
    // entries. With 0.03 s left and 0.02 s frames, an entry stays at 0.01 after the first frame
    // and is eaten in the second. Running before the job is scheduled lets such a pellet start its
    // flight in this same frame.
    for (std::size_t i = pelletInterpolations_.size(); i-- > 0;) {
        PelletViewInterpolationTimeLeft& entry = pelletInterpolations_[i];
        const float left = entry.interpolationTimeLeft - dt;
        if (left > 0.0f) {
            entry.interpolationTimeLeft = left;
            continue;
        }
        // Copied because the erase invalidates the reference to the entry.
        PelletViewInterpolationTimeLeft done = entry;
        pelletInterpolations_.erase(pelletInterpolations_.begin() + static_cast<std::ptrdiff_t>(i));
        EatPellet(done.pelletView, done.snakeView);
    }
    if (!deathPelletPlayerIds_.empty()) {
        // Each queued player gets one coroutine. A batch without a description or prefab shows
        // nothing, as both containers are emptied after the loop.
        for (std::uint8_t playerId : deathPelletPlayerIds_) {
            std::vector<SequencedAddDeathPellet>& records = deathPellets_[playerId];
            if (records.empty() || gameModeDescription_->deathPellet == nullptr) continue;
            const ObjectTemplate* prefab = GetDeathPelletPrefab(records.front().playerId);
            if (prefab == nullptr) continue;
            // Does nothing if the skin's pool exists; it matters when the prefab comes from a
            // random skin or the default.
            CreatePool(*gameModeDescription_->deathPellet, prefab, SPECIAL_PELLET_INITIAL_POOL_SIZE);
            // The records are moved into the coroutine, which outlives this call, so clearing
            // deathPellets_ below does not affect it.
            StartCoroutine(SpreadDeathPellets(std::move(records), prefab->name()));
        }
        deathPelletPlayerIds_.clear();
        deathPellets_.clear();
    }
    CompleteSuckInJob();
    if (pelletTransformArray_.length() > 0) {
        pelletsJobHandle_ =
            pelletTransformArray_.Schedule(PelletsSuckedInJob{pelletSuckedInStates_, engine::Time::time()});
        jobScheduled_ = true;
    }
}

// Waits for the job that Update scheduled, then retires the pellets that have arrived. The pickup
// sound belongs to this path only; pellets destroyed without a flight make none.
void PelletManager::LateUpdate() {
    CompleteSuckInJob();
    // Removal puts the last entry into the freed slot. Going backwards, that entry has already
    // been checked: with four entries and index 1 done, entry 3 moves to slot 1 and nothing is
    // skipped.
    for (std::size_t i = pelletSnakeSuckedInTuples_.size(); i-- > 0;) {
        if (!pelletSuckedInStates_[static_cast<int>(i)].completed) continue;
        auto [pellet, snake] = pelletSnakeSuckedInTuples_[i];
        RemoveSuckedInAt(i);
        const PelletDescription& description = pellet->model()->description();
        DestroyPellet(pellet);
        if (snake != nullptr && preloader_ != nullptr) {
            PelletPreloader* loader = nullptr;
            // A description without a loader is reported by an exception; here it only means that
            // there is no sound.
            try {
                loader = preloader_->GetPelletLoader(description);
            } catch (const std::out_of_range&) {
                loader = nullptr;
            }
            if (loader != nullptr && loader->pickupSound() != nullptr)
                snake->TryPlayPelletPickUpSound(StoredClip(loader->pickupSound()));
        }
    }
}

// Removes one index from all three lists in the same swap-with-last way, which keeps them aligned.
// The job must be complete before the call.
void PelletManager::RemoveSuckedInAt(std::size_t index) {
    const int i = static_cast<int>(index);
    pelletSnakeSuckedInTuples_[index] = pelletSnakeSuckedInTuples_.back();
    pelletSnakeSuckedInTuples_.pop_back();
    pelletTransformArray_.RemoveAtSwapBack(i);
    pelletSuckedInStates_.RemoveAtSwapBack(i);
}

// Blocks until the scheduled job is done and returns at once if there is none, so callers may use
// it freely before touching the lists.
void PelletManager::CompleteSuckInJob() {
    if (!jobScheduled_) return;
    jobScheduled_ = false;
    ThreadDispatcher::CompleteJob(pelletsJobHandle_);
}

// Prefers the dead player's own skin if it is loaded, then a random player skin. If the chosen
// skin has no death pellet, the default one is used.
const ObjectTemplate* PelletManager::GetDeathPelletPrefab(std::uint8_t playerId) const {
    if (preloader_ == nullptr) return nullptr;
    SnakeSkinLoader* loader = nullptr;
    PlayerModel* player = playerManager_ != nullptr ? playerManager_->GetPlayerByPlayerId(playerId) : nullptr;
    if (player != nullptr) {
        auto it = preloader_->playerSkins.find(player->userId);
        if (it != preloader_->playerSkins.end() && it->second->isReady() && !it->second->isDestroyed)
            loader = it->second.get();
    }
    if (loader == nullptr) loader = preloader_->GetRandomPlayerSkin();
    if (loader != nullptr && loader->deathPellet != nullptr) return loader->deathPellet;
    return preloader_->defaultDeathPellet();
}

// Creates the batch in random order, spaced evenly in time. Records must not be empty, because
// their number is a divisor; Update checks this. Both parameters are taken by value so that they
// last across the suspensions.
engine::Routine PelletManager::SpreadDeathPellets(std::vector<SequencedAddDeathPellet> records,
                                                  std::string templateName) {
    IListExtension::Shuffle(records);
    // Ten records over 2 s give a delay of 0.2 s. As remaining starts at one delay, the first
    // pellet appears without waiting. A later 0.5 s frame on an empty balance creates two and
    // carries about 0.1 s over.
    const float delay = spawnDeathPelletsDuration / static_cast<float>(records.size());
    float remaining = delay;
    PelletPool* pool = FindPool(templateName);
    const engine::AudioClip* appearSound = nullptr;
    if (preloader_ != nullptr && gameModeDescription_->deathPellet != nullptr) {
        try {
            if (PelletPreloader* loader = preloader_->GetPelletLoader(*gameModeDescription_->deathPellet))
                appearSound = loader->appearSound();
        } catch (const std::out_of_range&) {}
    }
    while (!records.empty()) {
        while (!records.empty() && delay <= remaining) {
            SequencedAddDeathPellet record = records.back();
            records.pop_back();
            bool created = false;
            CreatePellet(record.id, record.position, record.sequence, *gameModeDescription_->deathPellet, pool,
                         &created);
            // A rejected record costs no time, so the next one is tried in the same frame.
            if (!created) continue;
            PelletView* view = pellets_[record.id];
            view->model()->SetKillerId(record.killerId);
            view->PlaySound(appearSound);
            remaining -= delay;
        }
        if (records.empty()) break;
        co_await engine::NextFrame{};
        remaining += engine::Time::deltaTime();
    }
}

// Both the suck-in tuples and the waiting entries hold raw pointers to the snake. They are purged
// here, and their pellets destroyed without being eaten, so that no later frame follows a pointer
// to a view that is gone.
void PelletManager::OnSnakeViewDestroyed(SnakeView* snake) {
    CompleteSuckInJob();
    for (std::size_t i = pelletSnakeSuckedInTuples_.size(); i-- > 0;) {
        if (pelletSnakeSuckedInTuples_[i].second != snake) continue;
        PelletView* pellet = pelletSnakeSuckedInTuples_[i].first;
        RemoveSuckedInAt(i);
        DestroyPellet(pellet);
    }
    for (std::size_t i = pelletInterpolations_.size(); i-- > 0;) {
        if (pelletInterpolations_[i].snakeView != snake) continue;
        PelletView* pellet = pelletInterpolations_[i].pelletView;
        pelletInterpolations_.erase(pelletInterpolations_.begin() + static_cast<std::ptrdiff_t>(i));
        DestroyPellet(pellet);
    }
}

// Detaches from everything that could still call back into this object. The listener and the
// subscriptions are bound to this, so they must go before the object does.
void PelletManager::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
    if (listening_ && localClient_ != nullptr) localClient_->RemoveMessageListener(listener_);
    listening_ = false;
    CompleteSuckInJob();
    subscriptions_.clear();
    loaderReady_.clear();
    // The idle pooled views may go in the same teardown, and their memory is freed before ours:
    // let go of them while they still exist.
    for (auto& [name, pool] : pelletPools_)
        if (pool) pool->Dispose();
}

// Returns a snapshot in no particular order. Pellets waiting to be eaten or already flying are not
// in it.
std::vector<PelletView*> PelletManager::activePellets() const {
    std::vector<PelletView*> result;
    result.reserve(pellets_.size());
    for (const auto& [id, view] : pellets_) result.push_back(view);
    return result;
}

PelletView* PelletManager::FindPelletView(std::uint16_t id) const {
    auto it = pellets_.find(id);
    return it == pellets_.end() ? nullptr : it->second;
}

// For callers that know the pellet is live; an unknown id throws, whereas FindPelletModel returns
// null.
PelletModel* PelletManager::GetPelletModel(std::uint16_t id) const {
    PelletView* view = FindPelletView(id);
    if (view == nullptr) throw std::out_of_range("[PelletManager.GetPelletModel] no pellet " + std::to_string(id));
    return view->model();
}

// The range is checked before narrowing, because 65537 would otherwise wrap to 1 and return some
// other pellet.
PelletModel* PelletManager::FindPelletModel(std::int32_t id) const {
    if (id < 0 || id > 65535) return nullptr;
    PelletView* view = FindPelletView(static_cast<std::uint16_t>(id));
    return view != nullptr ? view->model() : nullptr;
}

}  // namespace brenmoor
