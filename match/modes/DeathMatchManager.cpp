/*
 * Keeps the match's scores and kill coins on the client in step with the server's messages. Kills
 * and picked-up coins add to a running score per snake in scores_; the end message then overwrites
 * those scores, and isGameEnded_ blocks later additions. Coin messages are registered with their
 * sequence in lifecycleEventCollection_, so a delayed creation or pickup can tell whether it still
 * applies. Coroutines spread out the coins' appearance, the pickups and the die menu. The revive
 * and suck-in callbacks test alive_, which OnDestroy sets to false before it releases anything.
 */
#include "match/modes/DeathMatchManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/collections/IListExtension.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/modes/DeathMatchLeaderboardPanel.h"
#include "match/modes/IModeController.h"
#include "net/realtime/IGameClient.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/preload/EntityPreloaders.h"
#include "presentation/preload/GameModePreloaders.h"
#include "presentation/snake/ISnakeViews.h"
#include "presentation/snake/SnakeView.h"
#include "presentation/views/ClipUtils.h"
#include "presentation/views/EntityPools.h"
#include "presentation/views/KillCoinView.h"
#include "simulation/level/GroundMapBuffers.h"
#include "simulation/level/LevelModel.h"
#include "simulation/models/KillCoinModel.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"
#include "ui/match/GameNotificationContainer.h"

