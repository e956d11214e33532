/*
 * Tests spheres against a camera's view volume whenever the engine draws, and reports just the
 * changes. Evaluate compares each result with the state stored at the same index, so the state
 * list has to follow the sphere list in length and order.
 */
#include "engine/render/CullingGroup.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/Engine.h"
#include "engine/render/Camera.h"

namespace brenmoor::engine {

CullingGroup::CullingGroup() {
    // The callback holds `this`, which fits a class that cannot be copied. With no current engine
    // nothing is subscribed, and Evaluate has to be called directly.
    if (Engine* engine = Engine::TryCurrent()) draw_ = engine->DrawEvent.Subscribe([this] { Evaluate(); });
}

CullingGroup::~CullingGroup() = default;

void CullingGroup::SetBoundingSpheres(std::vector<BoundingSphere> spheres) {
    spheres_ = std::move(spheres);
    // Forgets the old states, so the next test reports every sphere again, even one that did not
    // change.
    states_.assign(spheres_.size(), -1);
}

void CullingGroup::SetSphere(int index, const BoundingSphere& sphere) {
    if (index < 0 || index >= static_cast<int>(spheres_.size())) return;
    spheres_[static_cast<std::size_t>(index)] = sphere;
}

bool CullingGroup::IsVisible(int index) const {
    if (index < 0 || index >= static_cast<int>(states_.size())) return false;
    return states_[static_cast<std::size_t>(index)] == 1;
}

bool CullingGroup::IsSphereVisible(const Camera& camera, const BoundingSphere& sphere) {
    // The six planes of the view volume from the clip matrix (clip z from -w to w).
    const glm::mat4 m = camera.projectionMatrix() * camera.worldToCameraMatrix();
    // glm indexes by column first, so each row is gathered across the four columns.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Inside means -w <= x <= w, and likewise for y and z, so each sum or difference is zero or
    // more there and the normals point inward.
    const glm::vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (const glm::vec4& plane : planes) {
        const glm::vec3 normal(plane);
        const float length = glm::length(normal);
        if (!(length > 0.0f)) continue;
        const float distance = (glm::dot(normal, sphere.position) + plane.w) / length;
        // With radius 2, a centre 1.5 outside a plane passes and one 2.5 outside is culled. A
        // sphere near a corner can pass all six planes and still miss the volume.
        if (distance < -sphere.radius) return false;
    }
    return true;
}

void CullingGroup::Evaluate() {
    Camera* camera = targetCamera.Get();
    if (!enabled || camera == nullptr) return;
    // spheres() lets callers change the list's length directly; added entries start as untested.
    if (states_.size() != spheres_.size()) states_.resize(spheres_.size(), -1);
    for (std::size_t i = 0; i < spheres_.size(); ++i) {
        const bool visible = IsSphereVisible(*camera, spheres_[i]);
        const signed char before = states_[i];
        const signed char now = visible ? 1 : 0;
        if (before == now) continue;
        // Stored before the callback runs, so IsVisible already gives the new answer inside it.
        states_[i] = now;
        if (onStateChanged) onStateChanged(CullingGroupEvent{static_cast<int>(i), visible, before == 1});
    }
}

}  // namespace brenmoor::engine
