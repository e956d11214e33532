/*
 * Counts the local player's task progress from what happens in the match. The On... handlers, some
 * subscribed in Initialize and others called with a finished record, filter for the local snake
 * and build an event message. HandleMessage offers that message to every task slot and raises the
 * counts of those that accept it. Update keeps the longest snake and the local peak pellet count,
 * which the death and kill messages need later. tasksProgress hands out the counts, and
 * ClearTasksProgress restarts them.
 */
#include "offline/server/FakeServerTaskManager.h"

#include <cmath>

#include "core/events/GameEventMessages.h"
#include "core/time/GameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/ServiceSettingsDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "match/Game.h"
#include "match/celebrations/KillStreakCounter.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "offline/server/CollisionManager.h"
#include "offline/server/CritterLookup.h"
#include "offline/server/OfflineNumbers.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/models/PelletModel.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

FakeServerTaskManager::FakeServerTaskManager(std::vector<std::shared_ptr<TaskSlot>> taskSlots)
    : taskSlots_(std::move(taskSlots)) {
    // Progress entry i belongs to slot i throughout the class, so an empty slot gets a placeholder
    // with id 0 rather than being skipped.
    tasksProgress_.reserve(taskSlots_.size());
    for (const auto& slot : taskSlots_)
        tasksProgress_.emplace_back(slot == nullptr || slot->IsFree() ? 0 : slot->taskDescriptionId(), 0);
}

FakeServerTaskManager::~FakeServerTaskManager() { Destroy(); }

void FakeServerTaskManager::Initialize(GameController* gameController, CollisionManager* collisionManager) {
    if (gameController == nullptr) return;
    gameController_ = gameController;
    // Kept beside the raw pointer, which cannot tell whether the controller still exists; Update
    // checks both.
    gameControllerRef_ = static_cast<engine::Component*>(gameController);
    gameModeDescription_ = gameController->gameModeDescription();
    snakeManager_ = gameController->snakeManager();
    collisionManager_ = collisionManager;
    if (DescriptionDatabase::HasInstance()) {
        auto configurations = DescriptionDatabase::instance().FindDescriptions<AppConfigurationDescription>();
        // The first configuration counts; with none, the member keeps the value it had.
        for (AppConfigurationDescription& configuration : configurations) {
            becomeLongestSnakeMinPelletCount = configuration.becomeLongestSnakeMinPelletCount;
            break;
        }
    }
    killStreakCounter_ = gameController->gameObject().GetComponentInChildren<KillStreakCounter>(true);
    subscriptions_.push_back(
        gameController->WillCreateGameRewardsEvent.Subscribe([this](int rank) { OnWillCreateGameRewards(rank); }));
    if (SnakeManager* snakes = snakeManager_.Get())
        subscriptions_.push_back(
            snakes->SnakeCreatedEvent.Subscribe([this](SnakeView* view) { OnSnakeCreated(view); }));
    if (collisionManager != nullptr)
        subscriptions_.push_back(collisionManager->FireBallImpactEvent.Subscribe(
            [this](FireBallModel* fireBall, FireBallImpactType type, std::uint8_t owner,
                   std::optional<std::uint8_t> impacted,
                   std::optional<float> damage) { OnFireBallImpact(fireBall, type, owner, impacted, damage); }));
    if (BrenmoorLocalUser* user = gameController->game() != nullptr ? gameController->game()->localUser() : nullptr)
        subscriptions_.push_back(user->GameItemsEquippedEvent.Subscribe([this] { RefreshTasksProgress(); }));
}

void FakeServerTaskManager::Destroy() {
    // The handlers capture this, so they are dropped here, and the destructor runs this too. The
    // power-up subscription is held apart because it changes with each local snake.
    subscriptions_.clear();
    localPowerUpUsed_.Unsubscribe();
}

GameMode FakeServerTaskManager::gameMode() const {
    return gameModeDescription_ != nullptr ? gameModeDescription_->gameMode : GameMode::EndlessMode;
}

SnakeView* FakeServerTaskManager::LocalSnake() const {
    SnakeManager* snakes = snakeManager_.Get();
    return snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
}

std::vector<TaskProgressRecord> FakeServerTaskManager::tasksProgress() const {
    std::vector<TaskProgressRecord> records;
    for (const TaskProgress& progress : tasksProgress_)
        if (progress.count > 0) records.push_back(TaskProgressRecord{progress.id, progress.count});
    return records;
}