namespace brenmoor {

DeathMatchManager::DeathMatchManager() {
    // Bound once, because adding and removing the listener must both be given this same callback.
    messageListener_ = Callback<IncomingGameStateMessage&>::Bind(this, &DeathMatchManager::OnMessage);
}

DeathMatchManager::~DeathMatchManager() = default;

void DeathMatchManager::Initialize(const DeathMatchModeDescription* deathMatchDescription, IModeController* controller,
                                   ISnakeViews* controllerSnakeManager, IGameClient* gameClient,
                                   SnakeDeathTypeExplanation* deathTypeExplanation,
                                   DeathMatchModePreloader* deathMatchPreloader, engine::Transform* parentContainer,
                                   const LevelModel* levelModel, Grid2DMaxRadiusReference* matchGridReference,
                                   const GroundMapBuffers* groundMapBuffers, engine::Camera* playerCamera,
                                   const INetworkTime* matchNetworkTime, DeathMatchLeaderboardPanel* panel,
                                   engine::Transform* playerCanvas, std::optional<float> matchServerStartTime) {
    // Rejected before anything is stored or subscribed: later methods such as AppearKillCoins and
    // killCoinScore use the description without a null check.
    if (deathMatchDescription == nullptr)
        throw std::invalid_argument("DeathMatchManager.Initialize: no DeathMatch mode description");
    // The base call comes before the rest because the code below reads snakeManager, client and
    // gameController, which this body does not assign itself.
    GameModeManager::Initialize(deathMatchDescription, controller, controllerSnakeManager, gameClient,
                                deathTypeExplanation, deathMatchPreloader);
    deathMatchDescription_ = deathMatchDescription;
    deathMatchPreloader_ = deathMatchPreloader;
    level_ = levelModel;
    gridReference_ = matchGridReference;
    if (groundMapBuffers != nullptr) {
        groundMaps_ = groundMapBuffers->groundMaps;
        hasGroundMaps_ = true;
    }
    networkTime_ = matchNetworkTime;
    leaderboardPanel_ = panel;
    // Without a start time the countdown runs from server time zero.
    serverStartTime_ = matchServerStartTime.value_or(0.0f);
    visibilityChecker_.emplace(playerCamera, VIEWPORT_OFFSET_FOR_GRAPHICS);
    killCoinContainer_ =
        engine::GameObject::Create("KillCoinContainer", parentContainer != nullptr ? parentContainer : &transform());
    // With no coin description there is no pool, and CreateKillCoin then returns null for each
    // message while scores still work.
    if (deathMatchDescription_->killCoinDescription != nullptr)
        killCoinPool_ = std::make_unique<KillCoinPool>(
            *deathMatchDescription_->killCoinDescription, gridReference_, &killCoinContainer_->transform(),
            deathMatchPreloader_ != nullptr ? deathMatchPreloader_->killCoinPreloader() : nullptr);

    subscriptions_.clear();
    if (snakeManager != nullptr) {
        subscriptions_.push_back(
            snakeManager->SnakeViewCreatedEvent().Subscribe([this](SnakeView* v) { OnSnakeCreated(v); }));
        subscriptions_.push_back(snakeManager->SnakeKilledEvent().Subscribe(
            [this](int d, int k, std::uint32_t p, SnakeDeathType r) { OnSnakeKilled(d, k, p, r); }));
        // Kept apart from subscriptions_ because its handler unsubscribes it after the first
        // hatch, while the others stay until OnDestroy.
        localHatched_ = snakeManager->LocalSnakeHatchedEvent().Subscribe([this] { OnLocalSnakeHatched(); });
        subscriptions_.push_back(snakeManager->PlayerSnakeDeadEvent().Subscribe(
            [this](SnakeModel* m, std::uint32_t p, std::uint8_t k, SnakeDeathType r) {
                OnPlayerSnakeDead(m, p, k, r);
            }));
        // Snakes whose views exist already raised their event before this subscription, so they
        // get their records here. OnSnakeCreated skips known ids, so meeting a snake twice does no
        // harm.
        for (SnakeView* view : snakeManager->GetSnakeViews()) OnSnakeCreated(view);
    }
    if (client != nullptr) {
        client->AddMessageListener(messageListener_);
        listening_ = true;
    }
    SubscribeDisconnected();
    if (gameController != nullptr) {
        // Quitting runs EndGame alone: it releases the connection handling but grants no reward
        // and opens no time-up menu, which is EndMatch's work.
        subscriptions_.push_back(gameController->QuitGameEvent().Subscribe([this] { EndGame(); }));
        // A revive watches the connection again, as the live snake did.
        subscriptions_.push_back(gameController->ReviveEvent().Subscribe([this] {
            if (!isGameEnded_) SubscribeDisconnected();
        }));
    }
    const ObjectTemplate* timeTemplate = deathMatchPreloader_ != nullptr ? deathMatchPreloader_->timePrefab() : nullptr;
    if (timeTemplate != nullptr) {
        if (engine::GameObject* time =
                timeTemplate->Instantiate(playerCanvas != nullptr ? playerCanvas : &transform())) {
            deathMatchTime_ = time->GetComponentInChildren<DeathMatchTime>(true);
            if (deathMatchTime_ != nullptr) deathMatchTime_->SetDeathMatchManager(this);
        }
    }
}

// ---------------------------------------------------------------- scores and time

float DeathMatchManager::GetScore(int snakeId) const {
    // An unknown snake reads as 0, so a caller can't tell it from a snake that has no points yet.
    auto it = scores_.find(snakeId);
    return it != scores_.end() ? it->second->score : 0.0f;
}

std::vector<const DeathMatchScore*> DeathMatchManager::GetScores() const {
    std::vector<const DeathMatchScore*> result;
    result.reserve(scores_.size());
    // The result holds plain pointers to records owned by scores_; they must not be deleted or
    // kept beyond this manager.
    for (const auto& [id, score] : scores_) result.push_back(score.get());
    return result;
}

std::vector<DeathMatchScore*> DeathMatchManager::GetScores() {
    std::vector<DeathMatchScore*> result;
    result.reserve(scores_.size());
    for (const auto& [id, score] : scores_) result.push_back(score.get());
    return result;
}

std::vector<const DeathMatchScore*> DeathMatchManager::GetSortedScores() const {
    std::vector<const DeathMatchScore*> result = GetScores();
    // A stable sort leaves snakes that RanksBefore treats as equal in the order scores_ yields
    // them, so ties don't swap places between calls while the map is unchanged.
    std::stable_sort(result.begin(), result.end(),
                     [](const DeathMatchScore* a, const DeathMatchScore* b) { return a->RanksBefore(*b); });
    return result;
}

float DeathMatchManager::GetTimeLeft() const {
    const float duration = deathMatchDescription_ != nullptr ? deathMatchDescription_->gameDuration : 0.0f;
    if (networkTime_ == nullptr) return duration;
    const float now = networkTime_->GetServerTime(engine::Time::time());
    // With a duration of 120 and a start at 1000, server time 1030 gives 90 and 1125 gives 0. A
    // clock still before the start gives the full 120. The max keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    return std::clamp(duration - (now - serverStartTime_), 0.0f, std::max(duration, 0.0f));
}

float DeathMatchManager::gameDuration() const {
    // Zero until the local snake first hatches, then real time since that moment, frozen once
    // EndMatch sets stopwatchEnd_.
    if (!stopwatchStart_) return 0.0f;
    const float end = stopwatchEnd_ ? *stopwatchEnd_ : engine::Time::realtimeSinceStartup();
    return end - *stopwatchStart_;
}

// Ranks count from 1, so the first sorted record gives 1; 0 means that the local snake has no
// record or there is no snake manager.
int DeathMatchManager::GetPlayerRank() const {
    if (snakeManager == nullptr) return 0;
    const int local = snakeManager->localPlayerId();
    const std::vector<const DeathMatchScore*> sorted = GetSortedScores();
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i]->snakeId == local) return static_cast<int>(i) + 1;
    return 0;
}

