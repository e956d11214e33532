#include "simulation/bots/BotUtils.h"

#include <algorithm>
#include <cmath>

#include "core/utils/MathUtils.h"
#include "simulation/grids/ObstacleLine.h"
#include "simulation/snake/ISnakeManager.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

bool BotUtils::IsHeadCollider(const SnakeModel& snake, const Grid2DMaxRadiusObject& position) {
    // A snake without grid objects has no head collider to compare with.
    return snake.gridMirror().Count() > 0 && snake.headCollider().id == position.id;
}

namespace {
void AppendSnakeColliderOffsets(const ISnakeManager& snakeManager, const std::vector<Grid2DMaxRadiusObject>& positions,
                                std::vector<glm::vec2>& offsets, std::vector<BotUtils::SnakeCollider>* colliders,
                                const glm::vec2& head) {
    // Points of one snake mostly come together: its lookup is reused while they do.
    int lastTypeId = 0;
    const SnakeModel* snake = nullptr;
    for (const Grid2DMaxRadiusObject& position : positions) {
        glm::vec2 p = position.position;
        if (position.typeId != lastTypeId || snake == nullptr) {
            lastTypeId = position.typeId;
            snake = snakeManager.FindSnakeModel(Grid2DMaxRadiusObjectType::GetSnakeId(position.typeId));
        }
        const bool isHead = snake != nullptr && BotUtils::IsHeadCollider(*snake, position);
        if (isHead) {
            glm::vec3 forward = MathUtils::Normalized(snake->headDirection());
            p += glm::vec2(forward.x, forward.z) * snake->colliderRadius();
        }
        offsets.push_back(p - head);
        if (colliders != nullptr) {
            colliders->push_back(snake != nullptr ? BotUtils::SnakeCollider{snake->colliderRadius(), true, isHead}
                                                  : BotUtils::SnakeCollider{});
        }
    }
}
}  // namespace

void BotUtils::CalculateSnakeColliderOffsets(const ISnakeManager& snakeManager,
                                             const std::vector<Grid2DMaxRadiusObject>& positions,
                                             std::vector<glm::vec2>& offsets, const glm::vec2& head) {
    AppendSnakeColliderOffsets(snakeManager, positions, offsets, nullptr, head);
}

void BotUtils::CalculateSnakeColliderOffsets(const ISnakeManager& snakeManager,
                                             const std::vector<Grid2DMaxRadiusObject>& positions,
                                             std::vector<glm::vec2>& offsets, std::vector<SnakeCollider>& colliders,
                                             const glm::vec2& head) {
    AppendSnakeColliderOffsets(snakeManager, positions, offsets, &colliders, head);
}

void BotUtils::CalculateObstacleOffsets(const std::vector<const ObstacleLine*>& segments, std::vector<Segment>& offsets,
                                        const glm::vec2& head) {
    for (const ObstacleLine* segment : segments)
        offsets.emplace_back(segment->firstPoint() - head, segment->secondPoint() - head);
}

float BotUtils::FindDistanceToSnake(const ISnakeManager& snakeManager,
                                    const std::vector<Grid2DMaxRadiusObject>& positions,
                                    const std::vector<glm::vec2>& offsets, const glm::vec2& /*head*/,
                                    const glm::vec3& d, const glm::vec3& n, float objectRadius, float maxDistance) {
    float result = maxDistance;
    std::size_t count = std::min(positions.size(), offsets.size());
    // Points of one snake mostly come together: its lookup is reused while they do.
    int lastTypeId = 0;
    const SnakeModel* snake = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec2& o = offsets[i];
        float a = DotProduct2D(d.x, d.z, o.x, o.y);
        if (!(a > 0.0f && a <= result)) continue;
        if (positions[i].typeId != lastTypeId) {
            lastTypeId = positions[i].typeId;
            snake = snakeManager.FindSnakeModel(Grid2DMaxRadiusObjectType::GetSnakeId(lastTypeId));
        }
        if (snake == nullptr) continue;
        float r = snake->colliderRadius() + objectRadius;
        if (IsHeadCollider(*snake, positions[i])) r += objectRadius;
        if (std::abs(DotProduct2D(n.x, n.z, o.x, o.y)) <= r) result = std::max(0.0f, a - r);
    }
    return result;
}

