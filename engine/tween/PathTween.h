#pragma once
// Paths for tweens: a polyline sampled from waypoints (straight, or a Catmull-Rom curve
// through them), walked at an even speed by arc length.

#include <vector>

#include <glm/vec3.hpp>

namespace brenmoor::engine {

enum class PathType { Linear, CatmullRom };

class SampledPath {
public:
    // The path through every point in order; a curve gets `resolution` samples per segment
    // (at least 1), its ends continued by mirroring the neighbouring point.
    SampledPath(const std::vector<glm::vec3>& points, PathType type, int resolution);

    // The point at a share 0..1 of the path's length (clamped).
    glm::vec3 Evaluate(float share) const;
    float length() const { return length_; }
    const std::vector<glm::vec3>& samples() const { return samples_; }

    // The uniform Catmull-Rom point between p1 and p2 at t in 0..1.
    static glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                                float t);

private:
    std::vector<glm::vec3> samples_;
    std::vector<float> distances_;  // arc length at each sample
    float length_ = 0.0f;
};

}  // namespace brenmoor::engine