// Returns null for a coin that isn't on the map, also for one already picked up but still being
// sucked in, since PickUpKillCoin erases the entry first. GetKillCoinModel throws in the same
// cases.
KillCoinModel* DeathMatchManager::FindKillCoinModel(std::uint16_t id) const {
    auto it = killCoins_.find(id);
    return it != killCoins_.end() && it->second != nullptr ? it->second->model() : nullptr;
}

KillCoinModel& DeathMatchManager::GetKillCoinModel(std::uint16_t id) const {
    KillCoinModel* model = FindKillCoinModel(id);
    if (model == nullptr)
        throw std::out_of_range(engine::Log::Format("DeathMatchManager.GetKillCoinModel: no kill coin {0} shown", id));
    return *model;
}

void DeathMatchManager::AddScore(int snakeId, float amount) {
    // Pickups still waiting in PickUpAfter can arrive after the end message; this stops them from
    // adding to the server's final scores.
    if (isGameEnded_) return;
    // The stored score never drops below zero, but OnScoreChange gets the amount as it came: a
    // score of 3 with an amount of -5 becomes 0 and reports -5. The report also goes out for a
    // snake without a record.
    if (auto it = scores_.find(snakeId); it != scores_.end())
        it->second->score = std::max(it->second->score + amount, 0.0f);
    OnScoreChange(snakeId, amount);
}

float DeathMatchManager::killCoinScore() const {
    return deathMatchDescription_->killCoinDescription != nullptr ? deathMatchDescription_->killCoinDescription->score
                                                                  : 0.0f;
}

void DeathMatchManager::OnSnakeCreated(SnakeView* view) {
    if (view == nullptr || view->model() == nullptr) return;
    const int id = view->model()->id();
    // A further view for the same snake id, as when a snake comes back, keeps the record and the
    // points earned so far.
    if (scores_.count(id) != 0) return;
    scores_[id] = std::make_unique<DeathMatchScore>(view->model()->playerModel, id);
}

void DeathMatchManager::OnSnakeKilled(int deadId, int killerId, std::uint32_t pelletCount, SnakeDeathType) {
    // A death with no other snake (an obstacle, the arena) gives nobody points.
    if (killerId == deadId) return;
    // The killer's points come from the dead snake's pellet count, converted by the mode
    // description.
    AddScore(killerId, deathMatchDescription_->GetScore(static_cast<float>(pelletCount)));
}

// ---------------------------------------------------------------- messages

