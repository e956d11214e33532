/*
 * Turns the reliable messages and critter states of incoming game state into pooled critter and
 * fire ball views, and drives those views frame by frame. Initialize has to run first: it builds
 * the pools and then subscribes OnMessage, which feeds the add, remove and use steps. Those steps
 * register an event under the entity's or player's id with its sequence, and for critters and fire
 * balls the isLast flag they get back decides whether the live maps change. Effects that belong to
 * a later moment of interpolated time run in coroutines delayed by WaitFor. OnDestroy undoes the
 * subscriptions and disposes of the pools.
 */
#include "match/entities/PowerUpManager.h"

#include <cmath>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "match/entities/IMatchSnakes.h"
#include "net/protocol/NetworkUtils.h"
#include "net/realtime/GameUtils.h"
#include "net/realtime/IGameClient.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/preload/GamePreloader.h"
#include "presentation/snake/SnakeView.h"
#include "presentation/views/ClipUtils.h"
#include "presentation/views/EntityPools.h"
#include "presentation/views/FireBallView.h"
#include "presentation/views/PowerUpCritterView.h"
#include "presentation/views/PowerUpViews.h"
#include "simulation/critters/PowerUpCritterModel.h"
#include "simulation/fireballs/FireBallModel.h"
#include "simulation/level/GroundMapBuffers.h"
#include "simulation/level/LevelModel.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"
#include "ui/haptics/HapticFeedbackManager.h"

