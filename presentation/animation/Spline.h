#pragma once
// Sampling a chain of Bezier points, and the small vector helpers of the spline editors.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "presentation/animation/BezierPoint.h"

namespace brenmoor::splines {

class Spline {
public:
    /// At least this many samples per segment: a segment's rotation runs over its samples.
    static constexpr int MIN_SUBDIVISIONS = 2;

    /// The points along the chain, `subdivisionsPerSegment` per segment (and the end point of
    /// an open chain), with one rotation each in `rotations`. Fewer than MIN_SUBDIVISIONS
    /// samples are refused: both lists come back empty and the refusal is logged.
    static std::vector<glm::vec3> GetControlPoints(const std::vector<BezierPoint>& bezierPoints,
                                                   int subdivisionsPerSegment, bool closeLoop,
                                                   std::vector<glm::quat>& rotations);
};

class Math {
public:
    /// Each component of a and b differs by less than delta.
    static bool Approx3(const glm::vec3& a, const glm::vec3& b, float delta);
};

}  // namespace brenmoor::splines
