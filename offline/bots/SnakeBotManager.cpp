/*
 * Drives the snakes that the local client does not control, running their decisions as parallel
 * jobs. Snake events add and remove a bot together with its task and its job, and bots_,
 * botUpdateTasks_ and managedJobs_ stay parallel: one index means the same bot in all three. Each
 * Tick picks the next bots in rotation, stores the target circle in their tasks, schedules the
 * jobs and waits for them. Only then does it finish those bots one by one on the calling thread.
 */
#include "offline/bots/SnakeBotManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/app/ThreadDispatcher.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "engine/Time.h"
#include "engine/jobs/JobHandle.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PelletManager.h"
#include "match/modes/DaruzIdezazManager.h"
#include "net/realtime/IGameClient.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/bots/SnakeBotModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

namespace {

// The bot settings of a mode whose spawner names none.
const SnakeBotDescription& DefaultSnakeBotDescription() {
    // Built once on first use and kept until the program ends, so botDescription_ may hold its
    // address.
    static const SnakeBotDescription description;
    return description;
}

}  // namespace

// Runs inside a job. The circle it reads was stored by Tick before scheduling, and the bot is
// reached through a plain pointer, so the bot has to outlive the job.
void SnakeBotUpdateTask::Execute() {
    if (snakeBot != nullptr) snakeBot->Update(safeAreaCenter, safeAreaRadiusSqr);
}

SnakeBotManager::SnakeBotManager() = default;
SnakeBotManager::~SnakeBotManager() = default;

void SnakeBotManager::Initialize(GameController* gameController) {
    gameController_ = gameController;
    maxDeltaTime_ = 1.0f / TARGET_FPS;
    botDescription_ = &DefaultSnakeBotDescription();
    if (gameController == nullptr) return;
    if (const GameModeDescription* mode = gameController->gameModeDescription())
        if (mode->snakeSpawner != nullptr && mode->snakeSpawner->snakeBot != nullptr)
            botDescription_ = mode->snakeSpawner->snakeBot;
    // Assigned before the subscriptions, because OnSnakePreCreation hands this manager and the
    // area manager to each new bot.
    snakeManager_ = engine::WeakRef<SnakeManager>(gameController->snakeManager());
    SetDaruzIdezazManager(gameController->daruzIdezazManager());
    if (SnakeManager* snakes = snakeManager_.Get()) {
        subscriptions_.push_back(
            snakes->SnakePreCreationEvent.Subscribe([this](SnakeView* view) { OnSnakePreCreation(view); }));
        subscriptions_.push_back(
            snakes->SnakeDestroyedEvent.Subscribe([this](SnakeView* view) { OnSnakeDestroyed(view); }));
    }
}

void SnakeBotManager::OnDestroy() {
    subscriptions_.clear();
    // The snake models live in the snake manager; when it is gone, so are they.
    for (std::size_t i = 0; snakeManager_.Get() != nullptr && i < bots_.size(); ++i) {
        SnakeModel* model = bots_[i]->snakeModel();
        if (model != nullptr && model->movementControls == bots_[i].get()) {
            // The model outlives the bots cleared below, so its control pointers are dropped
            // first; otherwise they would dangle.
            model->SetMovementControls(nullptr);
            model->SetActionControls(nullptr);
        }
    }
    // Teardown runs from the outside in: jobs refer to tasks and tasks point at bots, so the bots
    // go last.
    for (ManagedJob& job : managedJobs_) job.Dispose();
    managedJobs_.clear();
    botUpdateTasks_.clear();
    bots_.clear();
}

