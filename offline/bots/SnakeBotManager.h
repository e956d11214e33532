#pragma once
// Turns every snake of an offline match that is not the local player's into a bot: a
// steering brain plugged in as the snake's controls, so the snake manager steers it as it
// steers a player's snake. Each frame a share of the bots thinks, their steering in
// parallel worker jobs completed within the frame, their power-up decisions on the main
// thread after. In DaruzIdezaz the bots aim for a circle between the current and the next
// safe area.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "core/jobs/ITask.h"
#include "core/jobs/ManagedJob.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/jobs/JobHandle.h"

namespace brenmoor {

class DaruzIdezazManager;
class GameController;
class SnakeBotDescription;
class SnakeBotModel;
class SnakeManager;
class SnakeView;

// One bot's steering decision, run on a worker thread.
class SnakeBotUpdateTask final : public ITask {
public:
    explicit SnakeBotUpdateTask(SnakeBotModel* bot) : snakeBot(bot) {}
    void Execute() override;

    SnakeBotModel* snakeBot = nullptr;
    glm::vec2 safeAreaCenter{0.0f};
    // 0 outside DaruzIdezaz.
    float safeAreaRadiusSqr = 0.0f;
};

// Where the DaruzIdezaz bots should be: centre and squared radius (0: anywhere).
struct BotTargetCircle {
    glm::vec2 center{0.0f};
    float radiusSqr = 0.0f;
};

class SnakeBotManager final : public engine::Component {
public:
    static constexpr float TARGET_FPS = 30.0f;
    // The share of the overlap of both safe areas the bots aim for.
    static constexpr float TARGET_RADIUS_FACTOR = 0.75f;

    SnakeBotManager();
    ~SnakeBotManager() override;

    void Initialize(GameController* gameController);

    // The circle halfway between the current and the next safe area.
    static BotTargetCircle ComputeTargetCircle(const glm::vec2& currentCenter, float currentRadius,
                                               const glm::vec2& nextCenter, float nextRadius);
    // How many bots think in a frame of that duration: the frame counts at most 1/30 s, and
    // never more than the bot count, so no bot's job is scheduled twice in a frame.
    static int StepsForFrame(float deltaTime, int botCount, float decisionUpdateTime);

    // The DaruzIdezaz rules the bots read; set by Initialize from the match when present.
    void SetDaruzIdezazManager(DaruzIdezazManager* manager);

    // ---- read by tests
    std::size_t botCount() const { return bots_.size(); }
    SnakeBotModel* bot(std::size_t index) const { return bots_[index].get(); }
    SnakeBotModel* FindBot(int snakeId) const;
    int botUpdateIndex() const { return botUpdateIndex_; }
    float maxDeltaTime() const { return maxDeltaTime_; }
    // The bots chosen in the last frame, in order.
    const std::vector<int>& lastUpdatedBots() const { return lastUpdatedBots_; }
    BotTargetCircle CurrentTargetCircle() const;

    // One frame of thinking with the given duration (Update passes the frame's).
    void Tick(float deltaTime);

    void Update() override;
    void OnDestroy() override;

private:
    // The circle of the DaruzIdezaz manager's current and next safe areas.
    BotTargetCircle SafeAreaTargetCircle() const;
    void OnSnakePreCreation(SnakeView* view);
    void OnSnakeDestroyed(SnakeView* view);

    const SnakeBotDescription* botDescription_ = nullptr;
    GameController* gameController_ = nullptr;
    engine::WeakRef<SnakeManager> snakeManager_;
    engine::WeakRef<DaruzIdezazManager> daruzIdezazManager_;
    int botUpdateIndex_ = 0;
    float maxDeltaTime_ = 1.0f / TARGET_FPS;
    std::vector<std::unique_ptr<SnakeBotModel>> bots_;
    std::vector<std::shared_ptr<SnakeBotUpdateTask>> botUpdateTasks_;
    std::vector<ManagedJob> managedJobs_;
    std::vector<int> botUpdateIndexes_;
    std::vector<engine::JobHandle> jobHandles_;  // the frame's, kept for their room
    std::vector<int> lastUpdatedBots_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace brenmoor
