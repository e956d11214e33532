#pragma once
// Counts the local snake's kills in a streak: a run of kills each at most the snake
// description's killStreakDuration after the previous one. The local snake's death ends it.

#include <cstdint>

#include "core/events/GameEventEnums.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

class ISnakeViews;
class SnakeDescription;

class KillStreakCounter : public engine::Component {
public:
    engine::Event<int> KillCountChangedEvent;

    // Subscribes to the snake manager's kills; call before any checker subscribes.
    void Initialize(ISnakeViews* snakeManager, const SnakeDescription* modeSnakeDescription);
    int killCount() const { return killCount_; }
    float startTime() const { return startTime_; }
    float killStreakDuration() const;

    void Update() override;
    void OnDestroy() override;

private:
    void OnSnakeKilled(int deadId, int killerId, std::uint32_t pelletCount, SnakeDeathType reason);

    ISnakeViews* snakeManager_ = nullptr;
    const SnakeDescription* snakeDescription_ = nullptr;
    int killCount_ = 0;
    float startTime_ = 0.0f;
    engine::Subscription snakeKilled_;
};

}  // namespace brenmoor
