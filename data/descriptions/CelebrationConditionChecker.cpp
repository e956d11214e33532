/*
 * Turns match events into earned celebrations. The handlers compare each event with the local
 * snake, the streak target or a remembered killer, and raise ShowCelebrationEvent through Show
 * when the condition holds. The revenge checker alone carries state between events: its death
 * handler stores a user id that its kill handler later matches and clears.
 */
#include "data/descriptions/CelebrationConditionChecker.h"

#include "data/descriptions/CelebrationDescription.h"

namespace brenmoor {

// Keeps the description's address, not a copy, so the description has to outlive the checker.
CelebrationConditionChecker::CelebrationConditionChecker(const CelebrationDescription& description_,
                                                         CelebrationManager* celebrationManager_,
                                                         SnakeManager* snakeManager_,
                                                         const ICelebrationMatchState* matchState)
    : description(&description_),
      celebrationManager(celebrationManager_),
      snakeManager(snakeManager_),
      matchState_(matchState) {}

void CelebrationConditionChecker::Unsubscribe() {
    for (engine::Subscription& subscription : subscriptions) subscription.Unsubscribe();
    subscriptions.clear();
}

void HeadCollisionCelebrationConditionChecker::OnSnakeKilled(int32_t, int32_t killerId, int32_t,
                                                             SnakeDeathType reason) {
    if (reason != SnakeDeathType::HeadCollision || matchState_ == nullptr) return;
    // Without a local snake the optional is empty and equals no id, so nothing is shown.
    if (matchState_->localSnakeId() == killerId) Show();
}

KillStreakCelebrationConditionChecker::KillStreakCelebrationConditionChecker(
    const KillStreakCelebrationDescription& description_, CelebrationManager* celebrationManager_,
    SnakeManager* snakeManager_, const ICelebrationMatchState* matchState, KillStreakCounter* killCounter_)
    : CelebrationConditionChecker(description_, celebrationManager_, snakeManager_, matchState),
      killCounter(killCounter_) {}

void KillStreakCelebrationConditionChecker::OnKillCountChanged(int32_t killCount) {
    // The count rises by one per kill and restarts with each streak, so a target fires at most
    // once a streak.
    if (killCount == static_cast<const KillStreakCelebrationDescription*>(description)->killTarget) Show();
}

void RevengeCelebrationConditionChecker::OnPlayerSnakeDead(int32_t, int32_t, int32_t killerId, SnakeDeathType) {
    if (matchState_ == nullptr) return;
    const std::optional<int32_t> local = matchState_->localSnakeId();
    if (local && (killerId & 0xFF) == *local) return;
    // A killer without a known user id leaves the earlier nemesis in place.
    if (std::optional<std::string> userId = matchState_->FindPlayerUserId(killerId)) nemesisId = std::move(userId);
}

void RevengeCelebrationConditionChecker::OnSnakeKilled(int32_t deadSnakeId, int32_t killerId, int32_t, SnakeDeathType) {
    if (matchState_ == nullptr || !nemesisId) return;
    if (matchState_->localSnakeId() != killerId) return;
    // nemesisId holds a value here, so a victim whose user id is unknown cannot match.
    if (matchState_->FindSnakePlayerUserId(deadSnakeId) != nemesisId) return;
    // Cleared before the event goes out, so listeners already see no nemesis and a second kill
    // does not count again.
    nemesisId.reset();
    Show();
}

}  // namespace brenmoor
