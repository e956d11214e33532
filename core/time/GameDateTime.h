#pragma once
// The application's one clock: the device's UTC time corrected by the backend's offset
// and the user's offset, computed at most once per frame so that every reader in a frame
// sees the same instant. It also notices a device clock moved while the application was
// out of focus.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/time/IGameDateTime.h"

namespace brenmoor {

// What the clock reads from the device and the engine. The default reads the device
// clock and the running engine; tests supply their own.
class IGameClockSource {
public:
    virtual ~IGameClockSource() = default;
    virtual DateTime DeviceUtcNow() = 0;
    virtual DateTime ToDeviceLocal(DateTime utc) = 0;
    virtual int32_t FrameCount() = 0;
    virtual double RealtimeSinceStartup() = 0;
};

class EngineGameClockSource final : public IGameClockSource {
public:
    DateTime DeviceUtcNow() override;
    DateTime ToDeviceLocal(DateTime utc) override;
    int32_t FrameCount() override;
    double RealtimeSinceStartup() override;
};

class GameDateTime final : public IGameDateTime {
public:
    static constexpr float DEVICE_TIME_DIFF_TOLERANCE_SECONDS = 30.0f;

    // The application's clock, set once when the application loads.
    static GameDateTime* instance;

    GameDateTime();
    explicit GameDateTime(std::unique_ptr<IGameClockSource> source);

    DateTime Now() override;
    DateTime NowUtc() override;
    float timeOffset() const { return _timeOffset; }
    void timeOffset(float seconds) override;
    void Invalidate() override;
    void SetServerDateTime(DateTime serverDateTime) override;
    engine::Routine WaitUntilDateTimeUtc(DateTime completeTime) override;

    // True while the corrected time is earlier than the backend's last reported time.
    bool IsBehindServerTime();
    std::optional<DateTime> LastBackgroundDeviceTime() const { return lastBackgroundDeviceTime; }
    // Called when the application loses focus.
    void SetLastBackgroundedTimes();
    // Whether the device clock was changed while the application was out of focus.
    bool IsDeviceTimeMovedForward();

    double ServerDateTimeOffset() const { return serverDateTimeOffset; }

private:
    void RefreshIfStale();
    DateTime CorrectedUtcNow();

    std::unique_ptr<IGameClockSource> source_;
    DateTime now;
    DateTime nowUtc;
    DateTime _serverDateTimeLatestSnapshot;
    float _timeOffset = 0.0f;
    double serverDateTimeOffset = 0.0;
    std::optional<int32_t> lastFrame;
    std::optional<DateTime> lastBackgroundDeviceTime;
    double lastBackgroundRealtimeSinceStartup = 0.0;
};

}  // namespace brenmoor
