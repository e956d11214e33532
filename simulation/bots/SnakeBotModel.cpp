/*
 * Steers one snake bot by scoring a ring of headings around its current facing and storing the
 * direction that wins. Update first fills the lists of objects near the head, then rates how far
 * and how profitably the bot could travel along each heading, and last turns the best total into a
 * direction, a heading index and a speed-up flag. The steps talk to each other through member
 * lists that run side by side, matched by collectible index or by heading index, so their order
 * and their clearing matter. The power-up choice is a separate path that counts the same gathered
 * lists, so it depends on what the last gathering left in them.
 */
#include "simulation/bots/SnakeBotModel.h"

#include <algorithm>
#include <cmath>

#include "core/utils/MathUtils.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "engine/Component.h"
#include "engine/Time.h"
#include "simulation/bots/BotUtils.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/ObstacleLine.h"
#include "simulation/models/IPelletManager.h"
#include "simulation/models/PelletModel.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/ISnakeManager.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

// Keeps a pointer to the description, not a copy, so the description must outlive the bot.
SnakeBotModel::SnakeBotModel(const SnakeBotDescription& description) : description_(&description) {}

SnakeBotModel::~SnakeBotModel() = default;

// The pointers are stored as given and read again at each decision, so they must stay valid
// between calls. Some may be null: without a snake or a snake manager Update does nothing, without
// a grid nothing is gathered from it, and without daruzIdezazManager the safe area is ignored.
void SnakeBotModel::SetContext(SnakeModel* snakeModel, Grid2DMaxRadiusReference* gridReference,
                               const Grid2DLines* obstaclesGrid, const ISnakeManager* snakeManager,
                               const DaruzIdezazManager* daruzIdezazManager, const IPelletManager* pelletManager,
                               const GameModeDescription* gameModeDescription) {
    snakeModel_ = snakeModel;
    gridReference_ = gridReference;
    obstaclesGrid_ = obstaclesGrid;
    snakeManager_ = snakeManager;
    daruzIdezazManager_ = daruzIdezazManager;
    pelletManager_ = pelletManager;
    // In another mode, or with no mode at all, the cast gives null, and CollectibleMultiplier then
    // values kill coins at 0.
    auto* deathMatch = dynamic_cast<const DeathMatchModeDescription*>(gameModeDescription);
    killCoinDescription_ = deathMatch != nullptr ? deathMatch->killCoinDescription : nullptr;
    // Gives the bot a direction that matches its facing before the first Update has chosen one.
    if (snakeModel_ != nullptr) direction_ = SnakeModel::GetDirectionFromAngle(snakeModel_->headRotationAngle);
}

// Marks the power-up as used and raises the event at once. Unlike UpdatePowerUp it tests no
// condition, stamps no use time and starts no coroutine to lower the flag.
void SnakeBotModel::UsePowerUp() {
    isPowerUpUsed_ = true;
    PowerUpUsedEvent();
}

// Stretches the scores over 0 to 1 in place, so that criteria in different units can be weighed
// together: 2, 4 and 6 become 0, 0.5 and 1. When all scores are equal they become 0, which avoids
// dividing by zero and leaves that criterion without a say.
void SnakeBotModel::NormalizeScores(std::vector<float>& scores) {
    if (scores.empty()) return;
    auto [low, high] = std::minmax_element(scores.begin(), scores.end());
    // The two extremes are copied out because the iterators point into the vector that the loop
    // below overwrites.
    float min = *low;
    float max = *high;
    for (float& score : scores) score = max == min ? 0.0f : (score - min) / (max - min);
}

