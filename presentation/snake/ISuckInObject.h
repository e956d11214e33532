#pragma once
// Something eaten that flies into a snake's mouth: the snake view moves `objectTransform`
// into the head over `duration`, scales it to `endScale`, then calls OnSuckedIn. Before the
// flight starts it calls OnSuckInStarting (an animation holding the object's pose must write
// it each frame again meanwhile).

#include <glm/vec3.hpp>

namespace brenmoor {

namespace engine {
class Transform;
}

class ISuckInObject {
public:
    virtual ~ISuckInObject() = default;
    virtual float duration() const = 0;
    virtual glm::vec3 endScale() const = 0;
    virtual engine::Transform* objectTransform() = 0;
    virtual void OnSuckedIn() = 0;
    virtual void OnSuckInStarting() {}
};

}  // namespace brenmoor