float BotUtils::FindDistanceToSnake(const std::vector<SnakeCollider>& colliders, const std::vector<glm::vec2>& offsets,
                                    const glm::vec3& d, const glm::vec3& n, float objectRadius, float maxDistance) {
    float result = maxDistance;
    const std::size_t count = std::min(colliders.size(), offsets.size());
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec2& o = offsets[i];
        float a = DotProduct2D(d.x, d.z, o.x, o.y);
        if (!(a > 0.0f && a <= result)) continue;
        const SnakeCollider& collider = colliders[i];
        if (!collider.found) continue;
        float r = collider.colliderRadius + objectRadius;
        if (collider.isHead) r += objectRadius;
        if (std::abs(DotProduct2D(n.x, n.z, o.x, o.y)) <= r) result = std::max(0.0f, a - r);
    }
    return result;
}

void BotUtils::CalculateSnakeObstacles(const std::vector<SnakeCollider>& colliders,
                                       const std::vector<glm::vec2>& offsets, float objectRadius, float maxDistance,
                                       std::vector<SnakeObstacle>& obstacles) {
    const std::size_t count = std::min(colliders.size(), offsets.size());
    for (std::size_t i = 0; i < count; ++i) {
        const SnakeCollider& collider = colliders[i];
        if (!collider.found) continue;
        float r = collider.colliderRadius + objectRadius;
        if (collider.isHead) r += objectRadius;
        // A circle stops a heading only with its centre at most maxDistance along it and r
        // across it, so within sqrt(maxDistance^2 + r^2) of the head; the margin is far wider
        // than the rounding of the scan's dot products.
        const glm::vec2& o = offsets[i];
        const float limit = (maxDistance * maxDistance + r * r) * 1.001f;
        if (!(o.x * o.x + o.y * o.y <= limit)) continue;
        obstacles.push_back(SnakeObstacle{o, r});
    }
}

float BotUtils::FindDistanceToSnake(const std::vector<SnakeObstacle>& obstacles, const glm::vec3& d, const glm::vec3& n,
                                    float maxDistance) {
    float result = maxDistance;
    for (const SnakeObstacle& obstacle : obstacles) {
        const glm::vec2& o = obstacle.offset;
        float a = DotProduct2D(d.x, d.z, o.x, o.y);
        if (!(a > 0.0f && a <= result)) continue;
        if (std::abs(DotProduct2D(n.x, n.z, o.x, o.y)) <= obstacle.reach) result = std::max(0.0f, a - obstacle.reach);
    }
    return result;
}

namespace {
// The bearing of ApproximateBearing, inlined into the filing loop.
inline float Bearing(float x, float y) {
    const float ax = std::abs(x);
    const float ay = std::abs(y);
    const float high = std::max(ax, ay);
    if (!(high > 0.0f)) return 0.0f;
    // atan(t) ~ t * (pi/4 + 0.273 (1 - t)) on [0, 1], within 0.0038 rad, in degrees.
    const float t = std::min(ax, ay) / high;
    float bearing = t * (45.0f + 15.642f * (1.0f - t));
    if (ay > ax) bearing = 90.0f - bearing;
    if (x < 0.0f) bearing = 180.0f - bearing;
    return y < 0.0f ? -bearing : bearing;
}
// std::ceil and std::floor to int for the small finite values of a filing, by truncation.
inline int CeilToInt(float v) {
    const int t = static_cast<int>(v);
    return static_cast<float>(t) < v ? t + 1 : t;
}
inline int FloorToInt(float v) {
    const int t = static_cast<int>(v);
    return static_cast<float>(t) > v ? t - 1 : t;
}
}  // namespace

