#pragma once
// Start an object's clip animation, or an animator state, at a random normalised time, so
// that many copies of one object do not move in step.

#include <string>

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class Animator;
}
class ClipAnimation;

class AnimationStartOffset : public engine::Component {
public:
    float minOffset = 0.0f;
    float maxOffset = 1.0f;
    ClipAnimation* cachedAnimation = nullptr;

    void Awake() override;
    void Start() override;
};

class AnimatorStartOffset : public engine::Component {
public:
    std::string stateName;
    float minOffset = 0.0f;
    float maxOffset = 1.0f;
    engine::Animator* cachedAnimator = nullptr;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace brenmoor
