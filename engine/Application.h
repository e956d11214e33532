#pragma once
// Static access to the running application: its data folder, target frame
// rate, quit request and the application-wide notifications.

#include <filesystem>

#include "engine/Event.h"

namespace brenmoor::engine {

class Application {
public:
    /// The per-user folder for saves and preferences (the engine's data path).
    static const std::filesystem::path& persistentDataPath();
    /// The folder assets are read from.
    static const std::filesystem::path& assetsPath();

    static int targetFrameRate();
    /// Frames per second of the run loop; 0 or less runs frames back to back.
    static void SetTargetFrameRate(int framesPerSecond);

    /// Asks the run loop to stop after this frame; the quit notification follows.
    static void Quit();
    static bool isQuitRequested();
    /// Set once the quit notification has been raised.
    static bool isQuitting();

    static bool isFocused();
    static bool isPaused();

    /// Asks for a debugger break: an editor pauses the game, a device build ignores it. Only
    /// the requests are counted here.
    static void DebugBreak() { ++debugBreakRequests_; }
    static int debugBreakRequests() { return debugBreakRequests_; }

    /// Raised on the low-memory signal.
    static Event<>& LowMemoryEvent();
    /// Raised when the application quits, after the components' OnApplicationQuit.
    static Event<>& QuittingEvent();
    /// Raised with the new focus state, after the components' OnApplicationFocus.
    static Event<bool>& FocusChangedEvent();
    /// Raised with the new pause state (true: paused, in the background), after the
    /// components' OnApplicationPause.
    static Event<bool>& PauseChangedEvent();

    /// How eagerly background loads run; a loading match asks for High.
    enum class ThreadPriority : int { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };
    static ThreadPriority backgroundLoadingPriority() { return backgroundLoadingPriority_; }
    static void backgroundLoadingPriority(ThreadPriority value) { backgroundLoadingPriority_ = value; }
    /// Screen sleep: NeverSleep keeps the screen on, SystemSetting leaves it to the system.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout() { return sleepTimeout_; }
    static void sleepTimeout(int value) { sleepTimeout_ = value; }

private:
    static inline ThreadPriority backgroundLoadingPriority_ = ThreadPriority::Normal;
    static inline int sleepTimeout_ = SystemSetting;
    static inline int debugBreakRequests_ = 0;
};

}  // namespace brenmoor::engine
