#pragma once
// Steering input of a snake: the player's steering widgets and the bots implement it.

#include <glm/vec3.hpp>

namespace brenmoor {

class IMovementControls {
public:
    virtual ~IMovementControls() = default;
    // A direction in the ground plane (y = 0).
    virtual glm::vec3 direction() const = 0;
    virtual float normalizedMagnitude() const = 0;
};

}  // namespace brenmoor