void SnakeBotModel::Update(const glm::vec2& safeAreaCenter, float safeAreaRadiusSqr) {
    if (snakeModel_ == nullptr || snakeManager_ == nullptr) return;
    // A decision stands on its own lists, even when the last one was not cleared.
    ClearTempData();
    const SnakeModel& snake = *snakeModel_;
    const glm::vec3 head3 = snake.headPosition();
    const glm::vec2 head(head3.x, head3.z);
    const float maxScan = description_->maxScanDistance;

    // 1. Safe-area mode: the head on or outside the safe circle steers back in.
    bool safeAreaMode = false;
    // The vector from the head to the centre of the safe area. It counts for the scores only once
    // safeAreaMode is set.
    glm::vec2 off(0.0f);
    if (safeAreaRadiusSqr > ROYALE_MIN_RADIUS_SQR && daruzIdezazManager_ != nullptr) {
        off = safeAreaCenter - head;
        float lengthSqr = off.x * off.x + off.y * off.y;
        if (lengthSqr >= safeAreaRadiusSqr) {
            safeAreaMode = true;
            // Shortened to the scan distance with its direction kept, so the progress a heading
            // can make towards the centre stays on the same scale as the distances scanned.
            if (lengthSqr > maxScan * maxScan) off = MathUtils::Normalized(off) * maxScan;
        }
    }

    // 2, 3. What lies in range, relative to the head; the body circles that can stop a
    // heading are made as they are met.
    const float width = 2.0f * snake.scale * snake.description().colliderRadius;
    // The width is twice the scaled collider radius. It widens the other snakes' circles here and
    // is passed to the obstacle line search below.
    GatherObjectsInRange<true>(head, safeAreaCenter, safeAreaRadiusSqr, width);
    // Offset i belongs to collectible i. The lists must not be reordered or filtered from here on,
    // as the heading buckets and the multipliers use the same indexes.
    for (const Grid2DMaxRadiusObject& collectible : collectiblesInRange_)
        collectibleOffsets_.push_back(collectible.position - head);
    // A collectible's worth is looked up when a heading first counts it.
    collectibleMultipliers_.assign(collectiblesInRange_.size(), kUnknownMultiplier);
    BotUtils::CalculateObstacleOffsets(obstacleLinesInRange_, obstacleOffsets_, head);

    // 4. Score every heading.
    float minClear = std::numeric_limits<float>::max();
    static_assert(static_cast<float>(HEADING_COUNT) * HEADING_STEP == 360.0f, "the headings split the full turn");
    // Heading 0 is the current facing and heading k lies k steps further round. The buckets are
    // filed from this vector, so the loop below has to derive its directions from the same angle,
    // or a row would be read for the wrong heading.
    const glm::vec3 firstHeading = MathUtils::Normalized(SnakeModel::GetDirectionFromAngle(snake.headRotationAngle));
    BotUtils::CalculateHeadingObstacles(snakeObstacles_, firstHeading, HEADING_COUNT, headingObstacles_);
    // In safe-area mode collectibles are not scored, so they are not filed either.
    if (!safeAreaMode)
        BotUtils::CalculateHeadingCandidates(collectibleOffsets_, CollectibleCorridor(), firstHeading, HEADING_COUNT,
                                             headingCollectibles_);
    for (int k = 0; k < HEADING_COUNT; ++k) {
        float angle = static_cast<float>(k) * HEADING_STEP;
        glm::vec3 d = MathUtils::Normalized(SnakeModel::GetDirectionFromAngle(snake.headRotationAngle + angle));
        headDirections_.push_back(d);
        // The direction turned a quarter turn in the ground plane, used to measure sideways
        // distance: d = (0, 0, 1) gives n = (-1, 0, 0).
        glm::vec3 n(-d.z, 0.0f, d.x);
        // The distance to snakes is found first and handed to the line search, so that clear
        // answers for snakes and lines together.
        float sd = BotUtils::FindDistanceToSnake(snakeObstacles_, headingObstacles_[k], d, n, maxScan);
        float clear =
            BotUtils::FindDistanceToObstacleLine(obstacleLinesInRange_, obstacleOffsets_, head, d, n, width, sd);
        distanceScores_.push_back(clear);
        // The tightest clearance over the whole ring, not just along the winner; step 8 needs it.
        minClear = std::min(minClear, clear);
        if (safeAreaMode) {
            // Progress towards the centre along this heading, limited by the free way: a heading
            // that would gain 8 but is blocked at 3 scores 3. Headings that lead away score below
            // 0.
            safeAreaScores_.push_back(std::min(BotUtils::DotProduct2D(d.x, d.z, off.x, off.y), clear));
            // An empty entry keeps the list in step with the headings, because step 8 reads it at
            // the winning index in both modes.
            closestCollectibles_.push_back(Grid2DMaxRadiusObject{});
        } else {
            Grid2DMaxRadiusObject nearest;
            pelletScores_.push_back(CalculateCollectibleScore(headingCollectibles_[k], d, n, clear, nearest));
            closestCollectibles_.push_back(nearest);
        }
        // Straight ahead scores 180 and turning right round scores 0, alike on both sides: 90 and
        // 270 degrees both give 90.
        directionChangeScores_.push_back(angle > 180.0f ? angle - 180.0f : 180.0f - angle);
    }

    // 5, 6. Normalise and pick the best total above 0.
    NormalizeScores(directionChangeScores_);
    NormalizeScores(distanceScores_);
    // A reference, so the normalising below changes the member list itself. Only the list of the
    // current mode was filled, one score per heading.
    std::vector<float>& targetScores = safeAreaMode ? safeAreaScores_ : pelletScores_;
    NormalizeScores(targetScores);
    int best = 0;
    float bestTotal = 0.0f;
    for (int k = 0; k < HEADING_COUNT; ++k) {
        // With each part between 0 and 1, the target outweighs the other two together. A
        // quarter-turn heading with the best food but the worst clearance gets 0.05 + 0 + 1 =
        // 1.05, while straight ahead with the best clearance and the worst food gets 0.1 + 0.2 =
        // 0.3.
        float total = 0.1f * directionChangeScores_[k] + 0.2f * distanceScores_[k] + targetScores[k];
        // The strict comparison lets the lower heading index win a tie.
        if (total > bestTotal) {
            bestTotal = total;
            best = k;
        }
    }

    // 7.
    int chosen = ChooseSide(best, distanceScores_);
    chosenHeading_ = chosen;

    // 8. Aim straight at the food when the way is clear enough.
    const Grid2DMaxRadiusObject& food = closestCollectibles_[best];
    // Food lies somewhere in the corridor around a heading, so aiming at it leaves the line whose
    // clearance was measured. That is allowed only if the heading was not changed by ChooseSide, a
    // real object was found, and the nearest obstacle on any heading is farther off than the speed
    // value. The direction is then the plain offset to the food and not of unit length.
    if (chosen == best && food.typeId >= 1 && minClear > snake.speed())
        direction_ = glm::vec3(food.position.x - head3.x, 0.0f, food.position.y - head3.z);
    else
        direction_ = headDirections_[chosen];

    // 9.
    isSpeedingUp_ = ShouldUseSpeedUp();
}