void DeathMatchManager::OnMessage(IncomingGameStateMessage& message) {
    if (client == nullptr) return;
    // One buffer per killer for this message, taken from the free ones.
    std::vector<std::shared_ptr<KillCoinsBuffer>> taken;
    // Additions are handled before removals, and the end message last, so its scores overwrite
    // whatever the removals in the same message added.
    client->ProcessMessages<AddKillCoinReliableMessage>(message, [&](const AddKillCoinReliableMessage& m) {
        for (auto& buffer : taken) {
            // A buffer enters taken only after its first push_back, so front() is valid here. The
            // return below leaves just this lambda, and the next message is then processed.
            if (buffer->front().killerId == m.killerId) {
                buffer->push_back(m);
                return;
            }
        }
        std::shared_ptr<KillCoinsBuffer> buffer;
        if (!killCoinsBuffers_.empty()) {
            buffer = std::move(killCoinsBuffers_.back());
            killCoinsBuffers_.pop_back();
        } else {
            buffer = std::make_shared<KillCoinsBuffer>();
        }
        buffer->push_back(m);
        taken.push_back(std::move(buffer));
    });
    // Each killer's coins run in a coroutine of their own, so two deaths in one message appear
    // side by side, not one after the other.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) StartCoroutine(AppearKillCoins(*it));
    client->ProcessMessages<RemoveKillCoinReliableMessage>(
        message, [this](const RemoveKillCoinReliableMessage& m) { RemoveKillCoin(m); });
    client->ProcessMessages<EndDeathmatchGameReliableMessage>(message,
                                                              [this](const EndDeathmatchGameReliableMessage& m) {
                                                                  if (!isGameEnded_) EndMatch(m);
                                                              });
}

// Shows one killer's coins in random order, spread evenly over the animation duration. The
// coroutine shares ownership of the buffer, so it stays valid across frames after OnMessage has
// returned.
engine::Routine DeathMatchManager::AppearKillCoins(std::shared_ptr<KillCoinsBuffer> buffer) {
    IListExtension::Shuffle(*buffer);
    // The buffer holds at least one coin, so the division is sound. Four coins over 1 second give
    // a delay of 0.25.
    const float delay =
        deathMatchDescription_->snakeDeadKillCoinsAnimationDuration / static_cast<float>(buffer->size());
    // Starting with one full delay shows the first coin without waiting. With a delay of 0.25 and
    // frames of 0.1, the second follows three frames later, at 0.3, and 0.05 is carried over. A
    // long frame of 0.6 shows two coins and carries 0.1.
    float accumulated = delay;
    std::size_t next = 0;
    while (true) {
        while (next < buffer->size() && accumulated >= delay) {
            KillCoinView* coin = CreateKillCoin((*buffer)[next++]);
            // A coin that can't be shown uses up no delay, so the next one is tried in the same
            // frame.
            if (coin == nullptr) continue;
            const KillCoinPreloader* sounds =
                deathMatchPreloader_ != nullptr ? deathMatchPreloader_->killCoinPreloader() : nullptr;
            // Coins outside the view go straight to the idle animation, without the appear sound.
            if (visibilityChecker_ && visibilityChecker_->IsVisible(coin->model()->position())) {
                coin->PlayAppearAnimation();
                if (sounds != nullptr) coin->TryPlaySound(sounds->appearSound());
            } else {
                coin->PlayIdleAnimation();
            }
            accumulated -= delay;
        }
        if (next >= buffer->size()) break;
        co_await engine::NextFrame{};
        accumulated += engine::Time::deltaTime();
    }
    // Cleared before it goes back, because OnMessage appends to a reused buffer without emptying
    // it.
    buffer->clear();
    killCoinsBuffers_.push_back(std::move(buffer));
}

