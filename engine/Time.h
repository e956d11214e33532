#pragma once
// Frame time of the running engine. Game time (time, deltaTime) is scaled by
// timeScale; unscaled and real time are not. Real time advances with each
// frame's unscaled delta (measured by the run loop, chosen by tests with
// Engine::Step) and with Engine::AdvanceRealTime, so tests stay deterministic.

#include <cstdint>

namespace brenmoor::engine {

/// The time values of one engine; the Time accessors read the current engine's.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;  // the fixed physics step
    std::int64_t frameCount = 0;
};

/// Static access to the current engine's time (Engine::Current()).
class Time {
public:
    /// Scaled seconds of the last frame.
    static float deltaTime();
    /// Seconds of the last frame, ignoring timeScale.
    static float unscaledDeltaTime();
    static float timeScale();
    /// 0 freezes game time; negative values are refused (treated as 0).
    static void SetTimeScale(float scale);
    /// Scaled seconds since start-up, at the start of this frame.
    static float time();
    static double timeAsDouble();
    /// Unscaled seconds since start-up, at the start of this frame.
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    /// Real seconds since the engine started (includes time without frames).
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    /// The fixed physics time step in seconds (0.02 unless set).
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Number of frames begun; 1 during the first frame.
    static std::int64_t frameCount();
};

}  // namespace brenmoor::engine
