#pragma once
// How long the application took to load, and who the player is: the loading time runs from
// this component's creation at start-up to one frame after the first scene other than the
// loading scene has loaded (without time in the background or with the request queue paused)
// and goes out as gameLaunchSuccess; the player's attribute snapshot gameAttributeUpdate goes
// out at the end of loading, at each move to the background afterwards and when the profile
// panel sees a new name, flag or avatar.
#include <optional>
#include <string>

#include "core/app/ComponentSingleton.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

class BrenmoorLocalUser;
class MainController;

// Seconds of engine real time, started and stopped.
class LoadTimeStopwatch {
public:
    void Start();
    void Stop();
    double ElapsedSeconds() const;
    bool isRunning() const { return running_; }

private:
    double banked_ = 0.0;
    double since_ = 0.0;
    bool running_ = false;
};

class AppLaunchAnalyticsManager final : public ComponentSingleton<AppLaunchAnalyticsManager> {
public:
    // Subscribes to the main controller's initialisation (the first instance only).
    void Attach(MainController& mainController);
    void Detach(MainController& mainController);

    static void SendGameAttributeUpdateEvent();
    // One character per snake skin description, by id ascending: "1" owned, "0" not.
    static std::string GetSnakesOwnedString(const BrenmoorLocalUser& localUser);

    bool isLoading() const { return loadTimeStopwatch_.has_value(); }
    bool sendingStarted() const { return sendingStarted_; }

    void OnApplicationPause(bool paused) override;

private:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    void OnInitialization();
    void OnSceneLoaded(const std::string& sceneName);
    engine::Routine SendLaunchSuccess();
    void RemoveSubscriptions();

    std::optional<LoadTimeStopwatch> loadTimeStopwatch_;
    bool sendingStarted_ = false;
    MainController* mainController_ = nullptr;
    engine::Subscription sceneLoaded_;
    engine::Subscription initialization_;
    engine::Subscription queuePaused_;
    engine::Subscription queueResumed_;
};

}  // namespace brenmoor