// Compares the worst clearance among the headings swept on the way to best through the low indexes
// with the worst one on the way through the high indexes. With 18 scores and best at 5, a clearer
// high side gives max(5, 10) = 10; with best at 12, a clearer low side gives min(12, 8) = 8. On a
// tie best is returned unchanged.
int SnakeBotModel::ChooseSide(int best, const std::vector<float>& distanceScores) {
    // Turning round goes through the clearer side, at most 160 degrees either way.
    const int count = static_cast<int>(distanceScores.size());
    // For these values one of the two ranges below would be empty, and min_element would return an
    // end that must not be read.
    if (best < 2 || best >= count - 1) return best;
    float dl = *std::min_element(distanceScores.begin() + 1, distanceScores.begin() + best);
    float dr = *std::min_element(distanceScores.begin() + best + 1, distanceScores.end());
    if (dl > dr) return std::min(best, 8);
    if (dl < dr) return std::max(best, count - 8);
    return best;
}

// Gathers the object lists without making collision circles, so snakeObstacles_ is left as it was.
// Objects from the grid are appended, so the lists should be emptied with ClearTempData first, as
// Update does.
void SnakeBotModel::RefreshObjectsInRange(const glm::vec2& head, const glm::vec2& safeAreaCenter,
                                          float safeAreaRadiusSqr) {
    GatherObjectsInRange<false>(head, safeAreaCenter, safeAreaRadiusSqr, 0.0f);
}

