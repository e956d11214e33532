#pragma once
// The interpolator of positions that the server reports for moving entities (fire balls,
// critters): linear between states, and on along the last two states' velocity after them.

#include <glm/vec3.hpp>

#include "simulation/time/NetworkStateInterpolator.h"

namespace brenmoor {

class NetworkPositionInterpolator final : public NetworkStateInterpolator<glm::vec3> {
public:
    NetworkPositionInterpolator(const INetworkTime& networkTime, float timeIntervalKept)
        : NetworkStateInterpolator(networkTime, timeIntervalKept) {}

protected:
    glm::vec3 Interpolate(float time, const NetworkState<glm::vec3>& previousState,
                          const NetworkState<glm::vec3>& nextState) const override;
    glm::vec3 Extrapolate(float time) const override;
};

}  // namespace brenmoor
