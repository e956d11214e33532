/*
 * Blends positions linearly between two buffered states, and past the newest one carries on at the
 * velocity of the last two.
 */
#include "simulation/time/NetworkPositionInterpolator.h"

#include <algorithm>
#include <iterator>

namespace brenmoor {

glm::vec3 NetworkPositionInterpolator::Interpolate(float time, const NetworkState<glm::vec3>& previousState,
                                                   const NetworkState<glm::vec3>& nextState) const {
    float u = (time - previousState.time) / (nextState.time - previousState.time);
    u = std::clamp(u, 0.0f, 1.0f);
    return previousState.state + (nextState.state - previousState.state) * u;
}

glm::vec3 NetworkPositionInterpolator::Extrapolate(float time) const {
    const auto& states = networkStates();
    const NetworkState<glm::vec3>& last = GetLastNetworkState();
    // A single state gives no velocity, so its position is held.
    if (states.size() < 2) return last.state;
    const NetworkState<glm::vec3>& previous = std::prev(states.end(), 2)->second;
    // The buffer holds one state per time, so the divisor is not zero. With x = 2 at 1 s and 4 at
    // 2 s, 3 s gives 6.
    return last.state + (last.state - previous.state) / (last.time - previous.time) * (time - last.time);
}

}  // namespace brenmoor