void FakeServerTaskManager::ClearTasksProgress() {
    // Keeps the task ids, so a later refresh sees the same tasks and not new ones: id 7 with count
    // 3 becomes id 7 with count 0.
    for (TaskProgress& progress : tasksProgress_) progress = TaskProgress(progress.id, 0);
}

void FakeServerTaskManager::RefreshTasksProgress() {
    for (std::size_t i = 0; i < taskSlots_.size(); ++i) {
        const TaskSlot* slot = taskSlots_[i].get();
        if (slot == nullptr || slot->IsFree()) {
            tasksProgress_[i] = TaskProgress(0, 0);
        } else if (slot->taskDescriptionId() != tasksProgress_[i].id) {
            // Only a changed task starts over: if the slot goes from id 7 to 9, a count of 3 is
            // dropped, while equipping items with id 7 still in place keeps it.
            tasksProgress_[i] = TaskProgress(slot->taskDescriptionId(), 0);
        }
    }
}

void FakeServerTaskManager::HandleMessage(const IGameEventMessage& message) {
    // Read once so that all slots judge the message by the same moment.
    const DateTime now = GameDateTime::instance != nullptr ? GameDateTime::instance->NowUtc() : DateTime::UtcNow();
    for (std::size_t i = 0; i < taskSlots_.size(); ++i) {
        const TaskSlot* slot = taskSlots_[i].get();
        // One message can advance several slots, each by one.
        if (slot != nullptr && slot->CanTaskProgress(now, message)) tasksProgress_[i].IncrementCount();
    }
}

void FakeServerTaskManager::Update() {
    if (gameController_ == nullptr || !gameControllerRef_) return;
    SnakeManager* snakes = snakeManager_.Get();
    if (snakes == nullptr) return;
    SnakeView* local = LocalSnake();
    if (!becomeLongestSnakeHandled_) {
        // The leader before this frame's scan; comparing with it below shows whether the lead has
        // just changed.
        SnakeView* remembered = longestSnake_.Get();
        for (SnakeView* snake : snakes->GetSnakes()) {
            if (snake == nullptr || snake->model() == nullptr) continue;
            SnakeView* longest = longestSnake_.Get();
            // A strictly greater count is needed, so on a tie the earlier leader stays. A leader
            // that is gone or has no model is replaced by the first snake that has one.
            if (longest == nullptr || longest->model() == nullptr ||
                snake->model()->pelletCount() > longest->model()->pelletCount())
                longestSnake_ = snake;
        }
        SnakeView* longest = longestSnake_.Get();
        if (longest != remembered && longest != nullptr && longest == local &&
            local->model()->pelletCount() >= static_cast<float>(becomeLongestSnakeMinPelletCount)) {
            HandleMessage(BecomeLongestSnakeMessage(gameMode()));
            becomeLongestSnakeHandled_ = true;
        }
    }
    if (local == nullptr || local->model() == nullptr) {
        // Without a local snake the peak starts over, so one life does not carry into the next.
        maxPelletCount_ = 0.0f;
    } else {
        // The count may fall during a life, so the highest value is kept for the death message.
        maxPelletCount_ = std::max(maxPelletCount_, local->model()->pelletCount());
    }
}

void FakeServerTaskManager::OnSnakeCreated(SnakeView* snake) {
    SnakeManager* snakes = snakeManager_.Get();
    if (snake == nullptr || snakes == nullptr || snake->model() == nullptr) return;
    // Other players' snakes are ignored; following their power-ups would credit them to the local
    // player.
    if (snake->model()->id() != snakes->localPlayerSnakeId()) return;
    // Assigning replaces the subscription to the previous local snake.
    localPowerUpUsed_ = snake->model()->PowerUpUsedEvent.Subscribe([this](PowerUpModel& p) { OnPowerUpUsed(p); });
    // Each new life can earn the longest-snake message once more.
    becomeLongestSnakeHandled_ = false;
}

void FakeServerTaskManager::OnPelletEaten(const RemoveEntityReliableMessage& message, const PelletModel* pellet) {
    SnakeView* local = LocalSnake();
    if (local == nullptr || local->model() == nullptr || pellet == nullptr || gameModeDescription_ == nullptr) return;
    if (message.playerId != local->model()->id()) return;
    const PowerUpDescription* active = nullptr;
    // Only a timed power-up that is running counts as active; with another kind, or none, the
    // message gets null.
    if (auto* timed = dynamic_cast<const TimedPowerUpModel*>(local->model()->powerUpModel);
        timed != nullptr && timed->IsActive())
        active = &timed->description();
    // The message reads the pellet's description as a field.
    struct EatenPellet {
        const PelletDescription* description;
    } eaten{&pellet->description()};
    HandleMessage(PelletEatenMessage(*gameModeDescription_, eaten, active));
}