KillCoinView* DeathMatchManager::CreateKillCoin(const AddKillCoinReliableMessage& message) {
    const std::int32_t sequence = client->GetSequence(message.rawSequence);
    bool isLast = false;
    // The creation is registered before the other checks, so it is on record even if no view
    // results. A coin may have waited several frames in its buffer, and its removal may be
    // registered by then; isLast tells whether the creation is still the latest event.
    lifecycleEventCollection_.TryRegisterEvent(message.id, sequence, LifecycleEvent{LifecycleEventType::Creation},
                                               isLast);
    if (!isLast || killCoins_.count(message.id) != 0 || killCoinPool_ == nullptr) return nullptr;
    KillCoinView* view = killCoinPool_->BorrowObject();
    if (view == nullptr || view->model() == nullptr) return nullptr;
    glm::vec3 position = level_ != nullptr ? level_->GetGlobalPosition(message.position) : glm::vec3(0.0f);
    // The height is looked up from the global position, so the level's conversion must come first;
    // without ground maps the converted height stays.
    if (hasGroundMaps_) position.y = groundMaps_.GetHeight(position);
    view->model()->Initialize(message.id, message.killerId, position);
    killCoins_[message.id] = view;
    return view;
}

void DeathMatchManager::RemoveKillCoin(const RemoveKillCoinReliableMessage& message) {
    const std::int32_t sequence = client->GetSequence(message.rawSequence);
    bool isLast = false;
    // A removal that the collection refuses stops here and so adds no points. isLast is not
    // tested, because an accepted removal still scores even when a later event exists;
    // PickUpKillCoin decides about the view.
    if (!lifecycleEventCollection_.TryRegisterEvent(message.entityId, sequence,
                                                    LifecycleEvent{LifecycleEventType::Destruction}, isLast))
        return;
    // The local player's own pickup is applied at once, while other players' pickups wait for what
    // is left of the interpolation, so the coin goes when their snake is seen to reach it.
    if (snakeManager != nullptr && static_cast<int>(message.playerId) == snakeManager->localPlayerId()) {
        PickUpKillCoin(message.entityId, message.playerId, sequence);
        return;
    }
    float left = 0.0f;
    if (networkTime_ != nullptr)
        left = networkTime_->GetInterpolationDurationLeft(engine::Time::time(),
                                                          client->GetMessageTime(message.rawSequence));
    // Written as a negated comparison so that a NaN duration also leads to an immediate pickup and
    // never reaches the wait.
    if (!(left > 0.0f)) {
        PickUpKillCoin(message.entityId, message.playerId, sequence);
        return;
    }
    StartCoroutine(PickUpAfter(left, message.entityId, message.playerId, sequence));
}

// Takes plain values, not the message, because a reference to the message could dangle once the
// coroutine resumes.
engine::Routine DeathMatchManager::PickUpAfter(float seconds, std::uint16_t coinId, std::uint8_t collectorId,
                                               std::int32_t sequence) {
    co_await engine::WaitSeconds{seconds};
    PickUpKillCoin(coinId, collectorId, sequence);
}

void DeathMatchManager::PickUpKillCoin(std::uint16_t coinId, std::uint8_t collectorId, std::int32_t sequence) {
    // Points are added before the checks on the coin, so a pickup counts even if its coin was
    // never shown.
    AddScore(collectorId, killCoinScore());
    const auto* events = lifecycleEventCollection_.GetEntityEvents(coinId);
    // During the wait the id may have been used again. If removal 40 of coin 7 was waiting and a
    // creation with sequence 45 came in, the last event is no longer removal 40, and the new coin
    // 7 stays.
    const bool newest = events != nullptr && !events->empty() &&
                        events->back().Equals(sequence, LifecycleEvent{LifecycleEventType::Destruction});
    auto it = killCoins_.find(coinId);
    if (!newest || it == killCoins_.end()) return;
    KillCoinView* coin = it->second;
    // Erased before the suck-in animation, so the id is free for a new coin while the old view is
    // still moving.
    killCoins_.erase(it);
    KillCoinModel& model = *coin->model();
    SnakeView* collector = snakeManager != nullptr ? snakeManager->GetSnakeView(collectorId) : nullptr;
    if (collector != nullptr && collector->isHeadVisible() && visibilityChecker_ &&
        visibilityChecker_->IsVisible(model.position())) {
        const KillCoinPreloader* sounds =
            deathMatchPreloader_ != nullptr ? deathMatchPreloader_->killCoinPreloader() : nullptr;
        if (sounds != nullptr) collector->PlaySound(StoredClip(sounds->collectSound()), false);
        // The animation can finish after this manager or the view is gone, so the callback holds
        // only weak references and tests both before it touches either.
        std::weak_ptr<bool> alive = alive_;
        engine::WeakRef<KillCoinView> coinRef(coin);
        collector->SuckIn(*coin, [this, alive, coinRef] {
            if (alive.expired() || !*alive.lock()) return;
            if (KillCoinView* view = coinRef.Get()) DestroyKillCoin(view);
        });
    } else {
        DestroyKillCoin(coin);
    }
    KillCoinCollectedEvent(static_cast<int>(collectorId), model);
}

