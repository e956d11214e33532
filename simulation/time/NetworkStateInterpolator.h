#pragma once
// A time-sorted buffer of server states of one value. For a client time it answers the
// value at the connection clock's interpolation time: between the two states around it,
// the oldest or newest state beyond the buffer's ends, and, once the newest state has
// fallen behind, what the concrete interpolator extrapolates. It reads the clock through
// the face the simulation may see, so the match's moving entities share this one rule with
// the real-time layer.

#include <iterator>
#include <map>
#include <stdexcept>

#include "simulation/time/INetworkTime.h"

namespace brenmoor {

template <typename T>
class NetworkState {
public:
    NetworkState() = default;
    NetworkState(const T& state_, float time_) : state(state_), time(time_) {}

    T state{};
    float time = 0.0f;  // server time, seconds
};

template <typename T>
class NetworkStateInterpolator {
public:
    // The clock must outlive the interpolator.
    NetworkStateInterpolator(const INetworkTime& networkTime, float timeIntervalKept)
        : networkTime_(&networkTime), timeIntervalKept_(timeIntervalKept) {}
    virtual ~NetworkStateInterpolator() = default;

    // Adds the state unless one with exactly this time is buffered (the first one wins),
    // then drops the oldest states no longer needed to cover timeIntervalKept behind the
    // newest, keeping at least two.
    void InsertState(const T& state, float time) {
        networkStates_.try_emplace(time, state, time);
        while (networkStates_.size() > 2 &&
               std::prev(networkStates_.end())->first - std::next(networkStates_.begin())->first >= timeIntervalKept_)
            networkStates_.erase(networkStates_.begin());
    }

    // Throws std::logic_error when no state is buffered.
    T GetStateAtTime(float clientTime) const {
        const NetworkState<T>& last = GetLastNetworkState();
        const float left = networkTime_->GetInterpolationDurationLeft(clientTime, last.time);
        const float t = networkTime_->GetInterpolationTime(clientTime);
        if (left < 0.0f) return Extrapolate(t);
        return GetBufferedStateAtTime(t);
    }

    // Throws std::logic_error when no state is buffered.
    const NetworkState<T>& GetLastNetworkState() const {
        if (networkStates_.empty()) throw std::logic_error("no network state buffered");
        return std::prev(networkStates_.end())->second;
    }

    void Reset() { networkStates_.clear(); }

    int Count() const { return static_cast<int>(networkStates_.size()); }
    const std::map<float, NetworkState<T>>& networkStates() const { return networkStates_; }
    const INetworkTime& networkTime() const { return *networkTime_; }
    float timeIntervalKept() const { return timeIntervalKept_; }

protected:
    // Blends the two states that surround `time`.
    virtual T Interpolate(float time, const NetworkState<T>& previousState, const NetworkState<T>& nextState) const = 0;
    // The value at `time`, beyond the newest state.
    virtual T Extrapolate(float time) const = 0;

    // The oldest state's value at or before it, the newest's after it, else Interpolate
    // with the states before and at the insertion index of t.
    T GetBufferedStateAtTime(float t) const {
        if (networkStates_.empty()) throw std::logic_error("no network state buffered");
        auto next = networkStates_.lower_bound(t);
        if (next == networkStates_.begin()) return next->second.state;
        if (next == networkStates_.end()) return std::prev(next)->second.state;
        return Interpolate(t, std::prev(next)->second, next->second);
    }

private:
    std::map<float, NetworkState<T>> networkStates_;
    const INetworkTime* networkTime_;
    float timeIntervalKept_;
};

}  // namespace brenmoor
