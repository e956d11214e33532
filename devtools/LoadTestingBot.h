#pragma once
// One load-testing bot with its two worker tasks: the brain's decision and the snake's step.
// The manager schedules them in batches and completes each batch within the frame.
#include <memory>

#include <glm/vec2.hpp>

#include "core/jobs/ITask.h"
#include "core/jobs/ManagedJob.h"
#include "devtools/LoadTestingSnakeBot.h"
#include "match/controller/SnakeTasks.h"

namespace brenmoor {

class LoadTestingSnakeBotAITask final : public ITask {
public:
    explicit LoadTestingSnakeBotAITask(LoadTestingSnakeBot* bot_) : bot(bot_) {}
    void Execute() override { bot->UpdateBot(safeAreaCenter, safeAreaRadiusSqr); }

    LoadTestingSnakeBot* bot;
    glm::vec2 safeAreaCenter{0.0f};
    float safeAreaRadiusSqr = 0.0f;
};

class LoadTestingSnakeBotUpdateTask final : public ITask {
public:
    LoadTestingSnakeBotUpdateTask(LoadTestingSnakeBot* bot_, const TimeInfo* timeInfo_)
        : bot(bot_), timeInfo(timeInfo_) {}
    void Execute() override { bot->Update(timeInfo->time, timeInfo->deltaTime); }

    LoadTestingSnakeBot* bot;
    const TimeInfo* timeInfo;
};

class LoadTestingBot {
public:
    // `timeInfo` is the manager's, written before every update batch.
    LoadTestingBot(std::unique_ptr<LoadTestingSnakeBot> bot, const TimeInfo* timeInfo);
    ~LoadTestingBot();
    LoadTestingBot(const LoadTestingBot&) = delete;
    LoadTestingBot& operator=(const LoadTestingBot&) = delete;

    // Disposes both jobs, then destroys the bot gracefully.
    void Destroy();
    // Destroys the bot, telling the server or not.
    void Destroy(bool disconnectGracefully);

    LoadTestingSnakeBot* snakeBot() const { return snakeBot_.get(); }
    LoadTestingSnakeBotAITask& aiTask() { return *aiTask_; }
    const ManagedJob& aiJob() const { return aiJob_; }
    const ManagedJob& updateJob() const { return updateJob_; }

private:
    std::unique_ptr<LoadTestingSnakeBot> snakeBot_;
    std::shared_ptr<LoadTestingSnakeBotAITask> aiTask_;
    ManagedJob aiJob_;
    std::shared_ptr<LoadTestingSnakeBotUpdateTask> updateTask_;
    ManagedJob updateJob_;
};

}  // namespace brenmoor
