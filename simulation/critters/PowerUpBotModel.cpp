/*
 * Steers a critter by writing its speed and targetAngle; the critter model does the actual turning
 * and moving. Each Update gathers nearby snake heads and obstacle lines, converts them to offsets
 * from the critter and scores the current heading. Only when the way ahead is blocked or the angle
 * timer has run out does it score the other headings and choose again. The lists are scratch
 * shared by these steps and must be empty when the next Update begins.
 */
#include "simulation/critters/PowerUpBotModel.h"

#include <algorithm>
#include <limits>

#include "core/utils/MathUtils.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/Time.h"
#include "simulation/bots/BotUtils.h"
#include "simulation/critters/PowerUpCritterModel.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/ObstacleLine.h"
#include "simulation/snake/ISnakeManager.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

void PowerUpBotModel::SetContext(PowerUpCritterModel* model, const ISnakeManager* snakeManager,
                                 Grid2DMaxRadiusReference* gridReference, const Grid2DLines* obstaclesGrid) {
    model_ = model;
    snakeManager_ = snakeManager;
    gridReference_ = gridReference;
    obstaclesGrid_ = obstaclesGrid;
}

// Without targetPlayer every snake is avoided. With it, only a snake that has movement controls
// and is not a bot is left out of the scan, so it does not count against any heading.
bool PowerUpBotModel::ShouldAvoidSnake(const SnakeModel& snake) const {
    if (!description_->targetPlayer) return true;
    // The human player may approach; bots and server-driven snakes are fled.
    return !(snake.movementControls != nullptr && !snake.isBot());
}

void PowerUpBotModel::RefreshObjectsInRange(const glm::vec2& position) {
    if (gridReference_ != nullptr && !gridReference_->destroyed() && snakeManager_ != nullptr) {
        engine::NativeList<Grid2DMaxRadiusObject>& found = gridReference_->objectsBuffer();
        gridReference_->GetGrid().GetObjectsWithinDistance(position, MAX_SCAN_DISTANCE, found);
        for (int i = 0; i < found.Length(); ++i) {
            const Grid2DMaxRadiusObject& object = found[i];
            if (!Grid2DMaxRadiusObjectType::IsSnakePosition(object.typeId)) continue;
            const SnakeModel* snake =
                snakeManager_->FindSnakeModel(Grid2DMaxRadiusObjectType::GetSnakeId(object.typeId));
            if (snake == nullptr || !BotUtils::IsHeadCollider(*snake, object) || !ShouldAvoidSnake(*snake)) continue;
            snakesCollidersInRange_.push_back(object);
        }
        // The matches were copied out above, so the grid's shared buffer can be emptied for its
        // next user.
        found.Clear();
    }
    if (obstaclesGrid_ != nullptr)
        obstaclesGrid_->GetObjectsWithinDistance<const ObstacleLine>(position, MAX_SCAN_DISTANCE,
                                                                     obstacleLinesInRange_);
}

// Appends one entry to angles_ and one to distanceScores_, so an index means the same heading in
// both. The offsets must already have been calculated for this position.
void PowerUpBotModel::ProcessAngle(float angle) {
    angles_.push_back(angle);
    glm::vec3 d = MathUtils::Normalized(PowerUpCritterModel::GetDirectionFromAngle(angle));
    // The heading turned by 90 degrees in the ground plane.
    glm::vec3 n(-d.z, 0.0f, d.x);
    const glm::vec3& p = model_->position();
    const glm::vec2 head(p.x, p.z);
    const float radius = model_->description().colliderRadius;
    float sd = snakeManager_ != nullptr
                   ? BotUtils::FindDistanceToSnake(*snakeManager_, snakesCollidersInRange_, snakeColliderOffsets_, head,
                                                   d, n, radius, MAX_SCAN_DISTANCE)
                   : MAX_SCAN_DISTANCE;
    // Snakes are tested with the critter's radius, obstacles with its full width. The snake result
    // goes into the obstacle search, so one number covers both.
    float clear =
        BotUtils::FindDistanceToObstacleLine(obstacleLinesInRange_, obstacleOffsets_, head, d, n, 2.0f * radius, sd);
    distanceScores_.push_back(clear);
}

