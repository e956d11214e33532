#pragma once
// One point of the path a snake's head has travelled, and the orders the path is kept in.

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace brenmoor {

struct SnakePosition;

// Descending: the position with the larger key sorts first.
struct SnakePositionIdComparer {
    int Compare(const SnakePosition& a, const SnakePosition& b) const;
};
struct SnakePositionTimeComparer {
    int Compare(const SnakePosition& a, const SnakePosition& b) const;
};
struct SnakePositionDistanceTravelledComparer {
    int Compare(const SnakePosition& a, const SnakePosition& b) const;
};

struct SnakePosition {
    std::int32_t id = 0;  // 0: no position
    glm::vec3 position{0.0f};
    float length = 0.0f;  // ground-plane distance to the next older point
    float distanceTravelled = 0.0f;
    float time = 0.0f;  // server time, seconds
    glm::vec3 surfaceNormal{0.0f};
    float currentLength = 0.0f;  // the snake's length when the head was here

    static const SnakePositionIdComparer idComparer;
    static const SnakePositionTimeComparer timeComparer;
    static const SnakePositionDistanceTravelledComparer distanceTravelledComparer;

    glm::vec2 gridPosition() const { return {position.x, position.z}; }

    // A point between the older `previous` (t = 0) and the newer `next` (t = 1); the length
    // scales with the unclamped t.
    static SnakePosition LerpNewPosition(std::int32_t id, const SnakePosition& previous, const SnakePosition& next,
                                         float t);

    std::string ToString() const;
};

// Distance in the ground plane (x, z).
float GroundDistance(const glm::vec3& a, const glm::vec3& b);
float GroundSqrDistance(const glm::vec3& a, const glm::vec3& b);

}  // namespace brenmoor