void DeathMatchManager::DestroyKillCoin(KillCoinView* view) {
    if (view == nullptr) return;
    if (KillCoinModel* model = view->model()) {
        auto it = killCoins_.find(model->id());
        // The entry may by now belong to a newer coin with the same id, so it is erased only if it
        // still points to this view.
        if (it != killCoins_.end() && it->second == view) killCoins_.erase(it);
        model->Destroy();
    }
    if (killCoinPool_ != nullptr) killCoinPool_->ReturnObject(view);
}

// ---------------------------------------------------------------- the end

void DeathMatchManager::StopListening() {
    // The flag lets EndMatch and OnDestroy both call this; the second call removes nothing.
    if (client != nullptr && listening_) client->RemoveMessageListener(messageListener_);
    listening_ = false;
}

void DeathMatchManager::EndMatch(const EndDeathmatchGameReliableMessage& message) {
    StopListening();
    // Set before the scores are written, so AddScore can't change them from here on, and a
    // DeathSequence still waiting won't open its menu.
    isGameEnded_ = true;
    if (stopwatchStart_ && !stopwatchEnd_) stopwatchEnd_ = engine::Time::realtimeSinceStartup();
    const int count = message.scores.Length();
    // The message's scores are indexed by snake id. A record whose id lies outside the list keeps
    // its locally counted score.
    for (auto& [id, record] : scores_)
        if (id >= 0 && id < count) record->score = static_cast<float>(message.scores[id]);
    if (leaderboardPanel_ != nullptr) leaderboardPanel_->RefreshEntries();
    // The rank is taken after the final scores are in place; earlier it would reward the position
    // in the local count.
    if (gameController != nullptr) gameController->CreateAndGrantGameRewards(GetPlayerRank());
    EndGame();
    GameEnded();
    if (menus != nullptr) {
        // Menus already open, such as the die menu, are closed first so that the time-up menu
        // doesn't stack on top of them.
        if (menus->IsAnyMenuOpen()) menus->BackToRootMenu();
        menus->OpenDeathMatchTimeUpMenu();
    }
}

void DeathMatchManager::EndGame() {
    // Dropped first, so a connection that closes after the end of the game doesn't bring up the
    // error menu.
    UnsubscribeDisconnected();
    if (gameController != nullptr) gameController->DisableTimeOut();
    if (snakeManager != nullptr) snakeManager->EndGame();
}

void DeathMatchManager::SubscribeDisconnected() {
    // An id of 0 means not subscribed. The test makes repeated calls harmless, so a revive while
    // still subscribed adds no second listener.
    if (client == nullptr || disconnectedId_ != 0) return;
    disconnectedId_ = client->AddDisconnectedListener([this](auto*) { OnDisconnected(); });
}

void DeathMatchManager::UnsubscribeDisconnected() {
    if (client != nullptr && disconnectedId_ != 0) client->RemoveDisconnectedListener(disconnectedId_);
    disconnectedId_ = 0;
}

void DeathMatchManager::OnDisconnected() {
    // A time-out or a teardown already under way leads to the disconnection itself, so no error
    // menu is shown for it.
    if (gameController != nullptr && (gameController->IsTimingOut() || gameController->IsTearingDown())) return;
    if (menus != nullptr)
        menus->ShowConnectionErrorMenu("ServerDisconnectionErrorMessage",
                                       AnalyticsErrorMessage::DisconnectedGameServer);
}

// ---------------------------------------------------------------- the local snake

