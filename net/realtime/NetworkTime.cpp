/*
 * Keeps one offset between game time and server time, built from two parts: how far real time has
 * run ahead of game time, and how far the server's clock lies from the real time since the origin.
 * TryInitialize fixes the origins and must come first. Each later Synchronize renews the first
 * part, but replaces the second only when the sample passes its tests. GetServerTime and the
 * waiting routine read the combined result.
 */
#include "net/realtime/NetworkTime.h"

#include <chrono>
#include <cmath>

#include "core/app/FrameTimer.h"
#include "engine/Time.h"

namespace brenmoor {

namespace {

constexpr double TicksPerSecond = 1e7;

class FrameTimerTimeSource final : public INetworkTimeSource {
public:
    explicit FrameTimerTimeSource(const FrameTimer* frameTimer) : frameTimer_(frameTimer) {}
    double FrameTime() const override { return engine::Time::timeAsDouble(); }
    // Without a frame timer the frame counts as having just begun.
    int64_t FrameElapsedTicks() const override { return frameTimer_ != nullptr ? frameTimer_->ElapsedTicks() : 0; }
    int64_t NowTicks() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                   .count() /
               100;
    }

private:
    const FrameTimer* frameTimer_;
};

}  // namespace

// ownedSource_ is declared before source_ in the class, so it is already built when source_ takes
// its pointer. Online, remote state is shown 0.1 s in the past; offline there is no delay.
NetworkTime::NetworkTime(const FrameTimer* frameTimer, bool online, bool debug)
    : ownedSource_(std::make_unique<FrameTimerTimeSource>(frameTimer)),
      source_(ownedSource_.get()),
      online_(online),
      interpolationDuration_(online ? 0.1f : 0.0f),
      debug_(debug) {}

NetworkTime::NetworkTime(const INetworkTimeSource& source, bool online, bool debug)
    : source_(&source), online_(online), interpolationDuration_(online ? 0.1f : 0.0f), debug_(debug) {}

void NetworkTime::TryInitialize(uint32_t serverTime) {
    if (IsInitialized()) return;
    // The origin is the present moment inside the frame, not the frame's start, so that it matches
    // the real-time reading taken next.
    clientTimeOrigin_ = source_->FrameTime() + static_cast<double>(source_->FrameElapsedTicks()) / TicksPerSecond;
    clientTimeOriginStopwatchStart_ = source_->NowTicks();
    serverTimeOrigin_ = serverTime;
}

void NetworkTime::Synchronize(double frameClientTime, double frameServerTime, Opt<double> rtt) {
    if (!IsInitialized()) return;
    // Real time from the origin to the start of this frame.
    double t = static_cast<double>(source_->NowTicks() - clientTimeOriginStopwatchStart_.value) / TicksPerSecond -
               static_cast<double>(source_->FrameElapsedTicks()) / TicksPerSecond;
    // With an origin of 10, a frame time of 12 and t = 2.1, real time is 0.1 s ahead of game time.
    clientTimeOriginOffset_ = t - (frameClientTime - clientTimeOrigin_);

    if (rtt.HasValue()) {
        double sample = rtt.value;
        if (static_cast<int>(lastRtts_.size()) >= MAX_LAST_RTT_COUNT) {
            sumLastRtts_ -= lastRtts_.front();
            lastRtts_.pop_front();
        }
        lastRtts_.push_back(sample);
        sumLastRtts_ += sample;
        double mean = sumLastRtts_ / static_cast<double>(lastRtts_.size());
        // Only a round trip no slower than the mean, itself included, may move the clock. After
        // 0.10, a sample of 0.20 meets a mean of 0.15 and is passed over, though it stays in the
        // window.
        if (sample <= mean) {
            // Half the round trip is added to the server's time: t = 2.1, server time 50 and a
            // sample of 0.2 give 2.1 - 50.1 = -48.
            double candidate = t - (sample * 0.5 + frameServerTime);
            double d = std::abs(candidate - serverTimeOriginOffset_);
            // lastSynchronizationTime starts at the lowest double: the difference is then
            // +infinity, so the first change is never held back.
            bool accept = d >= MIN_DIFFERENCE_TIME_FOR_AUTO_SYNCHRONIZATION ||
                          (d >= MIN_DIFFERENCE_TIME_FOR_SYNCHRONIZATION &&
                           frameClientTime - lastSynchronizationTime_ >= MIN_TIME_BETWEEN_SYNCHRONIZATIONS);
            // A difference of 0.6 s is taken at once, 0.3 s only when 5 s have passed since the
            // last accepted change, and 0.03 s not at all.
            if (accept) {
                serverTimeOriginOffset_ = candidate;
                lastSynchronizationTime_ = frameClientTime;
            }
        }
    } else if (lastRtts_.empty()) {
        // Used until the first sample arrives; after that, calls without one leave this offset
        // alone.
        serverTimeOriginOffset_ = t - frameServerTime;
    }

    // Runs even when the sample was refused, so drift of game time is still corrected. Continuing
    // the numbers above: 10 - 48 - 0.1 = -38.1, and GetServerTime(12) gives 50.1.
    serverTimeOffset_ = static_cast<float>(clientTimeOrigin_ + serverTimeOriginOffset_ - clientTimeOriginOffset_);
}

engine::Routine NetworkTime::WaitUntilServerTime(float serverTime) const {
    const NetworkTime* self = this;
    const INetworkTimeSource* source = source_;
    // The offset is read anew at each check, so a Synchronize during the wait can move its end.
    co_await engine::WaitUntil{[self, source, serverTime] {
        return self->GetServerTime(static_cast<float>(source->FrameTime())) >= serverTime;
    }};
}

}  // namespace brenmoor