float BotUtils::ApproximateBearing(float x, float y) { return Bearing(x, y); }

namespace {
// Files circles i (offsetOf(i), reachOf(i)) under every heading whose corridor they may touch,
// a run of neighbours at a time: the circles after i whose centres lie within
// `spreadPerReach` times circle i's reach of its centre are filed with it, as one circle round
// them all (about the middle of the box of their centres, its half diagonal plus their largest
// reach). A heading that circle cannot touch, none of the run's can: a heading's line passing
// within reach of a member passes within that radius of the middle. The points of one snake's
// body come together and close, so most circles are filed with their neighbours.
template <typename OffsetOf, typename ReachOf>
void FileByHeading(std::size_t count, OffsetOf&& offsetOf, ReachOf&& reachOf, float spreadPerReach,
                   const glm::vec3& firstHeading, int headingCount, HeadingBuckets& byHeading) {
    byHeading.Clear(headingCount, count);
    if (headingCount <= 0) return;
    const float headingsPerDegree = static_cast<float>(headingCount) / 360.0f;
    // asin(x) <= x * asin(0.7) / 0.7 for x in [0, 0.7]: a wider corridor, never a narrower one.
    constexpr float kWideRatio = 0.7f;
    constexpr float kHalfWidthPerRatio = 1.1078f * 57.29578f;
    // Far above the rounding of the bearing, of a run's radius and of the scans' dot products.
    constexpr float kSpareDegrees = 1.0f;
    std::size_t i = 0;
    while (i < count) {
        const auto index = static_cast<std::uint32_t>(i);
        const glm::vec2 o = offsetOf(i);
        float reach = reachOf(i);
        std::size_t next = i + 1;
        glm::vec2 c = o;
        float radius = reach;
        const float spreadLimit = reach * spreadPerReach;
        const float spreadLimitSqr = spreadLimit * spreadLimit;
        glm::vec2 low = o;
        glm::vec2 high = o;
        for (; next < count; ++next) {
            const glm::vec2 p = offsetOf(next);
            const glm::vec2 e = p - o;
            if (!(e.x * e.x + e.y * e.y <= spreadLimitSqr)) break;  // not a number ends the run too
            low = glm::vec2(std::min(low.x, p.x), std::min(low.y, p.y));
            high = glm::vec2(std::max(high.x, p.x), std::max(high.y, p.y));
            reach = std::max(reach, reachOf(next));
        }
        // The run's circle: round the middle of the box of its centres.
        if (next - i > 1) {
            c = (low + high) * 0.5f;
            const glm::vec2 half = (high - low) * 0.5f;
            radius = reach + std::sqrt(half.x * half.x + half.y * half.y);
        }
        const auto runLength = static_cast<std::uint32_t>(next - i);
        i = next;
        const float distance = std::sqrt(c.x * c.x + c.y * c.y);
        const float ratio = radius / distance;
        // Near the head a circle may touch almost any heading: all scan it.
        if (!(ratio < kWideRatio)) {
            byHeading.FileRunEverywhere(index, runLength);
            continue;
        }
        // Along and across the first heading.
        const float along = firstHeading.x * c.x + firstHeading.z * c.y;
        const float across = firstHeading.x * c.y - firstHeading.z * c.x;
        const float bearing = Bearing(along, across);
        // Far round the head (a bearing out of range, not a number) likewise.
        if (!(std::abs(bearing) <= 181.0f)) {
            byHeading.FileRunEverywhere(index, runLength);
            continue;
        }
        // Under 46 degrees either side of a bearing within half a turn: the headings stay
        // within one turn of 0, and the bounds are small finite numbers.
        const float halfWidth = ratio * kHalfWidthPerRatio + kSpareDegrees;
        const int first = CeilToInt((bearing - halfWidth) * headingsPerDegree);
        const int last = FloorToInt((bearing + halfWidth) * headingsPerDegree);
        byHeading.FileRunRange(index, runLength, first, last);
    }
}

// How far from a run's first circle, in its reaches, a circle still joins the run: wider runs
// are filed for less but make the headings scan more circles for nothing. A collectible's
// reach is its heading's corridor, wider than a body circle's.
constexpr float kObstacleRunSpread = 0.75f;
constexpr float kCandidateRunSpread = 1.5f;
}  // namespace

