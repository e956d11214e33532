#pragma once
// The crown on the Endless leader's head. While active it follows its snake view's visibility:
// shown (animator "active" on) and matching the head each frame while the snake is on screen,
// hidden and idle otherwise. It tilts with the head but does not turn with it.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace brenmoor {

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class SnakeView;

class EndlessLeaderCrown : public engine::Component {
public:
    static constexpr const char* ACTIVE_ANIMATOR_PARAMETER = "active";

    // Template.
    engine::Animator* animator = nullptr;

    void SetSnakeView(SnakeView* snakeView);
    SnakeView* snakeView() const { return snakeView_.Get(); }
    void Activate();
    void Deactivate();
    bool isFollowing() const { return visibilityUpdated_.IsActive(); }

    // The head's placement, once (the per-frame step while visible).
    void MatchHead();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnVisibilityUpdated(bool visible);
    void SetAnimatorActive(bool active);

    engine::WeakRef<SnakeView> snakeView_;
    engine::Transform* cachedTransform_ = nullptr;
    engine::Subscription visibilityUpdated_;
};

}  // namespace brenmoor
