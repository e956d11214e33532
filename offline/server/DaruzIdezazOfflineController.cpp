/*
 * Drives the shrinking safe area from timers read in Update. Initialize stores the parts, lays the
 * first circle around the whole level and starts counting created snakes. Each Update then
 * advances the running shrink, announces the next circle when due, damages the snakes outside and
 * finally looks for a winner. AnnounceNextSafeArea sets the target and start time that
 * UpdateShrink works through in later frames. Results leave through the two events and the removal
 * callback.
 */
#include "offline/server/DaruzIdezazOfflineController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "data/descriptions/DescriptionFactory.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/Game.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "offline/server/OfflineNumbers.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/level/LevelModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

namespace {

// The match's slots: no more players than these can be created.
constexpr int MAX_SLOTS = 100;

// Turns linear progress into a curve that is slow at both ends: 0 gives 0, 0.25 gives about 0.15,
// 0.5 gives 0.5 and 1 gives 1.
float EaseInOutSine(float t) { return -(std::cos(glm::pi<float>() * t) - 1.0f) * 0.5f; }

}  // namespace

void DaruzIdezazOfflineController::InstallMaker() {
    DescriptionComponentFactory<DaruzIdezazOfflineController, DaruzIdezazModeDescription, engine::GameObject&,
                                GameController*>::Install([](const DaruzIdezazModeDescription& description,
                                                             engine::GameObject& container,
                                                             GameController* gameController) {
        auto* rules = container.AddComponent<DaruzIdezazOfflineController>();
        rules->Initialize(&description, gameController);
        return rules;
    });
}

void DaruzIdezazOfflineController::Initialize(const DaruzIdezazModeDescription* description,
                                              GameController* gameController) {
    if (gameController == nullptr) return;
    const LevelDescription* levelDescription =
        gameController->game() != nullptr ? gameController->game()->levelDescription : nullptr;
    Initialize(description, gameController->snakeManager(), gameController->level(),
               levelDescription != nullptr ? levelDescription->maxPlayerCount : 50);
}

void DaruzIdezazOfflineController::Initialize(const DaruzIdezazModeDescription* description, SnakeManager* snakeManager,
                                              const LevelModel* level, int maxPlayerCount) {
    description_ = description;
    snakeManager_ = snakeManager;
    level_ = level;
    // The match ends only after this many snakes have been created, so a count above the slots
    // could never be reached; 150 becomes 100.
    maxPlayerCount_ = std::clamp(maxPlayerCount, 0, MAX_SLOTS);
    if (snakeManager != nullptr) {
        snakeCreated_ = snakeManager->SnakeCreatedEvent.Subscribe([this](SnakeView*) { ++snakeCreatedCount_; });
        snakeDestroyed_ = snakeManager->SnakeDestroyedEvent.Subscribe([this](SnakeView* view) {
            if (view != nullptr && view->model() != nullptr) lastRemovedSnakeId_ = view->model()->id();
        });
    }
    if (description != nullptr) displayFutureSafeAreaTime_ = description->initialDisplayFutureSafeAreaTime;
    if (level != nullptr) {
        const glm::vec3& center = level->bounds.center;
        const glm::vec3& extents = level->bounds.extents;
        safeAreaCenter_ = nextSafeAreaCenter_ = glm::vec2(center.x, center.z);
        // Half the diagonal of the level's rectangle, so the first circle covers the corners too:
        // extents 30 and 40 give a radius of 50.
        safeAreaRadius_ = nextSafeAreaRadius_ = std::sqrt(extents.x * extents.x + extents.z * extents.z);
    }
    initialized_ = true;
}

void DaruzIdezazOfflineController::AnnounceNextSafeArea(float now) {
    const float r = safeAreaRadius_;
    const float n = r * description_->shrinkSafeAreaFactor;
    // Counted from this announcement, the wait spans the delay, the shrink and the pause after it:
    // with 10, 20 and 5 seconds the next one comes after 35, which is 5 seconds after the shrink
    // ends.
    displayFutureSafeAreaTime_ = description_->startShrinkSafeAreaTime + description_->shrinkSafeAreaTime +
                                 description_->displayFutureSafeAreaTime;
    // Below the minimum the area closes to a point around the centre announced last.
    if (n < description_->minRadius) {
        nextSafeAreaRadius_ = 0.0f;
    } else {
        nextSafeAreaRadius_ = n;
        const glm::vec2 levelCenter(level_->bounds.center.x, level_->bounds.center.z);
        const glm::vec2 extents(level_->bounds.extents.x, level_->bounds.extents.z);
        const glm::vec2 c = safeAreaCenter_;
        // Limits the new centre on one axis so that a circle of radius n fits the level and the
        // centre stays within r of the current one. With level centre 0, extent 100, current
        // centre 0, r 80 and n 40 the range is -60 to 60. An axis too short for the circle gets
        // the level's middle.
        auto range = [&](int axis, float& low, float& high) {
            if (n >= extents[axis]) {
                low = high = levelCenter[axis];
                return;
            }
            low = std::max(levelCenter[axis] - extents[axis] + n, c[axis] - r);
            high = std::min(levelCenter[axis] + extents[axis] - n, c[axis] + r);
            if (low > high)
                low = high =
                    std::clamp(c[axis], levelCenter[axis] - extents[axis] + n, levelCenter[axis] + extents[axis] - n);
        };
        float xLow = 0.0f, xHigh = 0.0f, zLow = 0.0f, zHigh = 0.0f;
        range(0, xLow, xHigh);
        range(1, zLow, zHigh);
        // Draw until the centre lies in the current area; bounded, then the nearest point of
        // the ranges to the current centre (which always qualifies when the ranges allow it).
        glm::vec2 candidate(std::clamp(c.x, xLow, xHigh), std::clamp(c.y, zLow, zHigh));
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const glm::vec2 drawn(engine::Random::Range(xLow, xHigh), engine::Random::Range(zLow, zHigh));
            const glm::vec2 d = drawn - c;
            // The two ranges form a rectangle whose corners can lie outside the circle: in the
            // example above, the point 60, 60 gives 7200 against 6400 and is drawn again.
            if (d.x * d.x + d.y * d.y <= r * r) {
                candidate = drawn;
                break;
            }
        }
        nextSafeAreaCenter_ = candidate;
    }
    lastNextSafeAreaTime_ = now;
    shrinkScheduled_ = true;
    shrinkStartTime_ = now + description_->startShrinkSafeAreaTime;
    shrinkToCenter_ = nextSafeAreaCenter_;
    shrinkToRadius_ = nextSafeAreaRadius_;

    RoyaleFutureSafeAreaReliableMessage message;
    message.center = level_->GetPoint(glm::vec3(nextSafeAreaCenter_.x, 0.0f, nextSafeAreaCenter_.y));
    message.radius = OfflineNumbers::ToUInt32(LevelModel::Unscale(nextSafeAreaRadius_));
    NextSafeAreaModifiedEvent.Invoke(message);
}

