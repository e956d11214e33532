/*
 * Ages, extends and republishes a moving object's path: LateUpdate drops expired points, may add
 * the current position, then Refresh copies the result into the line's positions.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace brenmoor::engine {

void TrailRenderer::OnEnable() {
    LineRenderer::OnEnable();
    Clear();
}

void TrailRenderer::Clear() {
    points_.clear();
    positions.clear();
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    // Points are stored oldest first, so the first one still in date ends the expired run; a point
    // aged exactly `time` stays.
    const auto expired =
        std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time <= time; });
    points_.erase(points_.begin(), expired);
    if (emitting) {
        const glm::vec3 here = transform().position();
        if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance)
            points_.push_back(Point{here, now});
    }
    Refresh();
}

void TrailRenderer::Refresh() {
    useWorldSpace = true;
    positions.clear();
    positions.reserve(points_.size());
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) positions.push_back(it->position);
}

}  // namespace brenmoor::engine
