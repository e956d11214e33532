#pragma once
// Speed-up and power-up input of a snake.

#include "engine/Event.h"

namespace brenmoor {

class IActionControls {
public:
    virtual ~IActionControls() = default;
    // Raised when the player asks to use (or cancel) the held power-up.
    engine::Event<> PowerUpUsedEvent;

    virtual bool isPowerUpUsed() const = 0;
    // The match clears the request once it has sent the activation; controls that raise
    // requests must store it.
    virtual void isPowerUpUsed(bool /*value*/) {}
    virtual bool isSpeedingUp() const = 0;
    virtual void UsePowerUp() = 0;
};

}  // namespace brenmoor
