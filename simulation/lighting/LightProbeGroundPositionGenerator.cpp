/*
 * Turns plane grid positions into ground positions: the base class supplies the ray starts, the
 * ray casts supply hits with their layers, and the first hit on a ground layer is kept. Hits are
 * taken in the order the ray casts list them, with no sorting by distance here.
 */
#include "simulation/lighting/LightProbeGroundPositionGenerator.h"

#include "engine/Transform.h"
#include "simulation/grids/GroundRaycast.h"

namespace brenmoor {

void GroundRaycastLayer::RaycastAll(const Ray& ray, std::vector<LightProbeRayHit>& hits) const {
    std::vector<glm::vec3> points;
    raycast_->RaycastAll(ray, points);
    for (const glm::vec3& point : points) hits.push_back(LightProbeRayHit{point, layer_});
}

void LightProbeGroundPositionGenerator::InitializeGenerator() {
    LightProbePlanePositionGenerator::InitializeGenerator();
    cachedTransform_ = &transform();
    clone_ = SceneObjectPhysicsClone{};
    physicsCloneCreated_ = true;
}

void LightProbeGroundPositionGenerator::GenerateSomePositions(std::vector<glm::vec3>& positions) {
    const engine::Transform& t = cachedTransform_ != nullptr ? *cachedTransform_ : transform();
    const glm::vec3 down = -(t.rotation() * glm::vec3(0.0f, 1.0f, 0.0f));
    for (int i = 0; i < POSITIONS_PER_CALL && count < GetTotalCount(); ++i) {
        Ray ray{GetGridPosition(count), down};
        ++count;  // counted whether or not the ground is found
        if (raycast_ == nullptr) continue;
        // RaycastAll may append, as GroundRaycastLayer does, so hits left from the previous ray
        // must go first.
        hits_.clear();
        raycast_->RaycastAll(ray, hits_);
        for (const LightProbeRayHit& hit : hits_) {
            // The range test comes first because shifting by a negative count or by 32 or more is
            // undefined.
            if (hit.layer < 0 || hit.layer > 31 || (groundLayer & (1u << hit.layer)) == 0) continue;
            positions.push_back(hit.point + glm::vec3(0.0f, 1.0f, 0.0f) * offset);
            break;
        }
    }
}

}  // namespace brenmoor
