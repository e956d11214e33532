/*
 * Turns match events into celebration triggers and registers a maker for each checker type with
 * the description factory. A checker subscribes in its constructor, filters what it hears by the
 * local player's id and calls Fire when its condition holds. The revenge checker is the one with
 * memory of its own: a death of the local snake stores the killer's user id, and later kills are
 * compared with it. The static initialiser at the end links each description type to its checker.
 */
#include "match/celebrations/CelebrationConditionCheckers.h"

#include "data/descriptions/DescriptionFactory.h"
#include "match/IMatchPlayers.h"
#include "match/celebrations/CelebrationManager.h"
#include "match/celebrations/KillStreakCounter.h"
#include "presentation/snake/ISnakeViews.h"
#include "simulation/models/PlayerModel.h"

namespace brenmoor {

// The snake views are read from the manager once, here, so the manager must have them set before
// it creates checkers.
CelebrationConditionChecker::CelebrationConditionChecker(const CelebrationDescription& description,
                                                         CelebrationManager* celebrationManager)
    : description_(&description),
      celebrationManager_(celebrationManager),
      snakeManager_(celebrationManager != nullptr ? celebrationManager->snakeManager() : nullptr) {}

int CelebrationConditionChecker::LocalPlayerId() const {
    return snakeManager_ != nullptr ? snakeManager_->localPlayerId() : -1;
}

HeadCollisionCelebrationConditionChecker::HeadCollisionCelebrationConditionChecker(
    const HeadCollisionCelebrationDescription& description, CelebrationManager* celebrationManager)
    : CelebrationConditionChecker(description, celebrationManager) {
    if (snakeManager_ == nullptr) return;
    snakeKilled_ = snakeManager_->SnakeKilledEvent().Subscribe(
        [this](int /*dead*/, int killer, std::uint32_t, SnakeDeathType reason) {
            const int local = LocalPlayerId();
            // The local >= 0 test keeps a kill with killer -1 from matching the -1 that stands for
            // no local player.
            if (reason == SnakeDeathType::HeadCollision && local >= 0 && killer == local) Fire();
        });
}

KillStreakCelebrationConditionChecker::KillStreakCelebrationConditionChecker(
    const KillStreakCelebrationDescription& description, CelebrationManager* celebrationManager)
    : CelebrationConditionChecker(description, celebrationManager),
      killCounter_(celebrationManager != nullptr ? celebrationManager->killStreakCounter() : nullptr) {
    if (killCounter_ == nullptr) return;
    const std::int32_t target = description.killTarget;
    killCountChanged_ = killCounter_->KillCountChangedEvent.Subscribe([this, target](int count) {
        // Equality makes a streak fire once: with a target of 3 the third kill fires and the
        // fourth does not, until the count starts again from 0.
        if (count == target) Fire();
    });
}

RevengeCelebrationConditionChecker::RevengeCelebrationConditionChecker(const RevengeCelebrationDescription& description,
                                                                       CelebrationManager* celebrationManager)
    : CelebrationConditionChecker(description, celebrationManager) {
    if (snakeManager_ == nullptr) return;
    playerSnakeDead_ = snakeManager_->PlayerSnakeDeadEvent().Subscribe(
        [this](SnakeModel*, std::uint32_t, std::uint8_t killer, SnakeDeathType) { OnPlayerSnakeDead(killer); });
    snakeKilled_ = snakeManager_->SnakeKilledEvent().Subscribe(
        [this](int dead, int killer, std::uint32_t, SnakeDeathType) { OnSnakeKilled(dead, killer); });
}

void RevengeCelebrationConditionChecker::OnPlayerSnakeDead(std::uint8_t killerId) {
    // A death credited to the local player, or to an id with no known player, leaves the earlier
    // nemesis in place.
    if (static_cast<int>(killerId) == LocalPlayerId()) return;
    IMatchPlayers* players = celebrationManager_ != nullptr ? celebrationManager_->playerManager() : nullptr;
    PlayerModel* killer = players != nullptr ? players->GetPlayerByPlayerId(killerId) : nullptr;
    if (killer != nullptr) nemesisId_ = killer->userId;
}

void RevengeCelebrationConditionChecker::OnSnakeKilled(int deadId, int killerId) {
    const int local = LocalPlayerId();
    if (local < 0 || killerId != local || !nemesisId_) return;
    IMatchPlayers* players = celebrationManager_ != nullptr ? celebrationManager_->playerManager() : nullptr;
    PlayerModel* dead = players != nullptr ? players->GetPlayerByPlayerId(deadId) : nullptr;
    if (dead == nullptr || dead->userId != *nemesisId_) return;
    // Cleared before firing, so killing the same player twice after one death celebrates once, and
    // handlers of the event already see no nemesis.
    nemesisId_.reset();
    Fire();
}

namespace {

template <typename Checker, typename Description>
void InstallMaker() {
    DescriptionFactory<ICelebrationConditionChecker, Description, CelebrationManager*>::Install(
        [](const Description& description, CelebrationManager* manager) {
            return std::make_unique<Checker>(description, manager);
        });
}

// The makers are installed as a side effect of initialising this constant; a new checker type
// needs its own line here.
const bool checkerMakersInstalled = [] {
    InstallMaker<HeadCollisionCelebrationConditionChecker, HeadCollisionCelebrationDescription>();
    InstallMaker<KillStreakCelebrationConditionChecker, KillStreakCelebrationDescription>();
    InstallMaker<RevengeCelebrationConditionChecker, RevengeCelebrationDescription>();
    return true;
}();

}  // namespace

}  // namespace brenmoor
