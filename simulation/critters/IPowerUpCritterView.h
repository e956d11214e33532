#pragma once
// The face of a critter's view: the critter model binds the view it instantiates under the
// template's name.

#include <string>

namespace brenmoor {

class PowerUpCritterModel;

class IPowerUpCritterView {
public:
    virtual ~IPowerUpCritterView() = default;
    virtual void SetModel(PowerUpCritterModel& model, const std::string& name) = 0;
};

}  // namespace brenmoor
