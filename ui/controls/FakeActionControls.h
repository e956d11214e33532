#pragma once
// Action input that never acts: no boost, no power-up request (writes are ignored).
#include "simulation/controls/IActionControls.h"

namespace brenmoor {

class FakeActionControls final : public IActionControls {
public:
    bool isPowerUpUsed() const override { return false; }
    void isPowerUpUsed(bool /*value*/) override {}
    bool isSpeedingUp() const override { return false; }
    void UsePowerUp() override {}
};

}  // namespace brenmoor