// Sorts what lies within the scan distance into collectibles, foreign snake points and obstacle
// lines. With kWithColliders it also makes the circles and head offsets that Update needs, in the
// same pass; width is used for nothing else.
template <bool kWithColliders>
void SnakeBotModel::GatherObjectsInRange(const glm::vec2& head, const glm::vec2& safeAreaCenter,
                                         float safeAreaRadiusSqr, float width) {
    const float maxScan = description_->maxScanDistance;
    // What was looked up for the last lists no longer stands beside them.
    headColliderOffsets_.clear();
    collectibleMultipliers_.clear();
    if constexpr (kWithColliders) snakeObstacles_.clear();
    if (gridReference_ != nullptr && !gridReference_->destroyed()) {
        // This filter works for any positive radius, while the safe-area mode of Update also needs
        // the radius to exceed ROYALE_MIN_RADIUS_SQR.
        const bool safeAreaFilter = safeAreaRadiusSqr > 0.0f && daruzIdezazManager_ != nullptr;
        // Only a bot hunting the player takes snake points for food, and only the player's.
        const bool targetPlayer = description_->targetPlayer;
        // Points of one snake mostly come together: its lookup is reused while they do, and so
        // is what its collider offsets and circles need of it.
        std::int32_t lastSnakeType = 0;
        const SnakeModel* lastSnake = nullptr;
        bool lastSnakeHunted = false;
        struct SnakeCircles {
            bool hasHead = false;  // the snake has grid objects, the first its head collider
            std::int32_t headId = 0;
            glm::vec2 headShift{0.0f};  // a head collider moved forward by the collider radius
            float bodyReach = 0.0f;     // the distance at which a bot of the scan's width touches
            float headReach = 0.0f;
            float bodyLimit = 0.0f;  // the squared distance past which a circle stops no heading
            float headLimit = 0.0f;
        } circles;
        const auto lookUpCircles = [&](const SnakeModel& other) {
            circles.hasHead = other.gridMirror().Count() > 0;
            // The head collider is read only when the snake has grid objects; hasHead then guards
            // the comparison of ids.
            circles.headId = circles.hasHead ? other.headCollider().id : 0;
            const glm::vec3 forward = MathUtils::Normalized(other.headDirection());
            circles.headShift = glm::vec2(forward.x, forward.z) * other.colliderRadius();
            // As the circles of CalculateSnakeObstacles: a margin far wider than the rounding
            // of the scan's dot products.
            float r = other.colliderRadius() + width;
            // With a collider radius of 0.5 and a width of 1, a body circle reaches 1.5 and a head
            // circle 2.5, so heads are given one more width of room.
            circles.bodyReach = r;
            // A point at most maxScan along a heading and at most r beside it is no farther away
            // than the root of maxScan² + r². For a scan of 10 and a reach of 1.5 the limit is
            // 102.25 * 1.001, about 102.35.
            circles.bodyLimit = (maxScan * maxScan + r * r) * 1.001f;
            r += width;
            circles.headReach = r;
            circles.headLimit = (maxScan * maxScan + r * r) * 1.001f;
        };
        // The bot's own body points, most of what lies round its head, are never kept (its own
        // snake is no player to hunt): they are passed over before their distance is measured.
        std::int32_t ownType = 0;  // no kind: nothing passed over
        // The points are skipped only if the manager finds this very model under the id; otherwise
        // the id could stand for another snake, whose points must be kept.
        if (snakeModel_ != nullptr && snakeManager_ != nullptr && snakeModel_->isBot() &&
            snakeManager_->FindSnakeModel(snakeModel_->id()) == snakeModel_)
            ownType = Grid2DMaxRadiusObjectType::GetTypeId(snakeModel_->id());
        const auto notOwn = [ownType](const Grid2DMaxRadiusObject& object) { return object.typeId != ownType; };
        // A change of snake is rare beside the points of the last one: kept out of the loop.
        const auto meetSnake = [&](std::int32_t typeId) __attribute__((noinline)) {
            lastSnakeType = typeId;
            lastSnake = snakeManager_->FindSnakeModel(Grid2DMaxRadiusObjectType::GetSnakeId(typeId));
            // Holds the part of ShouldTargetSnake that is the same for the whole snake, so that
            // the distance to its head is measured only for points of a hunted one.
            lastSnakeHunted =
                targetPlayer && lastSnake != nullptr && !lastSnake->isBot() && lastSnake->movementControls != nullptr;
            if constexpr (kWithColliders)
                if (lastSnake != nullptr) lookUpCircles(*lastSnake);
        };
        const auto classify = [&](const Grid2DMaxRadiusObject& object) __attribute__((always_inline)) {
            if (object.typeId == Grid2DMaxRadiusObjectType::PELLET ||
                object.typeId == Grid2DMaxRadiusObjectType::KILL_COIN) {
                if (safeAreaFilter) {
                    glm::vec2 fromCenter = object.position - safeAreaCenter;
                    // A point exactly on the edge is dropped, and the negated form also drops one
                    // whose distance is not a number.
                    if (!(fromCenter.x * fromCenter.x + fromCenter.y * fromCenter.y < safeAreaRadiusSqr)) return;
                }
                collectiblesInRange_.push_back(object);
            } else if (Grid2DMaxRadiusObjectType::IsSnakePosition(object.typeId) && snakeManager_ != nullptr) {
                // A failed lookup is not reused: while lastSnake is null, the next point asks the
                // manager again.
                if (object.typeId != lastSnakeType || lastSnake == nullptr) meetSnake(object.typeId);
                const SnakeModel* other = lastSnake;
                if (other == nullptr) return;
                // Only points near the player's head are food. Those farther back fall through to
                // the next branch and are obstacles, so a hunting bot still avoids the rest of the
                // body.
                if (lastSnakeHunted && ShouldTargetSnake(*other, object)) {
                    collectiblesInRange_.push_back(object);
                } else if (other != snakeModel_) {
                    snakesCollidersInRange_.push_back(object);
                    if constexpr (kWithColliders) {
                        // The offsets and circles BotUtils::CalculateSnakeColliderOffsets and
                        // CalculateSnakeObstacles make, by the same operations.
                        const bool isHead = circles.hasHead && circles.headId == object.id;
                        glm::vec2 p = object.position;
                        if (isHead) p += circles.headShift;
                        const glm::vec2 o = p - head;
                        // Stored before the range test below, since ShouldUseSpeedUp reads these
                        // offsets whether or not a circle is made.
                        if (isHead) headColliderOffsets_.push_back(o);
                        const float limit = isHead ? circles.headLimit : circles.bodyLimit;
                        if (o.x * o.x + o.y * o.y <= limit)
                            snakeObstacles_.push_back(
                                BotUtils::SnakeObstacle{o, isHead ? circles.headReach : circles.bodyReach});
                    }
                }
            }
        };
        // The walk only copies out what it meets, so that its loop stays small; the kinds are
        // told apart after it, in the order met, in a loop of their own. The copy is scratch of
        // the thread's, shared by the bots it runs: it stays in the cache from one to the next.
        static thread_local std::vector<Grid2DMaxRadiusObject> objectsMet;
        std::vector<Grid2DMaxRadiusObject>& met = objectsMet;
        // The scratch still holds the objects of the thread's previous gathering; clearing it
        // keeps its storage.
        met.clear();
        gridReference_->GetGrid().VisitPassingWithinDistance(
            head, maxScan, notOwn, [&met](const Grid2DMaxRadiusObject& object) { met.push_back(object); });
        for (const Grid2DMaxRadiusObject& object : met) classify(object);
    }

    // Hunting the player: only the player's body counts as food.
    if (description_->targetPlayer) {
        bool playerInRange = std::any_of(collectiblesInRange_.begin(), collectiblesInRange_.end(), [](const auto& c) {
            return c.typeId == Grid2DMaxRadiusObjectType::SNAKE_POSITION;
        });
        // Without such a point in range the pellets and coins stay, so a hunting bot goes on
        // feeding until the player comes near. The removal has to come before Update builds the
        // offsets, which are matched by index.
        if (playerInRange)
            std::erase_if(collectiblesInRange_,
                          [](const auto& c) { return c.typeId != Grid2DMaxRadiusObjectType::SNAKE_POSITION; });
    }

    if (obstaclesGrid_ != nullptr)
        obstaclesGrid_->GetObjectsWithinDistance<const ObstacleLine>(head, maxScan, obstacleLinesInRange_);
}

