#include "presentation/level/AnimatedProjector.h"

#include "engine/GameObject.h"
#include "engine/RepeatingTimer.h"
#include "engine/render/Light.h"

namespace brenmoor {

void AnimatedProjector::Awake() {
    projector_ = gameObject().GetComponent<engine::Light>();
    const float interval = fps > 0.0f ? 1.0f / fps : 0.0f;
    timer_ = engine::RepeatingTimer::Start(*this, 0.0f, interval, [this] { NextFrame(); });
}

void AnimatedProjector::NextFrame() {
    // A projector without frames is a scene fault: nothing to show, and no modulo by zero.
    if (frames.empty()) return;
    const auto count = static_cast<std::int32_t>(frames.size());
    if (frameIndex < 0 || frameIndex >= count) frameIndex = 0;
    if (projector_ != nullptr) projector_->cookie = frames[static_cast<std::size_t>(frameIndex)];
    frameIndex = (frameIndex + 1) % count;
}

}  // namespace brenmoor
