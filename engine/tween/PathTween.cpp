/*
 * Samples the waypoints once, in the constructor, and stores the arc length up to each sample;
 * Evaluate searches those lengths and interpolates between two samples. samples_ and distances_
 * have the same size and hold at least one entry, which Evaluate relies on.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace brenmoor::engine {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents.
glm::vec3 SampledPath::CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                                  float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

SampledPath::SampledPath(const std::vector<glm::vec3>& points, PathType type, int resolution) {
    // No points make a path that rests at the origin, so the lists are never empty.
    if (points.empty()) {
        samples_.push_back(glm::vec3(0.0f));
        distances_.push_back(0.0f);
        return;
    }
    samples_.push_back(points.front());
    const int steps = std::max(1, resolution);
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (type == PathType::Linear) {
            samples_.push_back(points[i + 1]);
            continue;
        }
        const glm::vec3& p1 = points[i];
        const glm::vec3& p2 = points[i + 1];
        const glm::vec3 p0 = i == 0 ? p1 + (p1 - p2) : points[i - 1];
        const glm::vec3 p3 = i + 2 < n ? points[i + 2] : p2 + (p2 - p1);
        // Starts at 1 because the segment's first point is already stored. The last sample is p2
        // itself, free of rounding; 3 points at resolution 10 give 21 samples.
        for (int s = 1; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            samples_.push_back(s == steps ? p2 : CatmullRom(p0, p1, p2, p3, t));
        }
    }
    distances_.reserve(samples_.size());
    distances_.push_back(0.0f);
    for (std::size_t i = 1; i < samples_.size(); ++i) {
        length_ += glm::length(samples_[i] - samples_[i - 1]);
        distances_.push_back(length_);
    }
}

glm::vec3 SampledPath::Evaluate(float share) const {
    if (samples_.size() == 1) return samples_.front();
    share = std::clamp(share, 0.0f, 1.0f);
    // All points coincide, so there is no length to divide by.
    if (!(length_ > 0.0f)) return share < 1.0f ? samples_.front() : samples_.back();
    const float d = share * length_;
    // Finds the first sample strictly beyond d. The first distance is 0, so i is at least 1. With
    // distances 0, 4, 10 and share 0.5, d is 5, i is 2 and u is 1/6.
    auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
    if (it == distances_.end()) return samples_.back();
    const std::size_t i = static_cast<std::size_t>(it - distances_.begin());
    const float span = distances_[i] - distances_[i - 1];
    const float u = span > 0.0f ? (d - distances_[i - 1]) / span : 1.0f;
    return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * u;
}

}  // namespace brenmoor::engine
