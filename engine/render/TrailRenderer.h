#pragma once
// A ribbon left behind a moving object: each late update it records the object's position
// (once it has moved minVertexDistance) and drops points older than `time` seconds. Drawn as
// a line through the points, newest first. Enabling it starts a fresh trail.

#include <vector>

#include "engine/render/LineRenderer.h"

namespace brenmoor::engine {

class TrailRenderer : public Cloneable<TrailRenderer, LineRenderer> {
public:
    float time = 0.5f;
    float minVertexDistance = 0.1f;
    // False: no new points are recorded (the old ones still fade out).
    bool emitting = true;

    void OnEnable() override;
    void LateUpdate() override;
    // Forgets every point.
    void Clear();
    std::size_t pointCount() const { return points_.size(); }

private:
    struct Point {
        glm::vec3 position{0.0f};
        float time = 0.0f;
    };
    void Refresh();
    std::vector<Point> points_;  // oldest first
};

}  // namespace brenmoor::engine
