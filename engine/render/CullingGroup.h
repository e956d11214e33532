#pragma once
// Visibility of bounding spheres from a camera, tested once per frame (when the engine
// draws): a sphere is visible when it reaches inside the camera's view volume. Each change
// of a sphere's state is reported through onStateChanged; the first test reports every
// sphere. Main thread only.

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Event.h"
#include "engine/Object.h"

namespace brenmoor::engine {

class Camera;

struct BoundingSphere {
    glm::vec3 position{0.0f};
    float radius = 0.0f;
};

struct CullingGroupEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    bool hasBecomeVisible() const { return isVisible && !wasVisible; }
    bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

class CullingGroup {
public:
    CullingGroup();
    ~CullingGroup();
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    // The camera the spheres are tested against; no camera: nothing is tested.
    WeakRef<Camera> targetCamera;
    // A disabled group is not tested and keeps its last states.
    bool enabled = true;
    std::function<void(const CullingGroupEvent&)> onStateChanged;

    std::vector<BoundingSphere>& spheres() { return spheres_; }
    void SetBoundingSpheres(std::vector<BoundingSphere> spheres);
    void SetSphere(int index, const BoundingSphere& sphere);
    // False for a sphere not tested yet.
    bool IsVisible(int index) const;

    // Tests the spheres now and reports the changes.
    void Evaluate();
    // Whether a sphere reaches inside the camera's view volume.
    static bool IsSphereVisible(const Camera& camera, const BoundingSphere& sphere);

private:
    std::vector<BoundingSphere> spheres_;
    std::vector<signed char> states_;  // -1 untested, 0 culled, 1 visible
    Subscription draw_;
};

}  // namespace brenmoor::engine