// The target lies midway between the two centers, and its radius is half of what the radii sum
// exceeds the distance by, scaled by TARGET_RADIUS_FACTOR. A circle of radius 50 at (0, 0) and one
// of radius 20 at (30, 0) give center (15, 0) and (20 + 50 - 30) / 2 = 20 before scaling.
BotTargetCircle SnakeBotManager::ComputeTargetCircle(const glm::vec2& currentCenter, float currentRadius,
                                                     const glm::vec2& nextCenter, float nextRadius) {
    BotTargetCircle circle;
    circle.center = (currentCenter + nextCenter) / 2.0f;
    const float radius =
        (nextRadius + currentRadius - glm::length(nextCenter - currentCenter)) / 2.0f * TARGET_RADIUS_FACTOR;
    // Only the square is kept, which is the form the task passes to the bot.
    circle.radiusSqr = radius * radius;
    return circle;
}

// Ten bots with a 0.2 s interval and a clamped duration of 0.03 s need 1.5 decisions, rounded up
// to 2. A result of ten or more is held at ten.
int SnakeBotManager::StepsForFrame(float deltaTime, int botCount, float decisionUpdateTime) {
    if (botCount <= 0) return 0;
    const float maxDeltaTime = 1.0f / TARGET_FPS;
    if (!(decisionUpdateTime > 0.0f)) return botCount;
    // Time beyond one frame at TARGET_FPS is dropped, not caught up later, so on slow frames the
    // bots decide less often than their interval asks. A negative duration counts as zero and
    // gives no steps.
    const float duration = std::clamp(deltaTime, 0.0f, maxDeltaTime);
    const float steps = std::ceil(duration * static_cast<float>(botCount) / decisionUpdateTime);
    // Two jobs on one brain in a frame would race: a bot thinks at most once a frame.
    if (!(steps < static_cast<float>(botCount))) return botCount;
    return std::max(0, static_cast<int>(steps));
}

BotTargetCircle SnakeBotManager::CurrentTargetCircle() const {
    // Without an area manager the bots get a default-constructed circle.
    if (daruzIdezazManager_.Get() == nullptr) return {};
    return SafeAreaTargetCircle();
}

// Dereferences the weak reference unchecked, so the manager has to be alive; CurrentTargetCircle
// tests that first.
BotTargetCircle SnakeBotManager::SafeAreaTargetCircle() const {
    const DaruzIdezazManager& areas = *daruzIdezazManager_.Get();
    return ComputeTargetCircle(areas.safeAreaCenter, areas.safeAreaRadius, areas.nextSafeAreaCenter,
                               areas.nextSafeAreaRadius);
}

// The next Tick computes its circle from the new manager, but bots created earlier are not given
// it here: they received theirs in SetContext.
void SnakeBotManager::SetDaruzIdezazManager(DaruzIdezazManager* manager) {
    daruzIdezazManager_ = engine::WeakRef<DaruzIdezazManager>(manager);
}

// Returns null for an unknown id, and also for the local player's snake, which has no bot. The
// pointer stays owned by bots_ and ends with that snake's bot.
SnakeBotModel* SnakeBotManager::FindBot(int snakeId) const {
    for (const auto& bot : bots_)
        if (bot->snakeModel() != nullptr && bot->snakeModel()->id() == snakeId) return bot.get();
    return nullptr;
}

void SnakeBotManager::OnSnakePreCreation(SnakeView* view) {
    SnakeModel* model = view != nullptr ? view->model() : nullptr;
    if (model == nullptr || gameController_ == nullptr) return;
    const IGameClient* client = gameController_->localClient();
    // The local player steers this snake. Without a client, every snake with a model gets a bot.
    if (client != nullptr && model->id() == client->connectionId()) return;
    std::unique_ptr<SnakeBotModel> bot = botDescription_->CreateModel();
    if (!bot) bot = std::make_unique<SnakeBotModel>(*botDescription_);
    const PelletManager* pellets = nullptr;
    if (MatchEntities* entities = gameController_->entities()) pellets = entities->pelletManager();
    bot->SetContext(model, gameController_->gridReference(), gameController_->gridObstacles(), snakeManager_.Get(),
                    daruzIdezazManager_.Get(), pellets, gameController_->gameModeDescription());
    model->SetMovementControls(bot.get());
    model->SetActionControls(bot.get());
    // Shared between the job and botUpdateTasks_, so that Tick can write the circle into the same
    // object the job executes.
    auto task = std::make_shared<SnakeBotUpdateTask>(bot.get());
    managedJobs_.emplace_back(task);
    botUpdateTasks_.push_back(std::move(task));
    // Moving the unique_ptr leaves the bot at its address, so the pointers already given to the
    // model and the task stay valid.
    bots_.push_back(std::move(bot));
}

