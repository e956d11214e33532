#pragma once
// The connection clock as the simulation reads it: the real-time layer's clock implements
// it. Times are seconds; a client time is the engine's game time.

namespace brenmoor {

class INetworkTime {
public:
    virtual ~INetworkTime() = default;
    virtual float GetServerTime(float clientTime) const = 0;
    // The server time at which remote state is shown.
    virtual float GetInterpolationTime(float clientTime) const = 0;
    // How much longer the shown time stays at or before lastServerTime (negative: passed).
    virtual float GetInterpolationDurationLeft(float clientTime, float lastServerTime) const = 0;
    virtual float serverTimeOffset() const = 0;
    virtual bool online() const = 0;
};

// A fixed clock: server time = client time - offset, shown time a further delay behind.
// For offline runs, tools and tests.
class FixedNetworkTime final : public INetworkTime {
public:
    FixedNetworkTime(bool online, float serverTimeOffset = 0.0f, float interpolationDuration = 0.0f)
        : online_(online), serverTimeOffset_(serverTimeOffset), interpolationDuration_(interpolationDuration) {}

    float GetServerTime(float clientTime) const override { return clientTime - serverTimeOffset_; }
    float GetInterpolationTime(float clientTime) const override {
        return clientTime - serverTimeOffset_ - interpolationDuration_;
    }
    float GetInterpolationDurationLeft(float clientTime, float lastServerTime) const override {
        return serverTimeOffset_ + lastServerTime - (clientTime - interpolationDuration_);
    }
    float serverTimeOffset() const override { return serverTimeOffset_; }
    bool online() const override { return online_; }

    void SetServerTimeOffset(float value) { serverTimeOffset_ = value; }
    void SetInterpolationDuration(float value) { interpolationDuration_ = value; }
    void SetOnline(bool value) { online_ = value; }

private:
    bool online_;
    float serverTimeOffset_;
    float interpolationDuration_;
};

}  // namespace brenmoor