void BotUtils::CalculateHeadingObstacles(const std::vector<SnakeObstacle>& obstacles, const glm::vec3& firstHeading,
                                         int headingCount, HeadingBuckets& byHeading) {
    FileByHeading(
        obstacles.size(), [&](std::size_t i) { return obstacles[i].offset; },
        [&](std::size_t i) { return obstacles[i].reach; }, kObstacleRunSpread, firstHeading, headingCount, byHeading);
}

void BotUtils::CalculateHeadingCandidates(const std::vector<glm::vec2>& offsets, float reach,
                                          const glm::vec3& firstHeading, int headingCount, HeadingBuckets& byHeading) {
    FileByHeading(
        offsets.size(), [&](std::size_t i) { return offsets[i]; }, [reach](std::size_t) { return reach; },
        kCandidateRunSpread, firstHeading, headingCount, byHeading);
}

float BotUtils::FindDistanceToSnake(const std::vector<SnakeObstacle>& obstacles, HeadingBuckets::Row indexes,
                                    const glm::vec3& d, const glm::vec3& n, float maxDistance) {
    float result = maxDistance;
    const SnakeObstacle* all = obstacles.data();
    indexes.ForEach([&](std::uint32_t index) {
        const SnakeObstacle& obstacle = all[index];
        const glm::vec2& o = obstacle.offset;
        float a = DotProduct2D(d.x, d.z, o.x, o.y);
        if (!(a > 0.0f && a <= result)) return;
        if (std::abs(DotProduct2D(n.x, n.z, o.x, o.y)) <= obstacle.reach) result = std::max(0.0f, a - obstacle.reach);
    });
    return result;
}

float BotUtils::FindDistanceToObstacleLine(const std::vector<const ObstacleLine*>& /*segments*/,
                                           const std::vector<Segment>& offsets, const glm::vec2& /*head*/,
                                           const glm::vec3& d, const glm::vec3& n, float objectWidth,
                                           float maxDistance) {
    float result = maxDistance;
    const float w = objectWidth;
    for (const Segment& segment : offsets) {
        const glm::vec2& p0 = segment.first;
        const glm::vec2& p1 = segment.second;
        float a0 = DotProduct2D(d.x, d.z, p0.x, p0.y);
        float a1 = DotProduct2D(d.x, d.z, p1.x, p1.y);
        float s0 = DotProduct2D(n.x, n.z, p0.x, p0.y);
        float s1 = DotProduct2D(n.x, n.z, p1.x, p1.y);
        if (a0 <= 0.0f && a1 <= 0.0f) continue;
        if (a0 > result && a1 > result) continue;
        if (s0 < -w && s1 < -w) continue;
        if (s0 > w && s1 > w) continue;
        float aF = a0, sF = s0, aN = a1, sN = s1;
        if (a1 > a0) {
            aF = a1;
            sF = s1;
            aN = a0;
            sN = s0;
        }
        // A segment parallel to the heading never crosses its line: its nearer end counts.
        float t = sF != sN ? aF - sF * (aF - aN) / (sF - sN) : aN;
        t = std::clamp(t, aN, aF);
        if (!(t > 0.0f)) continue;
        if (std::abs(sN) < w) t = std::max(aN, 0.0f);
        if (t < result) result = std::max(0.0f, t - w);
    }
    return result;
}

}  // namespace brenmoor