void SnakeBotManager::OnSnakeDestroyed(SnakeView* view) {
    SnakeModel* model = view != nullptr ? view->model() : nullptr;
    if (model == nullptr) return;
    for (std::size_t i = 0; i < bots_.size(); ++i) {
        if (bots_[i]->snakeModel() != model) continue;
        // The model is kept for the player's next snake: it must not point at a freed brain.
        if (model->movementControls == bots_[i].get()) model->SetMovementControls(nullptr);
        if (model->actionControls == bots_[i].get()) model->SetActionControls(nullptr);
        const auto at = static_cast<std::ptrdiff_t>(i);
        // All three lists lose the same index; erasing from only one would pair later jobs with
        // the wrong bots.
        managedJobs_[i].Dispose();
        managedJobs_.erase(managedJobs_.begin() + at);
        botUpdateTasks_.erase(botUpdateTasks_.begin() + at);
        bots_.erase(bots_.begin() + at);
        return;
    }
}

void SnakeBotManager::Update() { Tick(engine::Time::deltaTime()); }

void SnakeBotManager::Tick(float deltaTime) {
    // The bots' snakes live in the match's snake manager: once the level is unloaded before
    // this object goes, their models are gone and nothing is left to steer.
    if (snakeManager_.Get() == nullptr && !bots_.empty()) {
        for (ManagedJob& job : managedJobs_) job.Dispose();
        managedJobs_.clear();
        botUpdateTasks_.clear();
        bots_.clear();
        lastUpdatedBots_.clear();
    }
    if (snakeManager_.Get() == nullptr) return;
    // Computed once, so all bots deciding in this frame aim at the same circle.
    const BotTargetCircle circle = CurrentTargetCircle();
    const int n = static_cast<int>(bots_.size());
    // Removals may have left the index past the end. With no bots, steps is 0, so the modulo by n
    // is not reached.
    if (botUpdateIndex_ >= n) botUpdateIndex_ = 0;
    const int steps =
        StepsForFrame(deltaTime, n, botDescription_ != nullptr ? botDescription_->decisionUpdateTime : 0.2f);
    // Fills in the tasks before any job starts. As steps never exceeds n, no index is picked twice
    // and no two jobs share a bot.
    for (int step = 0; step < steps; ++step) {
        SnakeBotUpdateTask& task = *botUpdateTasks_[static_cast<std::size_t>(botUpdateIndex_)];
        task.safeAreaCenter = circle.center;
        task.safeAreaRadiusSqr = circle.radiusSqr;
        botUpdateIndexes_.push_back(botUpdateIndex_);
        botUpdateIndex_ = (botUpdateIndex_ + 1) % n;
    }
    if (!botUpdateIndexes_.empty()) {
        for (int index : botUpdateIndexes_)
            jobHandles_.push_back(managedJobs_[static_cast<std::size_t>(index)].Schedule());
        // Blocks until every scheduled job is done; the loop below touches the same bots and must
        // not overlap with them.
        ThreadDispatcher::CompleteJobs(jobHandles_);
        for (int index : botUpdateIndexes_) {
            SnakeBotModel& bot = *bots_[static_cast<std::size_t>(index)];
            // This step receives the manager itself, so it runs here, one bot after another,
            // instead of inside the parallel jobs.
            bot.UpdatePowerUp(*this);
            bot.ClearTempData();
        }
        jobHandles_.clear();
    }
    // Copied even when empty, so a frame without decisions reports none.
    lastUpdatedBots_ = botUpdateIndexes_;
    botUpdateIndexes_.clear();
}

}  // namespace brenmoor