float PowerUpBotModel::GetMinScore(const std::vector<float>& scores, int start, int end) {
    float result = std::numeric_limits<float>::max();
    start = std::max(start, 0);
    end = std::min(end, static_cast<int>(scores.size()));
    for (int i = start; i < end; ++i) result = std::min(result, scores[static_cast<std::size_t>(i)]);
    return result;
}

void PowerUpBotModel::Update() { Update(engine::Time::time()); }

void PowerUpBotModel::Update(float now) {
    if (model_ == nullptr) return;
    PowerUpCritterModel& critter = *model_;
    const glm::vec2 head(critter.position().x, critter.position().z);

    RefreshObjectsInRange(head);
    if (snakeManager_ != nullptr)
        BotUtils::CalculateSnakeColliderOffsets(*snakeManager_, snakesCollidersInRange_, snakeColliderOffsets_, head);
    BotUtils::CalculateObstacleOffsets(obstacleLinesInRange_, obstacleOffsets_, head);
    ProcessAngle(critter.angle);

    // Index 0 is the current heading, scored just above. A stopped critter never counts as
    // blocked, so after being boxed in it waits for the timer.
    bool blockedAhead = critter.speed > 0.0f && distanceScores_[0] < MIN_CLEAR_DISTANCE_AHEAD;
    if (blockedAhead || now - lastAngleChangeTime_ >= description_->angleUpdateTime) {
        lastAngleChangeTime_ = now;
        // Restores the speed that an earlier boxed-in decision may have set to 0.
        critter.speed = critter.description().speed;
        for (int k = 1; k < HEADING_COUNT; ++k) ProcessAngle(critter.angle + static_cast<float>(k) * HEADING_STEP);

        float best = *std::max_element(distanceScores_.begin(), distanceScores_.end());
        std::vector<int> candidates;
        // Exact comparison works because best is a copy of one of these scores. Ties are settled
        // at random rather than in favour of the lowest index.
        for (int k = 0; k < HEADING_COUNT; ++k)
            if (distanceScores_[static_cast<std::size_t>(k)] == best) candidates.push_back(k);
        int k = candidates[static_cast<std::size_t>(RandomUtils::RangeInt(0, static_cast<int>(candidates.size())))];

        // Headings 3 to 15 are large turns, and for them both ranges below hold at least one
        // score. The critter turns the shorter way, so the cap decides which side it sweeps
        // through. If k is 12 (240 degrees, reached by turning back 120) but l is 6 and r is 2, k
        // becomes 8 and it turns 160 degrees through the clearer side. With l below r, 5 becomes
        // 10, which is 160 degrees the other way. Equal sides leave k alone.
        if (k >= 3 && k < HEADING_COUNT - 2) {
            float l = GetMinScore(distanceScores_, 2, k);
            float r = GetMinScore(distanceScores_, k + 1, HEADING_COUNT - 1);
            if (l < 1.0f && r < 1.0f) {
                critter.speed = 0.0f;  // boxed in
            } else if (l > r) {
                k = std::min(k, 8);
            } else if (l < r) {
                k = std::max(k, HEADING_COUNT - 8);
            }
        }
        critter.targetAngle = angles_[static_cast<std::size_t>(k)];
    }

    // Keeps the scores readable after the scratch lists are emptied. A leftover score would take
    // index 0 from the current heading next time.
    lastDistanceScores_ = distanceScores_;
    snakesCollidersInRange_.clear();
    obstacleLinesInRange_.clear();
    angles_.clear();
    distanceScores_.clear();
    snakeColliderOffsets_.clear();
    obstacleOffsets_.clear();
}

}  // namespace brenmoor
