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
// Files circle i (offsetOf(i), reachOf(i)) under every heading whose corridor it may touch.
template <typename OffsetOf, typename ReachOf>
void FileByHeading(std::size_t count, OffsetOf&& offsetOf, ReachOf&& reachOf, const glm::vec3& firstHeading,
                   int headingCount, HeadingBuckets& byHeading) {
    byHeading.Clear(headingCount, count);
    if (headingCount <= 0) return;
    const float headingsPerDegree = static_cast<float>(headingCount) / 360.0f;
    // asin(x) <= x * asin(0.7) / 0.7 for x in [0, 0.7]: a wider corridor, never a narrower one.
    constexpr float kWideRatio = 0.7f;
    constexpr float kHalfWidthPerRatio = 1.1078f * 57.29578f;
    constexpr float kSpareDegrees = 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        const glm::vec2 o = offsetOf(i);
        const float reach = reachOf(i);
        const float distance = std::sqrt(o.x * o.x + o.y * o.y);
        const float ratio = reach / distance;
        // Near the head a circle may touch almost any heading: all scan it.
        if (!(ratio < kWideRatio)) {
            byHeading.FileEverywhere(index);
            continue;
        }
        // Along and across the first heading.
        const float along = firstHeading.x * o.x + firstHeading.z * o.y;
        const float across = firstHeading.x * o.y - firstHeading.z * o.x;
        const float bearing = Bearing(along, across);
        // Far round the head (a bearing out of range, not a number) likewise.
        if (!(std::abs(bearing) <= 181.0f)) {
            byHeading.FileEverywhere(index);
            continue;
        }
        // Under 46 degrees either side of a bearing within half a turn: the headings stay
        // within one turn of 0, and the bounds are small finite numbers.
        const float halfWidth = ratio * kHalfWidthPerRatio + kSpareDegrees;
        const int first = CeilToInt((bearing - halfWidth) * headingsPerDegree);
        const int last = FloorToInt((bearing + halfWidth) * headingsPerDegree);
        byHeading.FileRange(index, first, last);
    }
}
}  // namespace

void BotUtils::CalculateHeadingObstacles(const std::vector<SnakeObstacle>& obstacles, const glm::vec3& firstHeading,
                                         int headingCount, HeadingBuckets& byHeading) {
    FileByHeading(
        obstacles.size(), [&](std::size_t i) { return obstacles[i].offset; },
        [&](std::size_t i) { return obstacles[i].reach; }, firstHeading, headingCount, byHeading);
}

void BotUtils::CalculateHeadingCandidates(const std::vector<glm::vec2>& offsets, float reach,
                                          const glm::vec3& firstHeading, int headingCount, HeadingBuckets& byHeading) {
    FileByHeading(
        offsets.size(), [&](std::size_t i) { return offsets[i]; }, [reach](std::size_t) { return reach; }, firstHeading,
        headingCount, byHeading);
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
