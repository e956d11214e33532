/*
 * Counts the local snake's kills from the snake manager's kill event and raises
 * KillCountChangedEvent with each new count. Every counted kill restarts the time that Update
 * checks. When that time runs out, or the local snake dies, the count returns to 0 without the
 * event being raised.
 */
#include "match/celebrations/KillStreakCounter.h"

#include "data/descriptions/SnakeDescription.h"
#include "engine/Time.h"
#include "presentation/snake/ISnakeViews.h"

namespace brenmoor {

void KillStreakCounter::Initialize(ISnakeViews* snakeManager, const SnakeDescription* modeSnakeDescription) {
    snakeManager_ = snakeManager;
    snakeDescription_ = modeSnakeDescription;
    // Dropped first, so a null snake manager leaves no old subscription behind.
    snakeKilled_.Unsubscribe();
    if (snakeManager_ != nullptr)
        snakeKilled_ = snakeManager_->SnakeKilledEvent().Subscribe(
            [this](int dead, int killer, std::uint32_t pellets, SnakeDeathType reason) {
                OnSnakeKilled(dead, killer, pellets, reason);
            });
}

float KillStreakCounter::killStreakDuration() const {
    return snakeDescription_ != nullptr ? snakeDescription_->killStreakDuration : SnakeDescription{}.killStreakDuration;
}

void KillStreakCounter::OnSnakeKilled(int deadId, int killerId, std::uint32_t /*pelletCount*/,
                                      SnakeDeathType /*reason*/) {
    const int local = snakeManager_ != nullptr ? snakeManager_->localPlayerId() : -1;
    if (local < 0) return;
    if (deadId == local) {
        killCount_ = 0;
        return;
    }
    if (killerId != local) return;
    ++killCount_;
    startTime_ = engine::Time::time();
    KillCountChangedEvent(killCount_);
}

void KillStreakCounter::Update() {
    // With a duration of 5 and the last kill at 10, the count returns to 0 on the first Update at
    // 15 or later.
    if (killCount_ >= 1 && engine::Time::time() - startTime_ >= killStreakDuration()) killCount_ = 0;
}

void KillStreakCounter::OnDestroy() { snakeKilled_.Unsubscribe(); }

}  // namespace brenmoor
