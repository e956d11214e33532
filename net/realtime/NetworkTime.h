#pragma once
// The connection clock: maps the client's game time to the server's clock from the send
// times of packets and round-trip samples, changing only on good samples and only when the
// change matters, and holds the delay by which remote state is shown in the past.
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>

#include "core/collections/Opt.h"
#include "engine/Routine.h"
#include "simulation/time/INetworkTime.h"

namespace brenmoor {

class FrameTimer;

// What the clock reads of the running frame.
class INetworkTimeSource {
public:
    virtual ~INetworkTimeSource() = default;
    // The engine's game time of the current frame, seconds.
    virtual double FrameTime() const = 0;
    // Time spent in the current frame so far, 100-ns ticks.
    virtual int64_t FrameElapsedTicks() const = 0;
    // A monotonic real-time clock, 100-ns ticks.
    virtual int64_t NowTicks() const = 0;
};

class NetworkTime final : public INetworkTime {
public:
    static constexpr int MAX_LAST_RTT_COUNT = 40;
    static constexpr double MIN_DIFFERENCE_TIME_FOR_SYNCHRONIZATION = 0.05;
    static constexpr double MIN_DIFFERENCE_TIME_FOR_AUTO_SYNCHRONIZATION = 0.5;
    static constexpr double MIN_TIME_BETWEEN_SYNCHRONIZATIONS = 5.0;

    // Reads the engine's frame time and the application's frame timer.
    NetworkTime(const FrameTimer* frameTimer, bool online, bool debug);
    // Reads the given source, which must outlive the clock.
    NetworkTime(const INetworkTimeSource& source, bool online, bool debug);

    // Takes the origins from the first packet; does nothing once initialised.
    void TryInitialize(uint32_t serverTime);
    bool IsInitialized() const { return clientTimeOriginStopwatchStart_.HasValue(); }

    // frameServerTime: the server's time at the start of this frame, seconds; rtt: the
    // round-trip sample in seconds, or none. Ignored before TryInitialize.
    void Synchronize(double frameClientTime, double frameServerTime, Opt<double> rtt);

    float GetServerTime(float clientTime) const override { return clientTime - serverTimeOffset_; }
    float GetClientTime(float serverTime) const { return serverTime + serverTimeOffset_; }
    // The server time that remote state is shown at.
    float GetInterpolationTime(float clientTime) const override {
        return clientTime - serverTimeOffset_ - interpolationDuration_;
    }
    // How much longer the shown time stays at or before lastServerTime (negative: passed).
    float GetInterpolationDurationLeft(float clientTime, float lastServerTime) const override {
        return serverTimeOffset_ + lastServerTime - (clientTime - interpolationDuration_);
    }
    // Ends in the first frame whose server time has reached serverTime. The clock must
    // outlive the routine.
    engine::Routine WaitUntilServerTime(float serverTime) const;

    uint32_t serverTimeOrigin() const { return serverTimeOrigin_; }
    bool online() const override { return online_; }
    float serverTimeOffset() const override { return serverTimeOffset_; }
    float interpolationDuration() const { return interpolationDuration_; }
    double serverTimeOriginOffset() const { return serverTimeOriginOffset_; }
    double clientTimeOrigin() const { return clientTimeOrigin_; }
    double lastSynchronizationTime() const { return lastSynchronizationTime_; }
    int rttSampleCount() const { return static_cast<int>(lastRtts_.size()); }
    double sumLastRtts() const { return sumLastRtts_; }

private:
    std::unique_ptr<INetworkTimeSource> ownedSource_;
    const INetworkTimeSource* source_;

    uint32_t serverTimeOrigin_ = 0;
    bool online_;
    double clientTimeOrigin_ = 0.0;
    Opt<int64_t> clientTimeOriginStopwatchStart_;
    double clientTimeOriginOffset_ = 0.0;
    double serverTimeOriginOffset_ = 0.0;
    float serverTimeOffset_ = 0.0f;
    float interpolationDuration_;
    double lastSynchronizationTime_ = std::numeric_limits<double>::lowest();
    bool debug_;
    std::deque<double> lastRtts_;
    double sumLastRtts_ = 0.0;
};

}  // namespace brenmoor