namespace brenmoor {

namespace {
constexpr float DEG_TO_RAD = 0.017453292f;
// Shared by all managers in the process. Initialize installs it when no other factory is current,
// and OnDestroy takes it out again if it is still the current one.
PowerUpViewFactory g_viewFactory;

// Calls the given preloader getter and turns both a missing preloader and an out_of_range
// exception into nullptr, so a critter that was not preloaded still gets a pool, just without
// preloaded parts.
template <typename T>
T* PreloaderPart(T* (GamePreloader::*get)(const PowerUpCritterDescription&) const, const GamePreloader* preloader,
                 const PowerUpCritterDescription& description) {
    if (preloader == nullptr) return nullptr;
    try {
        return (preloader->*get)(description);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

// Same contract as PreloaderPart, for the power-up itself: null means there is nothing preloaded,
// and callers pass that null on.
PowerUpPreloader* PowerUpLoader(const GamePreloader* preloader, const PowerUpDescription& description) {
    if (preloader == nullptr) return nullptr;
    try {
        return preloader->GetPowerUp(description);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}
}  // namespace

// The checker has no camera yet; Initialize replaces it with one that does.
PowerUpManager::PowerUpManager() : visibilityChecker_(nullptr, VIEWPORT_OFFSET_FOR_EFFECTS) {}

// Defined here because the header only forward-declares the pool types, and unique_ptr needs the
// complete types to delete them.
PowerUpManager::~PowerUpManager() = default;

// Stores plain pointers to the client, level, time, snakes and preloader without owning them, so
// they have to outlive this component's use of them. The parts that OnMessage relies on are set up
// before the listener is added at the end.
void PowerUpManager::Initialize(IGameClient& localClient, engine::Transform* parentContainer, const LevelModel& level,
                                const std::vector<const PowerUpCritterDescription*>& powerUpCritterDescriptions,
                                const GroundMapBuffers* groundMapBuffers, IMatchSnakes* snakeManager,
                                HapticFeedbackManager* hapticFeedbackManager, Grid2DMaxRadiusReference* gridReference,
                                engine::Camera* playerCamera, std::int32_t localPlayerSelectedPowerUpId,
                                const INetworkTime& networkTime, GamePreloader* gamePreloader) {
    localClient_ = &localClient;
    reallyOnline = GameUtils::IsReallyOnline(&localClient);
    parentContainer_ = parentContainer;
    level_ = &level;
    snakeManager_ = snakeManager;
    hapticFeedbackManager_ = hapticFeedbackManager;
    localPlayerSelectedPowerUpId_ = localPlayerSelectedPowerUpId;
    networkTime_ = &networkTime;
    gamePreloader_ = gamePreloader;
    if (groundMapBuffers != nullptr) groundMaps_ = groundMapBuffers->groundMaps;
    powerUpCrittersContainer_ = &engine::GameObject::Create("PowerUpCrittersContainer", parentContainer)->transform();
    // Assigned in place, so the address handed to the fire ball pool below stays valid for as long
    // as this manager lives.
    visibilityChecker_ = VisibilityChecker(playerCamera, VIEWPORT_OFFSET_FOR_EFFECTS);
    PowerUpViewContext::Set(playerCamera, parentContainer);
    // A factory that is already installed is left alone.
    if (IPowerUpViewFactory::current() == nullptr) IPowerUpViewFactory::SetCurrent(&g_viewFactory);

    for (const PowerUpCritterDescription* description : powerUpCritterDescriptions) {
        // Null entries are skipped here, so the maps and critterOrder_ hold valid pointers and
        // later loops can use them unchecked.
        if (description == nullptr) continue;
        auto pool = std::make_unique<PowerUpCritterPool>(
            *description, powerUpCrittersContainer_, groundMapBuffers, gridReference, networkTime,
            PreloaderPart(&GamePreloader::GetPowerUpCritter, gamePreloader, *description));
        pool->Prefill(CRITTER_POOL_PREFILL_AMOUNT);
        powerUpCritterPools_[description->id] = std::move(pool);
        powerUpCritterDescriptions_[description->id] = description;
        // Keeps the caller's order, which the maps keyed by id do not. TryGivePowerUpToSnake
        // searches in this order.
        critterOrder_.push_back(description);
        if (const auto* fireBallPowerUp =
                dynamic_cast<const FireBallPowerUpDescription*>(description->powerUpDescription);
            fireBallPowerUp != nullptr && fireBallPowerUp->fireBallDescription != nullptr) {
            // There is one fire ball pool per manager. If several critters give a fire ball
            // power-up, the last one in the list supplies the description and the pool.
            fireBallPowerUpDescription_ = fireBallPowerUp;
            fireBallDescription_ = fireBallPowerUp->fireBallDescription;
            // The cast of a null loader gives null again, so a missing preloader and a preloader
            // of another type end the same way: the pool gets no fire ball preloader.
            auto* loader = dynamic_cast<FireBallPowerUpPreloader*>(PowerUpLoader(gamePreloader, *fireBallPowerUp));
            fireBallPool_ = std::make_unique<FireBallPool>(*fireBallDescription_, powerUpCrittersContainer_,
                                                           groundMaps_, gridReference, networkTime, &visibilityChecker_,
                                                           loader != nullptr ? loader->fireballPreloader() : nullptr);
            fireBallPool_->Prefill(FIREBALL_POOL_PREFILL_AMOUNT);
        }
    }
    // The bound callback is kept in a member because OnDestroy needs the same one to remove the
    // listener.
    listener_ = Callback<IncomingGameStateMessage&>::Bind(this, &PowerUpManager::OnMessage);
    localClient_->AddMessageListener(listener_);
    listening_ = true;
    if (snakeManager_ != nullptr)
        snakeCreated_ = snakeManager_->SnakeCreatedEvent().Subscribe([this](SnakeView* s) { OnSnakeCreated(s); });
}

// Seconds until the interpolated picture reaches the time of the packet with this raw sequence.
// Callers treat zero or less as already reached and act at once.
float PowerUpManager::WaitFor(std::uint16_t rawSequence) const {
    const float messageTime = localClient_->GetMessageTime(rawSequence);
    return networkTime_->GetInterpolationDurationLeft(engine::Time::time(), messageTime);
}

// The order of the steps matters. Critter removals come first, so a byte-sized critter id freed
// and reused within one message is out of powerUpCritters_ before the new critter is added, and a
// local eater has its power-up before a use is handled. Fire balls are added before they are
// removed, so one that appears and ends in the same message still gets its view and its end.
void PowerUpManager::OnMessage(IncomingGameStateMessage& message) {
    IGameClient& client = *localClient_;
    auto seq = [&](std::uint16_t raw) { return client.GetSequence(raw); };
    client.ProcessMessages<RemoveCritterReliableMessage>(
        message, [&](const RemoveCritterReliableMessage& m) { RemoveCritter(m, seq(m.rawSequence)); });
    client.ProcessMessages<UsePowerupReliableMessage>(
        message, [&](const UsePowerupReliableMessage& m) { UsePowerup(m, seq(m.rawSequence)); });
    client.ProcessMessages<AddCritterReliableMessage>(
        message, [&](const AddCritterReliableMessage& m) { AddCritter(m, seq(m.rawSequence)); });
    client.ProcessMessages<AddFireballReliableMessage>(
        message, [&](const AddFireballReliableMessage& m) { AddFireball(m, seq(m.rawSequence)); });
    client.ProcessMessages<RemoveFireballReliableMessage>(
        message, [&](const RemoveFireballReliableMessage& m) { RemoveFireball(m, seq(m.rawSequence)); });
    // Without a real network client no visibility list is read; AddCritter then puts new critters
    // straight into powerUpCrittersUpdated_, and clearing the map here would stop their updates.
    if (!reallyOnline) return;
    // Rebuilt for each message: afterwards it holds exactly the live critters that this message
    // carries a state for.
    powerUpCrittersUpdated_.clear();
    const int count = message.critterStates.IsCreated() ? message.critterStates.Length() : 0;
    for (int i = 0; i < count; ++i) {
        const CritterState& state = message.critterStates[i];
        auto it = powerUpCritters_.find(state.critterId);
        // A state can name a critter that has no view here, for example one whose removal was
        // handled a moment ago; it is ignored.
        if (it == powerUpCritters_.end()) continue;
        PowerUpCritterView* critter = it->second;
        critter->model()->AddServerState(level_->GetGlobalPosition(state.position), message.time);
        if (!critter->gameObject().activeSelf()) critter->gameObject().SetActive(true);
        powerUpCrittersUpdated_[state.critterId] = critter;
    }
    // Live critters missing from the message are hidden but stay in powerUpCritters_. With
    // critters 3, 5 and 9 alive and states for 3 and 9, critter 5 is switched off and gets no
    // updates until a later message lists it again.
    for (auto& [id, critter] : powerUpCritters_)
        if (powerUpCrittersUpdated_.count(id) == 0) critter->gameObject().SetActive(false);
}

// Adds the power-up to the snake's model first and then attaches a view to the resulting model. If
// the model adds nothing, no view is made.
void PowerUpManager::GivePowerUp(const PowerUpDescription& description, SnakeView* snakeView, bool collected) {
    if (snakeView == nullptr || snakeView->model() == nullptr) return;
    PowerUpModel* model = snakeView->model()->AddPowerUp(description, collected);
    if (model == nullptr) return;
    model->CreateView(&snakeView->transform(), snakeView->model(), PowerUpLoader(gamePreloader_, description));
}

// Looks the power-up up through the critters of this match, so an id that none of them gives has
// no effect. The first match is given as a collected power-up.
void PowerUpManager::TryGivePowerUpToSnake(std::int32_t powerUpId, SnakeView* snakeView) {
    for (const PowerUpCritterDescription* critter : critterOrder_) {
        if (critter->powerUpDescription != nullptr && critter->powerUpDescription->id == powerUpId) {
            GivePowerUp(*critter->powerUpDescription, snakeView, true);
            return;
        }
    }
}

// Gives the selected starting power-up to the local player's snake whenever that snake is created;
// other snakes are passed over. The ids are compared as signed 32-bit values.
void PowerUpManager::OnSnakeCreated(SnakeView* snakeView) {
    if (snakeView == nullptr || snakeView->model() == nullptr || snakeManager_ == nullptr) return;
    if (static_cast<std::int32_t>(snakeView->model()->id()) != snakeManager_->localPlayerSnakeId()) return;
    TryGivePowerUpToSnake(localPlayerSelectedPowerUpId_, snakeView);
}

const PowerUpCritterDescription* PowerUpManager::FindCritterDescription(std::uint8_t wireId) const {
    // Messages carry a description id's low byte; a match's ids may be wider.
    auto exact = powerUpCritterDescriptions_.find(wireId);
    if (exact != powerUpCritterDescriptions_.end()) return exact->second;
    // Example: a description with id 300 travels as 44, since 300 & 0xFF is 44, and is found here
    // if no description has the id 44 itself. If several ids share the low byte, the smallest
    // wins, because the map is walked in ascending order.
    for (const auto& [id, description] : powerUpCritterDescriptions_)
        if ((id & 0xFF) == wireId) return description;
    return nullptr;
}

void PowerUpManager::AddCritter(const AddCritterReliableMessage& m, std::int32_t sequence) {
    const PowerUpCritterDescription* description = FindCritterDescription(m.descriptionId);
    if (description == nullptr) return;
    bool isLast = false;
    // The return value is not needed: isLast alone decides whether a view is made. It starts as
    // false, so a creation the collection does not mark as last builds nothing.
    critterLifecycleEventCollection_.TryRegisterEvent(m.id, sequence, LifecycleEvent{LifecycleEventType::Creation},
                                                      isLast);
    // An id that already has a view keeps it; a second creation does not borrow another one.
    if (!isLast || powerUpCritters_.count(m.id) != 0) return;
    // The pool exists for each description that FindCritterDescription can return, because
    // Initialize fills both maps under the same id.
    PowerUpCritterView* view = powerUpCritterPools_[description->id]->BorrowObject();
    if (view == nullptr) return;
    view->Initialize(m.id, localClient_->GetMessageTime(m.rawSequence), level_->GetGlobalPosition(m.position));
    powerUpCritters_[m.id] = view;
    if (!reallyOnline) powerUpCrittersUpdated_[m.id] = view;
    PowerUpCritterCreatedEvent(view);
}

// Works in two parts. Any accepted removal handles the eater's power-up and raises the pick-up
// event; only a removal marked as last, for a critter that is still live, takes the view away.
void PowerUpManager::RemoveCritter(const RemoveCritterReliableMessage& m, std::int32_t sequence) {
    bool isLast = false;
    if (!critterLifecycleEventCollection_.TryRegisterEvent(m.critterId, sequence,
                                                           LifecycleEvent{LifecycleEventType::Destruction}, isLast))
        return;
    SnakeView* eater = snakeManager_ != nullptr ? snakeManager_->GetSnake(m.playerId) : nullptr;
    if (eater != nullptr && eater->model() != nullptr) {
        // Read before GivePowerUp may replace it, so that the event can report both the old and
        // the new power-up.
        PowerUpModel* before = eater->model()->powerUpModel;
        const PowerUpCritterDescription* description = FindCritterDescription(m.descriptionId);
        // Only a local eater receives the power-up here. Other snakes get theirs in UsePowerup,
        // when their use is reported.
        if (eater->model()->isLocal() && description != nullptr && description->powerUpDescription != nullptr)
            GivePowerUp(*description->powerUpDescription, eater, m.collectedPowerup());
        PowerUpPickedUpEvent(before, eater->model()->powerUpModel, eater);
    }
    auto live = powerUpCritters_.find(m.critterId);
    if (!isLast || live == powerUpCritters_.end()) return;
    PowerUpCritterView* critter = live->second;
    // The critter leaves the grid and the live map at once, even if its view stays on screen for
    // the wait. Lookups by id no longer find it from here on.
    critter->model()->RemoveFromGrid();
    powerUpCritters_.erase(live);
    PowerUpCritterDestroyedEvent(critter);
    const bool local =
        snakeManager_ != nullptr && static_cast<std::int32_t>(m.playerId) == snakeManager_->localPlayerSnakeId();
    if (local) {
        ReturnCritter(critter, eater);
        return;
    }
    const float wait = networkTime_->online() ? WaitFor(m.rawSequence) : 0.0f;
    // Written as a negated comparison so that a wait that is not a number also takes the immediate
    // path.
    if (!(wait > 0.0f) || !isActiveAndEnabled()) {
        ReturnCritter(critter, eater);
        return;
    }
    StartCoroutine(ReturnCritterLater(critter, eater, wait));
}

// The eater is held weakly because the snake may be gone when the wait ends; the critter is then
// returned without its sound. The critter itself stays out of its pool until ReturnCritter runs.
engine::Routine PowerUpManager::ReturnCritterLater(PowerUpCritterView* critter, engine::WeakRef<SnakeView> eater,
                                                   float wait) {
    co_await engine::WaitSeconds{wait};
    ReturnCritter(critter, eater.Get());
}

void PowerUpManager::ReturnCritter(PowerUpCritterView* critter, SnakeView* eater) {
    const PowerUpCritterDescription& description = critter->model()->description();
    auto pool = powerUpCritterPools_.find(description.id);
    const PowerUpCritterPreloader* loader = pool != powerUpCritterPools_.end() ? pool->second->preloader() : nullptr;
    // A critter that was hidden goes back silently. For a visible one the sound needs an eater to
    // play it, while the effect needs a position inside the checked viewport.
    if (critter->gameObject().activeSelf() && loader != nullptr) {
        if (eater != nullptr && loader->pickUpSound() != nullptr)
            eater->PlaySound(StoredClip(loader->pickUpSound()), false);
        // Taken while the view still stands where it was eaten, before the pool gets it back.
        const glm::vec3 position = critter->transform().position();
        if (loader->pickUpPrefab() != nullptr && visibilityChecker_.IsVisible(position)) {
            if (engine::GameObject* effect = loader->pickUpPrefab()->Instantiate(powerUpCrittersContainer_))
                effect->transform().SetPosition(position);
        }
    }
    // Has to happen before the view goes back to the pool, or Update would go on driving a pooled
    // view.
    powerUpCrittersUpdated_.erase(critter->model()->id());
    if (pool != powerUpCritterPools_.end()) pool->second->ReturnObject(critter);
}

// Handles a reported use. The local snake's timed power-up just has its start time corrected,
// while another snake is first given the power-up if it holds none and then uses it with the start
// time moved back.
void PowerUpManager::UsePowerup(const UsePowerupReliableMessage& m, std::int32_t sequence) {
    bool isLast = false;
    if (!powerUpEventCollection_.TryRegisterEvent(m.playerId, sequence, PowerUpEvent{PowerUpEventType::Use}, isLast))
        return;
    SnakeView* snake = snakeManager_ != nullptr ? snakeManager_->GetSnake(m.playerId) : nullptr;
    if (snake == nullptr || snake->model() == nullptr) return;
    SnakeModel& model = *snake->model();
    // Milliseconds to seconds. A use reported at message time 20.0 with an elapsed time of 1500
    // began at 18.5.
    const float elapsed = static_cast<float>(m.elapsedTime) / 1000.0f;
    if (DescriptionDatabase::HasInstance()) {
        const auto* timed = dynamic_cast<const TimedPowerUpDescription*>(
            DescriptionDatabase::instance().FindDescription(m.powerupId, engine::ClassOf<TimedPowerUpDescription>()));
        // A timed power-up that has already run out is not started. With a duration of 5 seconds,
        // an elapsed time of 5.2 ends here, while exactly 5.0 goes on.
        if (timed != nullptr && elapsed > timed->duration) return;
    }
    const float messageTime = localClient_->GetMessageTime(m.rawSequence);
    if (isLast && model.isLocal()) {
        if (auto* timed = dynamic_cast<TimedPowerUpModel*>(model.powerUpModel))
            timed->serverStartTime = messageTime - elapsed;
        return;
    }
    // This is where a snake of another player usually receives its model, since RemoveCritter
    // gives none to it.
    if (model.powerUpModel == nullptr) TryGivePowerUpToSnake(m.powerupId, snake);
    if (model.powerUpModel != nullptr) model.powerUpModel->TryUse(model, messageTime - elapsed);
}

// Builds the ball at once but keeps it hidden until interpolated time reaches the message. The
// ball is in fireBalls_ from the start, so a removal that arrives during the wait finds it.
void PowerUpManager::AddFireball(const AddFireballReliableMessage& m, std::int32_t sequence) {
    bool isLast = false;
    fireBallLifecycleEventCollection_.TryRegisterEvent(m.id, sequence, LifecycleEvent{LifecycleEventType::Creation},
                                                       isLast);
    if (!isLast || fireBalls_.count(m.id) != 0 || !fireBallPool_) return;
    const glm::vec3 position = level_->GetGlobalPosition(m.position);
    // The angle is in degrees after deserializing and turns in the ground plane: 0 points along
    // +x, 90 along +z. The y part is zero, so the direction has length one.
    const float a = NetworkUtils::DeserializeUInt16Angle(m.angle) * DEG_TO_RAD;
    const glm::vec3 direction(std::cos(a), 0.0f, std::sin(a));
    FireBallView* view = fireBallPool_->BorrowObject();
    if (view == nullptr) return;
    // The elapsed time is milliseconds, like a power-up use's (the offline servers send 0).
    const float creationTime =
        localClient_->GetMessageTime(m.rawSequence) - static_cast<float>(m.elapsedTime) / 1000.0f;
    view->Initialize(m.id, m.playerId, creationTime, position, direction);
    view->gameObject().SetActive(false);
    fireBalls_[m.id] = view;
    FireBallCreatedEvent(view);

    // The muzzle effect is for other players' shots that are still fresh. With a creation time of
    // 12.0, a server time of 12.2 shows it, and one of 12.3 is past the 0.25 second limit.
    SnakeView* shooter = snakeManager_ != nullptr ? snakeManager_->GetSnake(m.playerId) : nullptr;
    if (shooter != nullptr && shooter->model() != nullptr && !shooter->model()->isLocal() &&
        networkTime_->GetServerTime(engine::Time::time()) - creationTime < FIRE_BALL_SHOT_EFFECT_MAX_TIME &&
        fireBallPowerUpDescription_ != nullptr) {
        auto* loader =
            dynamic_cast<FireBallPowerUpPreloader*>(PowerUpLoader(gamePreloader_, *fireBallPowerUpDescription_));
        FireBallPowerUpView::TryInstantiateSnakeEffect(*fireBallPowerUpDescription_, *shooter->model(),
                                                       parentContainer_, loader);
    }
    const float wait = WaitFor(m.rawSequence);
    if (wait > 0.0f && isActiveAndEnabled())
        StartCoroutine(ShowFireBallLater(view, wait));
    else
        view->gameObject().SetActive(true);
}

// The weak reference covers a view that no longer exists when the wait ends.
engine::Routine PowerUpManager::ShowFireBallLater(engine::WeakRef<FireBallView> view, float wait) {
    co_await engine::WaitSeconds{wait};
    if (FireBallView* live = view.Get()) live->gameObject().SetActive(true);
}

// The event is registered on arrival, while the visible end waits for interpolated time. The
// isLast result is carried along to EndFireBall, so it reflects the moment of arrival.
void PowerUpManager::RemoveFireball(const RemoveFireballReliableMessage& m, std::int32_t sequence) {
    bool isLast = false;
    if (!fireBallLifecycleEventCollection_.TryRegisterEvent(m.entityId, sequence,
                                                            LifecycleEvent{LifecycleEventType::Destruction}, isLast))
        return;
    const float wait = WaitFor(m.rawSequence);
    if (wait > 0.0f && isActiveAndEnabled()) {
        StartCoroutine(EndFireBallLater(m, isLast, wait));
        return;
    }
    EndFireBall(m, isLast);
}

// Takes the message by value: the coroutine outlives the handler call, so a reference to the
// message could dangle after the wait.
engine::Routine PowerUpManager::EndFireBallLater(RemoveFireballReliableMessage m, bool isLast, float wait) {
    co_await engine::WaitSeconds{wait};
    EndFireBall(m, isLast);
}

// The hit on a snake is played for any accepted removal, even if no view of the ball exists. The
// ball's own end needs isLast and a live view.
void PowerUpManager::EndFireBall(const RemoveFireballReliableMessage& m, bool isLast) {
    if (m.impactType == FireBallImpactType::Body || m.impactType == FireBallImpactType::Head) {
        SnakeView* impacted = snakeManager_ != nullptr ? snakeManager_->GetSnake(m.impactedPlayerId) : nullptr;
        if (impacted != nullptr) impacted->OnDamageTaken();
        // Haptics are for the local player's own snake; hits on others just get the OnDamageTaken
        // call above.
        if (hapticFeedbackManager_ != nullptr && snakeManager_ != nullptr &&
            static_cast<std::int32_t>(m.impactedPlayerId) == snakeManager_->localPlayerSnakeId()) {
            if (m.impactType == FireBallImpactType::Head)
                hapticFeedbackManager_->TriggerFireballHitHeadFeedback();
            else
                hapticFeedbackManager_->TriggerFireballHitBodyFeedback();
        }
    }
    auto live = fireBalls_.find(m.entityId);
    if (!isLast || live == fireBalls_.end()) return;
    FireBallView* view = live->second;
    // Taken out of the map before the view's ending starts, so Update stops driving the ball and
    // the id is free again.
    fireBalls_.erase(live);
    if (view->model() != nullptr) view->model()->Destroy(m.impactType, m.impactedPlayerId);
    // The view goes back to the pool when its ending calls back, not here; until then it must not
    // be lent out again.
    view->Destroy([this](FireBallView& ended) {
        if (fireBallPool_) fireBallPool_->ReturnObject(&ended);
    });
}

// Drives the critters in powerUpCrittersUpdated_ rather than all live ones, but all live fire
// balls, including those still hidden by the wait.
void PowerUpManager::Update() {
    for (auto& [id, critter] : powerUpCrittersUpdated_) critter->DoUpdate();
    for (auto& [id, ball] : fireBalls_) ball->DoUpdate();
}

// Works even if Initialize was not called: listening_ is then false and the pools are empty.
// Messages and snake events are cut off before the pools are disposed of.
void PowerUpManager::OnDestroy() {
    if (listening_ && localClient_ != nullptr) localClient_->RemoveMessageListener(listener_);
    listening_ = false;
    snakeCreated_.Unsubscribe();
    // Another factory that was installed in the meantime stays in place.
    if (IPowerUpViewFactory::current() == &g_viewFactory) IPowerUpViewFactory::SetCurrent(nullptr);
    // The idle pooled views may go in the same teardown, and their memory is freed before ours:
    // let go of them while they still exist.
    if (fireBallPool_) fireBallPool_->Dispose();
    for (auto& [id, pool] : powerUpCritterPools_)
        if (pool) pool->Dispose();
}

// Returns a snapshot in ascending id order, including critters that are currently hidden. The
// views remain owned elsewhere, and a pointer may later stand for another critter once its view
// has been pooled and reused.
std::vector<PowerUpCritterView*> PowerUpManager::GetPowerUpCritters() const {
    std::vector<PowerUpCritterView*> result;
    for (const auto& [id, view] : powerUpCritters_) result.push_back(view);
    return result;
}

// Also a snapshot by ascending id; balls still waiting to be shown are in it, balls whose end has
// begun are not.
std::vector<FireBallView*> PowerUpManager::GetFireBalls() const {
    std::vector<FireBallView*> result;
    for (const auto& [id, view] : fireBalls_) result.push_back(view);
    return result;
}

// Null for an id that is not live, which includes a critter whose removal was handled but whose
// view is still waiting to be returned.
PowerUpCritterView* PowerUpManager::TryGetPowerUpCritter(std::uint8_t id) const {
    auto it = powerUpCritters_.find(id);
    return it == powerUpCritters_.end() ? nullptr : it->second;
}

// Null once EndFireBall has taken the ball out, even while its view is still playing its end.
FireBallView* PowerUpManager::TryGetFireBall(std::uint16_t id) const {
    auto it = fireBalls_.find(id);
    return it == fireBalls_.end() ? nullptr : it->second;
}

}  // namespace brenmoor
