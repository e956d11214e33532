/*
 * Forwards each call to the engine that is current at that moment and keeps no state of its own,
 * so answers follow whichever engine is current.
 */
#include "engine/Application.h"

#include "engine/Engine.h"

namespace brenmoor::engine {

const std::filesystem::path& Application::persistentDataPath() { return Engine::Current().settings().dataPath; }
const std::filesystem::path& Application::assetsPath() { return Engine::Current().settings().assetsRoot; }
int Application::targetFrameRate() { return Engine::Current().targetFrameRate(); }
void Application::SetTargetFrameRate(int framesPerSecond) { Engine::Current().SetTargetFrameRate(framesPerSecond); }
// Returns to the caller, whose remaining code still runs; from here isQuitRequested can already be
// true while isQuitting stays false until the quit notification.
void Application::Quit() { Engine::Current().RequestQuit(); }
bool Application::isQuitRequested() { return Engine::Current().quitRequested(); }
bool Application::isQuitting() { return Engine::Current().isQuitting(); }
bool Application::isFocused() { return Engine::Current().isFocused(); }
bool Application::isPaused() { return Engine::Current().isPaused(); }
// The events are the engine's own members handed out by reference, so handlers belong to that
// engine's event.
Event<>& Application::LowMemoryEvent() { return Engine::Current().LowMemoryEvent; }
Event<>& Application::QuittingEvent() { return Engine::Current().QuittingEvent; }
Event<bool>& Application::FocusChangedEvent() { return Engine::Current().FocusChangedEvent; }
Event<bool>& Application::PauseChangedEvent() { return Engine::Current().PauseChangedEvent; }

}  // namespace brenmoor::engine
