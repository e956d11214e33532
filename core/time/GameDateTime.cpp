#include "core/time/GameDateTime.h"

#include <cmath>
#include <limits>

#include "engine/Time.h"

namespace brenmoor {

GameDateTime* GameDateTime::instance = nullptr;

DateTime EngineGameClockSource::DeviceUtcNow() { return DateTime::UtcNow(); }
DateTime EngineGameClockSource::ToDeviceLocal(DateTime utc) { return utc.ToLocalTime(); }
int32_t EngineGameClockSource::FrameCount() {
    // The engine counts in 64 bits; the clock only compares, so the low bits serve.
    return static_cast<int32_t>(static_cast<uint32_t>(engine::Time::frameCount()));
}
double EngineGameClockSource::RealtimeSinceStartup() { return engine::Time::realtimeSinceStartupAsDouble(); }

GameDateTime::GameDateTime() : GameDateTime(std::make_unique<EngineGameClockSource>()) {}
GameDateTime::GameDateTime(std::unique_ptr<IGameClockSource> source) : source_(std::move(source)) {}

DateTime GameDateTime::Now() {
    RefreshIfStale();
    return now;
}

DateTime GameDateTime::NowUtc() {
    RefreshIfStale();
    return nowUtc;
}

void GameDateTime::timeOffset(float seconds) {
    _timeOffset = seconds;
    lastFrame.reset();
}

void GameDateTime::Invalidate() { lastFrame.reset(); }

void GameDateTime::SetServerDateTime(DateTime serverDateTime) {
    _serverDateTimeLatestSnapshot = serverDateTime;
    serverDateTimeOffset = (serverDateTime - source_->DeviceUtcNow()).TotalSeconds();
    lastFrame.reset();
}

bool GameDateTime::IsBehindServerTime() { return NowUtc() < _serverDateTimeLatestSnapshot; }

void GameDateTime::SetLastBackgroundedTimes() {
    lastBackgroundDeviceTime = source_->DeviceUtcNow();
    lastBackgroundRealtimeSinceStartup = source_->RealtimeSinceStartup();
}

bool GameDateTime::IsDeviceTimeMovedForward() {
    if (!lastBackgroundDeviceTime) return false;
    double deviceElapsed = (source_->DeviceUtcNow() - *lastBackgroundDeviceTime).TotalSeconds();
    double realElapsed = source_->RealtimeSinceStartup() - lastBackgroundRealtimeSinceStartup;
    return std::fabs(std::fabs(deviceElapsed) - realElapsed) >= DEVICE_TIME_DIFF_TOLERANCE_SECONDS;
}

engine::Routine GameDateTime::WaitUntilDateTimeUtc(DateTime completeTime) {
    const int64_t completeTicks = completeTime.Ticks();
    while (NowUtc().Ticks() < completeTicks) co_await engine::NextFrame{};
}

void GameDateTime::RefreshIfStale() {
    int32_t frame = source_->FrameCount();
    if (lastFrame.value_or(-1) >= frame) return;
    lastFrame = frame;
    nowUtc = CorrectedUtcNow();
    now = source_->ToDeviceLocal(nowUtc);
}

DateTime GameDateTime::CorrectedUtcNow() {
    DateTime device = source_->DeviceUtcNow();
    double total = serverDateTimeOffset + static_cast<double>(_timeOffset);
    if (total == 0.0) return device;
    // A corrupt offset must not take the clock outside the calendar.
    DateTime result;
    if (!std::isfinite(total) || std::fabs(total) > 315'537'897'600.0 ||
        !device.AddChecked(TimeSpan::FromSeconds(total), result))
        return device;
    return result;
}

}  // namespace brenmoor
