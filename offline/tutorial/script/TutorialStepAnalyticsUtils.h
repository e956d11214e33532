#pragma once
// The tutorial's step events: each one carries the time and the taps since the previous one.
#include <optional>
#include <string>

#include "engine/Object.h"
#include "offline/tutorial/script/TutorialAnalyticsStepName.h"
#include "services/analytics/AnalyticsUtils.h"

namespace brenmoor {

class TouchCounter;

// One tutorial-step analytics event being built: AddParam, then Send (through the suite).
class TutorialStepAnalyticsEvent {
public:
    explicit TutorialStepAnalyticsEvent(std::string name) : event_{std::move(name), {}} {}
    void AddParam(const std::string& parameter, std::string value) { event_.Add(parameter, std::move(value)); }
    void AddParam(const std::string& parameter, AnalyticsEvent::Value value) { event_.Add(parameter, std::move(value)); }
    void Send() const;
    const std::string& name() const { return event_.name; }
    // In the order added, each with its type.
    const std::vector<std::pair<std::string, AnalyticsEvent::Value>>& parameters() const { return event_.parameters; }

private:
    NamedAnalyticsEvent event_;
};

class TutorialStepAnalyticsUtils {
public:
    static constexpr const char* EVENT_NAME = "tutorialStep";

    // The event for a step; restarts the step stopwatch and the tap count.
    static TutorialStepAnalyticsEvent Create(TutorialAnalyticsStepName name);
    static void CreateStopWatch();
    static void DestroyStopWatch();
    static void StartTouchCounter();
    static void StopTouchCounter();

    static bool hasStopwatch() { return stopwatchStart_.has_value(); }
    static TouchCounter* touchCounter();

private:
    // The stopwatch reads the engine's real time, which tests advance frame by frame.
    static std::optional<double> stopwatchStart_;
    static engine::WeakRef<TouchCounter> touchCounter_;
};

}  // namespace brenmoor
