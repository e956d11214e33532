#pragma once
// The least of the DeathMatch HUD: the remaining-time display, which shows what its clock
// answers each frame, and the in-match leaderboard, which redraws on request. The match UI
// and the leaderboard screens replace them.
#include <cmath>

#include "engine/Component.h"

namespace brenmoor {

class DeathMatchManager;
class ISnakeViews;
class PlayerManager;

class IDeathMatchClock {
public:
    virtual ~IDeathMatchClock() = default;
    // Seconds left in the match.
    virtual float GetTimeLeft() const = 0;
};

class DeathMatchTime final : public engine::Component {
public:
    void SetDeathMatchManager(IDeathMatchClock* manager) {
        clock_ = manager;
        Refresh();
    }
    void Update() override { Refresh(); }
    IDeathMatchClock* clock() const { return clock_; }
    // Whole seconds shown, rounded up so that 0 shows only once the time is out.
    int shownSeconds() const { return shownSeconds_; }

private:
    void Refresh() {
        if (clock_ != nullptr) shownSeconds_ = static_cast<int>(std::ceil(clock_->GetTimeLeft()));
    }
    IDeathMatchClock* clock_ = nullptr;
    int shownSeconds_ = 0;
};

class DeathMatchLeaderboardPanel final : public engine::Component {
public:
    void Initialize(PlayerManager* playerManager, ISnakeViews* snakeManager, DeathMatchManager* manager) {
        playerManager_ = playerManager;
        snakeManager_ = snakeManager;
        manager_ = manager;
    }
    void RefreshEntries() { ++refreshCount_; }
    DeathMatchManager* manager() const { return manager_; }
    int refreshCount() const { return refreshCount_; }

private:
    PlayerManager* playerManager_ = nullptr;
    ISnakeViews* snakeManager_ = nullptr;
    DeathMatchManager* manager_ = nullptr;
    int refreshCount_ = 0;
};

}  // namespace brenmoor
