#include "engine/Time.h"

#include "engine/Engine.h"

namespace brenmoor::engine {

namespace {
const TimeState& TimeOfEngine() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() { return TimeOfEngine().deltaTime; }
float Time::unscaledDeltaTime() { return TimeOfEngine().unscaledDeltaTime; }
float Time::timeScale() { return TimeOfEngine().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = scale > 0.0f ? scale : 0.0f; }
float Time::time() { return static_cast<float>(TimeOfEngine().time); }
double Time::timeAsDouble() { return TimeOfEngine().time; }
float Time::unscaledTime() { return static_cast<float>(TimeOfEngine().unscaledTime); }
double Time::unscaledTimeAsDouble() { return TimeOfEngine().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(TimeOfEngine().realtimeSinceStartup); }
double Time::realtimeSinceStartupAsDouble() { return TimeOfEngine().realtimeSinceStartup; }
float Time::fixedDeltaTime() { return TimeOfEngine().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) Engine::Current().time().fixedDeltaTime = seconds;
}
std::int64_t Time::frameCount() { return TimeOfEngine().frameCount; }

}  // namespace brenmoor::engine
