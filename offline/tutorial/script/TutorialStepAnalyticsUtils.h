#pragma once
// The tutorial's step events: each one carries the time and the taps since the previous one.
#include <map>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "offline/tutorial/script/TutorialAnalyticsStepName.h"

namespace brenmoor {

class TouchCounter;

// One tutorial-step analytics event being built: AddParam, then Send (through the suite).
class TutorialStepAnalyticsEvent {
public:
    explicit TutorialStepAnalyticsEvent(std::string name) : name_(std::move(name)) {}
    void AddParam(const std::string& parameter, std::string value) { parameters_[parameter] = std::move(value); }
    void Send() const;
    const std::string& name() const { return name_; }
    const std::map<std::string, std::string>& parameters() const { return parameters_; }

private:
    std::string name_;
    std::map<std::string, std::string> parameters_;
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