// Tells whether a point of a snake is worth hunting: the snake must be a player with movement
// controls and the point closer to its head than maxTargetFromHead. The distances are compared
// squared and strictly, so with a limit of 5 an offset of (3, 4) does not qualify.
bool SnakeBotModel::ShouldTargetSnake(const SnakeModel& other, const Grid2DMaxRadiusObject& position) const {
    if (!description_->targetPlayer) return false;
    if (other.isBot() || other.movementControls == nullptr) return false;
    glm::vec3 otherHead = other.headPosition();
    glm::vec2 offset = position.position - glm::vec2(otherHead.x, otherHead.z);
    float limit = description_->maxTargetFromHead;
    return offset.x * offset.x + offset.y * offset.y < limit * limit;
}

namespace {

// The indexes 0 to count - 1 as a range (clang 14 cannot compile the standard library's iota view).
struct FirstIndexes {
    // Has just the operations a range-based for loop needs, so that ScoreCollectibles can walk
    // these indexes the way it walks a bucket row.
    struct Iterator {
        std::uint32_t index;
        std::uint32_t operator*() const { return index; }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return index != other.index; }
    };
    std::uint32_t count;
    Iterator begin() const { return {0}; }
    Iterator end() const { return {count}; }
};

}  // namespace

// Scores a heading against the whole list, with no buckets needed. The smaller of the two sizes is
// taken so that a collectible without an offset is not visited.
float SnakeBotModel::CalculateCollectibleScore(const glm::vec3& d, const glm::vec3& n, float maxDistance,
                                               Grid2DMaxRadiusObject& nearest) const {
    const auto count = static_cast<std::uint32_t>(std::min(collectiblesInRange_.size(), collectibleOffsets_.size()));
    return ScoreCollectibles(FirstIndexes{count}, d, n, maxDistance, nearest);
}