void DeathMatchManager::OnLocalSnakeHatched() {
    // Only the first hatch counts: a later one after a revive neither restarts the stopwatch nor
    // shows the notification again.
    localHatched_.Unsubscribe();
    stopwatchStart_ = engine::Time::realtimeSinceStartup();
    if (gameNotificationContainer != nullptr) gameNotificationContainer->TryShowNotification();
}

void DeathMatchManager::OnPlayerSnakeDead(SnakeModel*, std::uint32_t, std::uint8_t killerId, SnakeDeathType reason) {
    SnakeView* killer = snakeManager != nullptr ? snakeManager->GetSnakeView(killerId) : nullptr;
    StartCoroutine(DeathSequence(reason, killer != nullptr ? killer->model() : nullptr, killerId));
}

engine::Routine DeathMatchManager::DeathSequence(SnakeDeathType reason, SnakeModel* killerModel,
                                                 std::uint8_t killerId) {
    // The view is tracked weakly from before the wait, because the raw model pointer alone can't
    // show whether the killer disappeared during it. killerId and the reason still reach the menu
    // when the model is dropped.
    engine::WeakRef<SnakeView> killerView(snakeManager != nullptr ? snakeManager->GetSnakeView(killerId) : nullptr);
    co_await HandleSnakeDeath(reason);
    // The killer's model may have gone with its view meanwhile.
    if (killerView.Get() == nullptr) killerModel = nullptr;
    // The match may have ended during the explanation: the time-up menu is already up, and the
    // end that closes a die menu has passed, so none opens over it.
    if (isGameEnded_) co_return;
    if (menus != nullptr) menus->OpenDeathMatchDieMenu(killerModel, killerId, reason);
}

void DeathMatchManager::Revive(const PowerUpDescription* powerUp) {
    if (gameController != nullptr) {
        gameController->SetGameUIsVisible(true);
        gameController->SetIngameUIPanelVisible(true);
    }
    // Without a reviver there is no item to equip, so the revive goes straight to the controller.
    if (reviver == nullptr) {
        if (gameController != nullptr) gameController->Revive(powerUp);
        return;
    }
    // At most one equip request is pending: a second call cancels the first before it asks again.
    if (equipGameItemRequest_ != nullptr) equipGameItemRequest_->Cancel();
    equipGameItemRequest_.reset();
    std::weak_ptr<bool> alive = alive_;
    // Shared with the callback, which may run after this function returns or inside TryRevive
    // itself. In the second case the flag is true before the request is returned, so the finished
    // request isn't stored.
    auto done = std::make_shared<bool>(false);
    auto request = reviver->TryRevive(powerUp, description, [this, alive, done, powerUp] {
        *done = true;
        // The flag above is set even when the manager is gone, but nothing of this object is
        // touched past this test.
        if (alive.expired() || !*alive.lock()) return;
        equipGameItemRequest_.reset();
        if (gameController != nullptr) gameController->Revive(powerUp);
    });
    // An equip confirmed at once leaves nothing pending; no request: the price cannot be paid.
    if (request != nullptr && !*done) equipGameItemRequest_ = std::move(request);
}

void DeathMatchManager::OnDestroy() {
    *alive_ = false;
    // alive_ is already false at this point, so a callback set off by the teardown below returns
    // without using members that are being released.
    subscriptions_.clear();
    localHatched_.Unsubscribe();
    StopListening();
    UnsubscribeDisconnected();
    if (equipGameItemRequest_ != nullptr) equipGameItemRequest_->Cancel();
    equipGameItemRequest_.reset();
    // Covers the coins still in the map; a coin being sucked in has left it already. The models
    // are destroyed before the pool and the container that holds the views.
    for (auto& [id, view] : killCoins_)
        if (view != nullptr && view->model() != nullptr) view->model()->Destroy();
    killCoins_.clear();
    killCoinPool_.reset();
    if (killCoinContainer_ != nullptr) engine::Destroy(killCoinContainer_);
    killCoinContainer_ = nullptr;
}

}  // namespace brenmoor
