#pragma once
// On custom levels: scripted snakes that ask for it steer toward a target object instead of
// taking player or bot input. Each such snake's view gets a target follower when created.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "simulation/controls/FollowTargetControls.h"

namespace brenmoor {

class CustomLevelDescription;
class ISnakeViews;
class SnakeModel;
class SnakeView;

// The target-follow steering on a snake view's object; it drives the view's model. It makes
// its own target, an empty object beside it named after it with "-target", which scripted
// content moves; another target may be given instead.
class FollowTargetControlsComponent : public engine::Component {
public:
    static constexpr const char* TARGET_SUFFIX = "-target";
    FollowTargetControls controls;
    // The snake it steers: while it lives, its head is where the steering starts each frame.
    SnakeModel* snakeModel = nullptr;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void SetTarget(engine::Transform* target) { controls.SetTarget(target); }
    // The target object made with the component (none once destroyed).
    engine::GameObject* ownTarget() const { return ownTarget_.Get(); }

private:
    engine::WeakRef<engine::GameObject> ownTarget_;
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
