#pragma once
// A shake of its object's local position, started by Shake() without arguments: for
// `duration` seconds of game time the object is displaced by up to `amplitude` on each axis,
// `frequency` times a second, the displacement falling off linearly to nothing. The offset is
// added to whatever else places the object and taken back at the next step, so several shakes
// on one object add up; put them on a child of an object that is moved every frame. Shaking
// again restarts the shake.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace brenmoor::engine {

class CameraShake : public Cloneable<CameraShake> {
public:
    glm::vec3 amplitude{0.25f, 0.25f, 0.0f};
    float duration = 0.3f;
    float frequency = 25.0f;

    void Shake();
    bool isShaking() const { return timeLeft_ > 0.0f; }
    std::int32_t shakeCount() const { return shakeCount_; }
    const glm::vec3& currentOffset() const { return offset_; }

    // One step with an explicit frame time (LateUpdate uses the engine's).
    void Step(float deltaTime);
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ApplyOffset(const glm::vec3& offset);

    float timeLeft_ = 0.0f;
    float elapsed_ = 0.0f;
    glm::vec3 offset_{0.0f};
    std::int32_t shakeCount_ = 0;
};

}  // namespace brenmoor::engine
