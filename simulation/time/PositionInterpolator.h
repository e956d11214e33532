#pragma once
// Timed server positions of a remote entity, played back on the connection clock: between
// the two states around the shown time, the oldest or newest beyond the buffer's ends, and,
// once the newest state has fallen behind, extrapolated along the last two states. The
// simulation's own copy of the real-time layer's rule, over the clock face it may read.

#include <iterator>
#include <map>
#include <optional>

#include <glm/vec3.hpp>

#include "simulation/time/INetworkTime.h"

namespace brenmoor {

class PositionInterpolator {
public:
    // The clock must outlive the interpolator.
    PositionInterpolator(const INetworkTime& networkTime, float timeIntervalKept)
        : networkTime_(&networkTime), timeIntervalKept_(timeIntervalKept) {}

    // Adds the state unless one with exactly this time is buffered (the first one wins), then
    // drops the oldest states no longer needed to cover the interval kept, keeping two.
    void InsertState(const glm::vec3& position, float time) {
        states_.try_emplace(time, position);
        while (states_.size() > 2 &&
               std::prev(states_.end())->first - std::next(states_.begin())->first >= timeIntervalKept_)
            states_.erase(states_.begin());
    }

    // The position shown at the client time; none without states.
    std::optional<glm::vec3> GetStateAtTime(float clientTime) const {
        if (states_.empty()) return std::nullopt;
        auto last = std::prev(states_.end());
        float t = networkTime_->GetInterpolationTime(clientTime);
        if (networkTime_->GetInterpolationDurationLeft(clientTime, last->first) < 0.0f) {
            if (states_.size() == 1) return last->second;
            auto previous = std::prev(last);
            return last->second +
                   (last->second - previous->second) / (last->first - previous->first) * (t - last->first);
        }
        auto next = states_.lower_bound(t);
        if (next == states_.begin()) return next->second;
        if (next == states_.end()) return std::prev(next)->second;
        auto previous = std::prev(next);
        float u = (t - previous->first) / (next->first - previous->first);
        u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
        return previous->second + (next->second - previous->second) * u;
    }

    void Reset() { states_.clear(); }
    int Count() const { return static_cast<int>(states_.size()); }

private:
    std::map<float, glm::vec3> states_;
    const INetworkTime* networkTime_;
    float timeIntervalKept_;
};

}  // namespace brenmoor
