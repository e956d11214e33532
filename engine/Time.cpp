#include "engine/Time.h"

#include "engine/Engine.h"

namespace brenmoor::engine {

namespace {
const TimeState& State() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = scale > 0.0f ? scale : 0.0f; }
float Time::time() { return static_cast<float>(State().time); }
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
double Time::realtimeSinceStartupAsDouble() { return State().realtimeSinceStartup; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) Engine::Current().time().fixedDeltaTime = seconds;
}
std::int64_t Time::frameCount() { return State().frameCount; }

}  // namespace brenmoor::engine
