#pragma once
// Cubic Bezier points with absolute in and out handles and a rotation, and the operations
// shape editors use on them.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/reflection/EnumInfo.h"

namespace brenmoor::splines {

enum class BezierTangentMode : int { Free = 0, Aligned = 1, Mirrored = 2 };
enum class BezierTangentDirection : int { In = 0, Out = 1 };
BRENMOOR_ENUM(BezierTangentMode, Free, Aligned, Mirrored)
BRENMOOR_ENUM(BezierTangentDirection, In, Out)

struct BezierPoint {
    glm::vec3 position{0.0f};
    glm::vec3 tangentIn{0.0f};   // absolute, in the same space as position
    glm::vec3 tangentOut{0.0f};  // absolute, in the same space as position
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    BezierPoint() = default;
    BezierPoint(const glm::vec3& position, const glm::vec3& tangentIn, const glm::vec3& tangentOut,
                const glm::quat& rotation)
        : position(position), tangentIn(tangentIn), tangentOut(tangentOut), rotation(rotation) {}

    /// The segment from a (through its out handle) to b (through its in handle) at t, clamped to [0, 1].
    static glm::vec3 CubicPosition(const BezierPoint& a, const BezierPoint& b, float t);
    /// a's position, a's out handle and b's position at t (not clamped).
    static glm::vec3 QuadraticPosition(const BezierPoint& a, const BezierPoint& b, float t);

    /// Moves the point and both handles by the same offset.
    void SetPosition(const glm::vec3& value);
    void SetTangentIn(const glm::vec3& tangent, BezierTangentMode mode);
    void SetTangentOut(const glm::vec3& tangent, BezierTangentMode mode);
    /// Makes the other handle follow `master` under `mode`.
    void EnforceTangentMode(BezierTangentDirection master, BezierTangentMode mode);

    /// The direction a point looks along; previous or next negative for the first or last point.
    static glm::vec3 GetLookDirection(const std::vector<BezierPoint>& points, int index, int previous, int next);
};

}  // namespace brenmoor::splines
