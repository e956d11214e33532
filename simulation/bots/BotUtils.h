#pragma once
// Distance-along-a-heading measures shared by the snake bots and the critter steering. All
// offsets are relative to the head, in grid coordinates (world x, z).

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/native/NativeList.h"
#include "simulation/bots/HeadingBuckets.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"

namespace brenmoor {

class ISnakeManager;
class ObstacleLine;
class SnakeModel;

class BotUtils {
public:
    using Segment = std::pair<glm::vec2, glm::vec2>;

    // True when the body position is its snake's head collider (the snake's first grid object).
    static bool IsHeadCollider(const SnakeModel& snake, const Grid2DMaxRadiusObject& position);

    // What the heading scans read of a body position's snake, looked up once per decision
    // rather than once per heading.
    struct SnakeCollider {
        float colliderRadius = 0.0f;
        bool found = false;  // the snake is known to the manager
        bool isHead = false;
    };

    // Appends each position minus the head; a snake's head collider is first moved forward by
    // that snake's collider radius along its head direction.
    static void CalculateSnakeColliderOffsets(const ISnakeManager& snakeManager,
                                              const std::vector<Grid2DMaxRadiusObject>& positions,
                                              std::vector<glm::vec2>& offsets, const glm::vec2& head);
    // The same, with each position's snake collider appended to `colliders`.
    static void CalculateSnakeColliderOffsets(const ISnakeManager& snakeManager,
                                              const std::vector<Grid2DMaxRadiusObject>& positions,
                                              std::vector<glm::vec2>& offsets, std::vector<SnakeCollider>& colliders,
                                              const glm::vec2& head);
    // A body circle as the heading scans meet it: its offset from the head and the distance
    // from its centre at which a bot of the scan's width touches it.
    struct SnakeObstacle {
        glm::vec2 offset{0.0f};
        float reach = 0.0f;
    };
    // Appends, in order, each known collider that could stop a heading within maxDistance
    // for a bot of width objectRadius: what lies farther off stops none, whatever the heading.
    static void CalculateSnakeObstacles(const std::vector<SnakeCollider>& colliders,
                                        const std::vector<glm::vec2>& offsets, float objectRadius, float maxDistance,
                                        std::vector<SnakeObstacle>& obstacles);
    // The same clear distance as the colliders' scan, from the obstacles made for that width
    // and a maxDistance no larger than the one they were made for.
    static float FindDistanceToSnake(const std::vector<SnakeObstacle>& obstacles, const glm::vec3& d,
                                     const glm::vec3& n, float maxDistance);
    // Per heading, the indexes into `obstacles` (in their order) of those that may stop it:
    // `headingCount` headings split the full turn evenly, the first along `firstHeading`. An
    // obstacle lies in the lists of the headings whose corridor it may touch, found from its
    // bearing with a degree to spare, far above any rounding (its close neighbours in the list
    // are filed with it, as one circle round them all): scanning a heading's list gives exactly
    // the distance of scanning every obstacle, at a fraction of the cost.
    static void CalculateHeadingObstacles(const std::vector<SnakeObstacle>& obstacles, const glm::vec3& firstHeading,
                                          int headingCount, HeadingBuckets& byHeading);
    // The same lists for circles of one reach at the given offsets.
    static void CalculateHeadingCandidates(const std::vector<glm::vec2>& offsets, float reach,
                                           const glm::vec3& firstHeading, int headingCount, HeadingBuckets& byHeading);
    // The scan of FindDistanceToSnake over the listed obstacles only.
    static float FindDistanceToSnake(const std::vector<SnakeObstacle>& obstacles, HeadingBuckets::Row indexes,
                                     const glm::vec3& d, const glm::vec3& n, float maxDistance);
    // The bearing of (x, y) from the x axis in degrees, in [-180, 180], within 0.25 degree.
    static float ApproximateBearing(float x, float y);
    // Appends, per segment, its two ends minus the head.
    static void CalculateObstacleOffsets(const std::vector<const ObstacleLine*>& segments,
                                         std::vector<Segment>& offsets, const glm::vec2& head);
    // The clear distance along heading d (with side normal n) before any body circle.
    static float FindDistanceToSnake(const ISnakeManager& snakeManager,
                                     const std::vector<Grid2DMaxRadiusObject>& positions,
                                     const std::vector<glm::vec2>& offsets, const glm::vec2& head, const glm::vec3& d,
                                     const glm::vec3& n, float objectRadius, float maxDistance);
    // The same from the colliders CalculateSnakeColliderOffsets gave with the offsets.
    static float FindDistanceToSnake(const std::vector<SnakeCollider>& colliders, const std::vector<glm::vec2>& offsets,
                                     const glm::vec3& d, const glm::vec3& n, float objectRadius, float maxDistance);
    // The clear distance along heading d (with side normal n) before any segment.
    static float FindDistanceToObstacleLine(const std::vector<const ObstacleLine*>& segments,
                                            const std::vector<Segment>& offsets, const glm::vec2& head,
                                            const glm::vec3& d, const glm::vec3& n, float objectWidth,
                                            float maxDistance);
    static float DotProduct2D(float x1, float y1, float x2, float y2) { return x1 * x2 + y1 * y2; }
};

}  // namespace brenmoor