// Scores a heading against its bucket row only. The row merely narrows the search: the exact tests
// are repeated on each candidate, so a row may hold too many indexes but must not lack one that
// would pass.
float SnakeBotModel::CalculateCollectibleScore(HeadingBuckets::Row candidates, const glm::vec3& d, const glm::vec3& n,
                                               float maxDistance, Grid2DMaxRadiusObject& nearest) const {
    return ScoreCollectibles(candidates, d, n, maxDistance, nearest);
}

// Adds up the worth of the collectibles that lie ahead, before the first obstacle and inside the
// corridor, and reports the closest of them along the heading. If none qualifies, the sum is 0 and
// nearest stays a default object.
template <typename Indexes>
float SnakeBotModel::ScoreCollectibles(const Indexes& indexes, const glm::vec3& d, const glm::vec3& n,
                                       float maxDistance, Grid2DMaxRadiusObject& nearest) const {
    nearest = Grid2DMaxRadiusObject{};
    if (collectiblesInRange_.empty()) return 0.0f;
    const float corridor = CollectibleCorridor();
    const float maxScan = description_->maxScanDistance;
    float sum = 0.0f;
    // An object exactly at maxDistance adds to the sum but does not become nearest, as the
    // comparison below is strict.
    float nearestAlong = maxDistance;
    const std::size_t count = std::min(collectiblesInRange_.size(), collectibleOffsets_.size());
    for (const std::uint32_t index : indexes) {
        const std::size_t i = index;
        // Both kinds of range give increasing indexes, so once one is past the end the rest are
        // too.
        if (i >= count) break;
        const glm::vec2& o = collectibleOffsets_[i];
        float a = BotUtils::DotProduct2D(d.x, d.z, o.x, o.y);
        if (!(a > 0.0f && a <= maxDistance)) continue;
        if (!(std::abs(BotUtils::DotProduct2D(n.x, n.z, o.x, o.y)) <= corridor)) continue;
        const Grid2DMaxRadiusObject& collectible = collectiblesInRange_[i];
        float multiplier;
        // Neighbouring headings share collectibles, so the worth is looked up once and kept in the
        // list; NaN marks an entry not yet looked up. After RefreshObjectsInRange the list is
        // empty and the lookup is made directly.
        if (i < collectibleMultipliers_.size()) {
            float& known = collectibleMultipliers_[i];
            if (std::isnan(known)) known = CollectibleMultiplier(collectible);
            multiplier = known;
        } else {
            multiplier = CollectibleMultiplier(collectible);
        }
        // Nearer objects count for more: with a scan of 10, an object 4 ahead and a multiplier of
        // 1.5 add 6 * 2 * 1.5 = 18.
        sum += (maxScan - a) * 2.0f * multiplier;
        if (a < nearestAlong) {
            nearestAlong = a;
            nearest = collectible;
        }
    }
    return sum;
}

// The sideways distance allowed on either side of a heading, one and a half times the width in
// Update. Filing and scoring must use the same value, or the rows could lack candidates. Needs a
// snake model.
float SnakeBotModel::CollectibleCorridor() const {
    return 3.0f * snakeModel_->scale * snakeModel_->description().colliderRadius;
}