void FakeServerTaskManager::OnSnakeDestroyed(const RemoveSnakeReliableMessage& message) {
    SnakeManager* snakes = snakeManager_.Get();
    if (snakes == nullptr) return;
    const int localId = snakes->localPlayerSnakeId();
    if (message.playerId == localId) {
        // Sent before the reset below, because the message carries the peak of the life that just
        // ended.
        HandleMessage(SnakeDeadMessage(gameMode(), message.reason, maxPelletCount_));
        maxPelletCount_ = 0.0f;
        // A snake named as its own killer, as in a death outside the safe area, leaves the earlier
        // nemesis in place.
        if (message.killerId != message.playerId) nemesisId_ = message.killerId;
        localPowerUpUsed_.Unsubscribe();
        return;
    }
    SnakeView* local = LocalSnake();
    if (message.killerId != localId || local == nullptr || local->model() == nullptr) return;
    const std::uint32_t localPellets = OfflineNumbers::ToUInt32(local->model()->pelletCount());
    // Sign of the victim's size against the local snake: 120 pellets against 100 give 1, 80 give
    // -1 and equal counts give 0.
    const int sizeSign = message.pelletCount > localPellets ? 1 : (message.pelletCount < localPellets ? -1 : 0);
    // The added one is this kill, so the model must not have counted it yet when this runs.
    HandleMessage(SnakeKillMessage(gameMode(), message.reason, sizeSign, local->model()->killCount + 1));
    SnakeView* longest = longestSnake_.Get();
    if (longest != nullptr && longest->model() != nullptr && longest->model()->id() == message.playerId)
        HandleMessage(KillLongestSnakeMessage(gameMode()));
    // A first kill makes no streak: a counter at 0 sends nothing, while a counter at 1 sends 2.
    if (KillStreakCounter* streak = killStreakCounter_.Get(); streak != nullptr && streak->killCount() > 0)
        HandleMessage(KillStreakMessage(gameMode(), streak->killCount() + 1));
    if (nemesisId_ == message.playerId) {
        HandleMessage(RevengeMessage(gameMode()));
        // Cleared so that one death by that player allows one revenge.
        nemesisId_ = -1;
    }
}

void FakeServerTaskManager::OnCritterRemoved(const RemoveCritterReliableMessage& message) {
    SnakeView* local = LocalSnake();
    if (local == nullptr || local->model() == nullptr || message.playerId != local->model()->id()) return;
    const PowerUpCritterDescription* critter = CritterLookup::Find(message.descriptionId, gameModeDescription_);
    // An unknown critter still counts as a collected power-up, only without a description.
    HandleMessage(PowerUpCollectedMessage(gameMode(), critter != nullptr ? critter->powerUpDescription : nullptr));
}

void FakeServerTaskManager::OnFireBallImpact(const FireBallModel*, FireBallImpactType impactType, std::uint8_t ownerId,
                                             std::optional<std::uint8_t> impactedPlayerId, std::optional<float>) {
    SnakeManager* snakes = snakeManager_.Get();
    if (snakes == nullptr) return;
    const int localId = snakes->localPlayerSnakeId();
    // Hitting oneself does not count. An impact without a player has an empty id and passes,
    // leaving the impact type to tell the slots what was hit.
    if (ownerId != localId || (impactedPlayerId && *impactedPlayerId == localId)) return;
    HandleMessage(FireBallHitMessage(gameMode(), impactType));
}

void FakeServerTaskManager::OnPowerUpUsed(PowerUpModel& powerUp) {
    // A power-up with several uses counts its first use only.
    if (auto* counted = dynamic_cast<CountPowerUpModel*>(&powerUp); counted != nullptr && counted->useCount >= 2)
        return;
    HandleMessage(PowerUpUsedMessage(gameMode(), &powerUp.description()));
}

void FakeServerTaskManager::OnWillCreateGameRewards(int rank) {
    // Sent for any rank, with the flag marking first place, so tasks for playing and for winning
    // can share one message.
    HandleMessage(GamePlayedMessage(gameMode(), rank == 1));
}

}  // namespace brenmoor
