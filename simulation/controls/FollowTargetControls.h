#pragma once
// Steering that leads a snake towards a moving target object, e.g. during a scripted
// sequence. Once a snake follows a target only another target follower can replace it.

#include <glm/vec3.hpp>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "simulation/controls/IMovementControls.h"

namespace brenmoor {

class FollowTargetControls : public IMovementControls {
public:
    FollowTargetControls() = default;
    // `follower` is where the steering starts from (the snake's head object).
    FollowTargetControls(engine::Transform* follower, engine::Transform* target)
        : follower_(follower), target_(target) {}

    void SetFollower(engine::Transform* follower) { follower_ = follower; }
    // Steers from a position its owner refreshes (a snake's head) instead of a follower object.
    void SetFollowerPosition(const glm::vec3& position) {
        follower_ = nullptr;
        followerPosition_ = position;
        hasFollowerPosition_ = true;
    }
    void SetTarget(engine::Transform* target) { target_ = target; }

    // The ground-plane unit vector from the follower to the target; zero without both or
    // when they are on top of each other.
    glm::vec3 direction() const override;
    float normalizedMagnitude() const override;

private:
    engine::Transform* follower_ = nullptr;
    engine::Transform* target_ = nullptr;
    glm::vec3 followerPosition_{0.0f};
    bool hasFollowerPosition_ = false;
};

}  // namespace brenmoor