void DaruzIdezazOfflineController::UpdateShrink(float now) {
    if (!shrinkScheduled_ || now < shrinkStartTime_) return;
    const float duration = description_->shrinkSafeAreaTime;
    // The start values are captured once because every frame blends from them by total progress;
    // blending from the current circle would compound the steps.
    if (!shrinkStarted_) {
        shrinkStarted_ = true;
        shrinkFromCenter_ = safeAreaCenter_;
        shrinkFromRadius_ = safeAreaRadius_;
    }
    // A shrink without a duration completes at once, which also avoids dividing by zero.
    const float t = duration > 0.0f ? std::clamp((now - shrinkStartTime_) / duration, 0.0f, 1.0f) : 1.0f;
    const float eased = EaseInOutSine(t);
    safeAreaCenter_ = shrinkFromCenter_ + (shrinkToCenter_ - shrinkFromCenter_) * eased;
    safeAreaRadius_ = shrinkFromRadius_ + (shrinkToRadius_ - shrinkFromRadius_) * eased;
    // Lands on the exact target without rounding error, and clears both flags so that the next
    // shrink captures its own start values.
    if (t >= 1.0f) {
        safeAreaCenter_ = shrinkToCenter_;
        safeAreaRadius_ = shrinkToRadius_;
        shrinkScheduled_ = false;
        shrinkStarted_ = false;
    }
}

void DaruzIdezazOfflineController::Damage(SnakeView* snake, float deltaTime) {
    SnakeModel* model = snake->model();
    if (model == nullptr || model->ghostModeActive || !model->isAlive) return;
    const glm::vec3 head = model->headPosition();
    const glm::vec2 d = glm::vec2(head.x, head.z) - safeAreaCenter_;
    if (d.x * d.x + d.y * d.y <= safeAreaRadius_ * safeAreaRadius_) return;
    if (!model->TakeDamage(description_->unsafeAreaDamagePerSecond * deltaTime)) return;
    // The snake is passed as its own killer, so no other player is credited with the death.
    if (createRemoveSnakeMessage)
        createRemoveSnakeMessage(model->id(), model->id(), model->pelletCount(), SnakeDeathType::Lava, head);
}

void DaruzIdezazOfflineController::Update() {
    if (!initialized_ || description_ == nullptr || level_ == nullptr) return;
    const float now = engine::Time::time();
    // The first wait is measured from the first Update, so time spent between Initialize and that
    // frame does not shorten it.
    if (!started_) {
        started_ = true;
        lastNextSafeAreaTime_ = now;
    }
    // The shrink goes before the announcement: if a long frame makes both due, the old shrink
    // finishes first and the next circle is derived from its final radius.
    UpdateShrink(now);
    if (now - lastNextSafeAreaTime_ >= displayFutureSafeAreaTime_) AnnounceNextSafeArea(now);

    SnakeManager* snakeManager = snakeManager_.Get();
    if (snakeManager == nullptr) return;
    // One list serves both the damage and the end test, so a snake that dies in this loop still
    // counts as present until a later Update.
    const std::vector<SnakeView*> snakes = snakeManager->GetSnakes();
    const float deltaTime = engine::Time::deltaTime();
    for (SnakeView* snake : snakes) Damage(snake, deltaTime);

    // The creation count keeps the match from ending while the first snake is alone because the
    // others have yet to be created.
    if (snakes.size() > 1 || snakeCreatedCount_ < maxPlayerCount_) return;
    int winner = -1;
    if (!snakes.empty() && snakes.front()->model() != nullptr) {
        winner = snakes.front()->model()->id();
    } else {
        // The last snakes went in one frame: the last one removed wins.
        winner = lastRemovedSnakeId_;
    }
    // Still -1 when no snake was ever removed, as in a level for zero players; then there is no
    // winner to report.
    if (winner < 0) return;
    EndRoyaleGameReliableMessage message;
    message.winnerId = static_cast<std::uint8_t>(winner);
    EndGameEvent.Invoke(message);
    SetEnabled(false);
}

void DaruzIdezazOfflineController::OnDestroy() {
    snakeCreated_.Unsubscribe();
    snakeDestroyed_.Unsubscribe();
}

}  // namespace brenmoor
