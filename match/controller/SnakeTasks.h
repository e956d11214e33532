#pragma once
// The task objects the snake manager runs on worker threads: one update per remote snake
// each frame and one apply-state per player state of each incoming state message. Each
// touches only its own snake; the shared clock records are written by the main thread
// before the jobs that read them are scheduled.
#include <optional>

#include "core/jobs/ITask.h"
#include "net/protocol/PlayerStateCollection.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

struct TimeInfo {
    float time = 0.0f;
    float deltaTime = 0.0f;
};

class SnakeUpdateTask final : public ITask {
public:
    SnakeUpdateTask(SnakeModel* snake_, bool canUpdateTargetDirection_, const TimeInfo* timeInfo_)
        : snake(snake_), canUpdateTargetDirection(canUpdateTargetDirection_), timeInfo(timeInfo_) {}

    void Execute() override { snake->Update(timeInfo->time, timeInfo->deltaTime, canUpdateTargetDirection); }

    SnakeModel* snake;
    bool canUpdateTargetDirection;
    const TimeInfo* timeInfo;
};

class SnakeApplyServerStateTask final : public ITask {
public:
    SnakeApplyServerStateTask(SnakeModel* snake_, const TimeInfo* timeInfo_) : snake(snake_), timeInfo(timeInfo_) {}

    void Execute() override {
        snake->ApplyServerState(snakeState, timeInfo->time, directionAngle, directionAngularVelocity);
    }

    SnakeModel* snake;
    PlayerState snakeState;
    std::optional<float> directionAngle;
    std::optional<float> directionAngularVelocity;
    const TimeInfo* timeInfo;
};

}  // namespace brenmoor
