/*
 * Adds a fading wobble to a transform's local position. Shake restarts the timer, Step advances it
 * and works out the offset, and ApplyOffset swaps the previous offset for the new one, so offsets
 * do not add up.
 */
#include "engine/anim/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace brenmoor::engine {

void CameraShake::Shake() {
    ++shakeCount_;
    elapsed_ = 0.0f;
    timeLeft_ = std::max(duration, 0.0f);
}

void CameraShake::Step(float deltaTime) {
    if (timeLeft_ <= 0.0f) {
        if (offset_ != glm::vec3(0.0f)) ApplyOffset(glm::vec3(0.0f));
        return;
    }
    elapsed_ += deltaTime;
    timeLeft_ -= deltaTime;
    // Also catches a duration of 0 before the division below.
    if (timeLeft_ <= 0.0f || duration <= 0.0f) {
        timeLeft_ = 0.0f;
        ApplyOffset(glm::vec3(0.0f));
        return;
    }
    const float falloff = timeLeft_ / duration;
    // Three incommensurate waves per axis: irregular, but the same on every run.
    const float phase = 6.28318530718f * frequency * elapsed_;
    // The weights 0.6 and 0.4 add up to 1, so each axis of the wave stays within -1 to 1.
    const glm::vec3 wave{std::sin(phase) * 0.6f + std::sin(phase * 2.31f + 1.3f) * 0.4f,
                         std::sin(phase * 1.17f + 2.1f) * 0.6f + std::sin(phase * 2.73f + 0.4f) * 0.4f,
                         std::sin(phase * 0.91f + 4.2f) * 0.6f + std::sin(phase * 1.93f + 3.3f) * 0.4f};
    ApplyOffset(amplitude * wave * falloff);
}

void CameraShake::LateUpdate() { Step(Time::deltaTime()); }

void CameraShake::OnDisable() {
    timeLeft_ = 0.0f;
    ApplyOffset(glm::vec3(0.0f));
}

void CameraShake::ApplyOffset(const glm::vec3& offset) {
    Transform& t = transform();
    // A position of 5.2 with old offset 0.2 and new offset 0.1 becomes 5.1; movement added by
    // other code in between is kept.
    t.SetLocalPosition(t.localPosition() - offset_ + offset);
    offset_ = offset;
}

}  // namespace brenmoor::engine