float SnakeBotModel::CollectibleMultiplier(const Grid2DMaxRadiusObject& collectible) const {
    if (collectible.typeId == Grid2DMaxRadiusObjectType::KILL_COIN) {
        return killCoinDescription_ != nullptr
                   ? static_cast<float>(killCoinDescription_->score) * KILL_COIN_SCORE_MULTIPLIER
                   : 0.0f;
    }
    if (collectible.typeId == Grid2DMaxRadiusObjectType::PELLET) {
        const PelletModel* pellet =
            pelletManager_ != nullptr ? pelletManager_->FindPelletModel(collectible.id) : nullptr;
        // A pellet the manager no longer finds is worth nothing.
        return pellet != nullptr ? static_cast<float>(pellet->description().pelletCountGain) : 0.0f;
    }
    // What remains are the points of a hunted player, each worth 1.
    return 1.0f;
}

// Speeds up when the head of another snake is close, using the offsets the last gathering with
// colliders left behind. The distance is the sum of both axes: (1.2, 0.7) gives 1.9 and triggers
// it, (1.5, 0.6) gives 2.1 and does not.
bool SnakeBotModel::ShouldUseSpeedUp() const {
    if (snakeManager_ == nullptr) return false;
    for (const glm::vec2& o : headColliderOffsets_)
        if (std::abs(o.x) + std::abs(o.y) <= 2.0f) return true;
    return false;
}

// Decides from the lists of the last gathering, so it has to run before ClearTempData empties
// them. A kind of power-up not named below is not used.
bool SnakeBotModel::ShouldUsePowerup() const {
    if (!description_->usePowerUp || snakeModel_ == nullptr || snakeModel_->powerUpModel == nullptr) return false;
    const PowerUpModel& powerUp = *snakeModel_->powerUpModel;
    if (!(engine::Time::time() - lastPowerUpUseTime_ >= static_cast<float>(USE_POWERUP_COOLDOWN))) return false;
    if (!powerUp.CanBeUsed()) return false;
    const auto collectibles = static_cast<int>(collectiblesInRange_.size());
    // Counts collider points, not snakes, so one long snake nearby can reach a threshold alone.
    const auto snakes = static_cast<int>(snakesCollidersInRange_.size());
    // More than the threshold less one means at least the threshold: for 5, a count of 5 is
    // enough.
    if (dynamic_cast<const MagnetBombPowerUpModel*>(&powerUp) != nullptr)
        return collectibles > USE_MAGNET_BOMB_PELLETS_THRESHOLD - 1;
    if (dynamic_cast<const MagnetPowerUpModel*>(&powerUp) != nullptr)
        return collectibles > USE_MAGNET_PELLETS_THRESHOLD - 1;
    if (dynamic_cast<const GhostPowerUpModel*>(&powerUp) != nullptr) return snakes > USE_GHOST_SNAKES_THRESHOLD - 1;
    if (dynamic_cast<const FireBallPowerUpModel*>(&powerUp) != nullptr)
        return snakes > USE_FIREBALL_SNAKES_THRESHOLD - 1;
    return false;
}

// Raises the flag for the current frame only: the coroutine lowers it at the frame's end, and the
// use time stamped here starts the cooldown that ShouldUsePowerup checks.
void SnakeBotModel::UpdatePowerUp(engine::Component& routineHost) {
    isPowerUpUsed_ = ShouldUsePowerup();
    if (!isPowerUpUsed_) return;
    lastPowerUpUseTime_ = engine::Time::time();
    PowerUpUsedEvent();
    routineHost.StartCoroutine(EndPowerUpUseAtEndOfFrame());
}

// Touches the bot after the wait, so the bot must still exist when the frame ends.
engine::Routine SnakeBotModel::EndPowerUpUseAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    isPowerUpUsed_ = false;
}

// Empties the lists together, because they refer to one another by index and a stale one would be
// matched with new objects. The vectors keep their storage for the next decision.
void SnakeBotModel::ClearTempData() {
    snakesCollidersInRange_.clear();
    collectiblesInRange_.clear();
    obstacleLinesInRange_.clear();
    headDirections_.clear();
    pelletScores_.clear();
    directionChangeScores_.clear();
    distanceScores_.clear();
    safeAreaScores_.clear();
    closestCollectibles_.clear();
    headColliderOffsets_.clear();
    snakeObstacles_.clear();
    // The buckets hold indexes into the lists cleared here; with 0 headings they have no entries
    // until they are filled again.
    headingObstacles_.Clear(0);
    headingCollectibles_.Clear(0);
    collectibleMultipliers_.clear();
    collectibleOffsets_.clear();
    obstacleOffsets_.clear();
}

}  // namespace brenmoor
