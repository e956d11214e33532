#pragma once
// On custom levels: scripted snakes that ask for it steer toward a target object instead of
// taking player or bot input. Each such snake's view gets a target follower when created.

#include "engine/Component.h"
#include "engine/Event.h"
#include "simulation/controls/FollowTargetControls.h"

namespace brenmoor {

class CustomLevelDescription;
class ISnakeViews;
class SnakeView;

// The target-follow steering on a snake view's object; it drives the view's model.
class FollowTargetControlsComponent : public engine::Component {
public:
    FollowTargetControls controls;
    // The object the snake heads for (a scripted step sets it).
    void SetTarget(engine::Transform* target) { controls.SetTarget(target); }
};

class CustomSnakeController : public engine::Component {
public:
    void Initialize(ISnakeViews* snakeManager, const CustomLevelDescription* customLevelDescription);
    void OnDestroy() override;

private:
    void OnSnakeViewCreated(SnakeView* view);

    ISnakeViews* snakeManager_ = nullptr;
    const CustomLevelDescription* customLevelDescription_ = nullptr;
    engine::Subscription snakeViewCreated_;
};

}  // namespace brenmoor
