/*
 * Turns the offset from follower to target into a flat unit vector, worked out again from the
 * current positions at each call, and derives the magnitude from that vector, so both report
 * standing still together.
 */
#include "simulation/controls/FollowTargetControls.h"

#include <cmath>

namespace brenmoor {

glm::vec3 FollowTargetControls::direction() const {
    if ((follower_ == nullptr && !hasFollowerPosition_) || target_ == nullptr) return glm::vec3(0.0f);
    glm::vec3 from = follower_ != nullptr ? follower_->position() : followerPosition_;
    glm::vec3 to = target_->position();
    float dx = to.x - from.x;
    float dz = to.z - from.z;
    float length = std::sqrt(dx * dx + dz * dz);
    if (length <= 0.00001f) return glm::vec3(0.0f);
    return glm::vec3(dx / length, 0.0f, dz / length);
}

float FollowTargetControls::normalizedMagnitude() const {
    glm::vec3 d = direction();
    return d.x == 0.0f && d.z == 0.0f ? 0.0f : 1.0f;
}

}  // namespace brenmoor
