/*
 * Measures what happens between one step event and the next, using a start time and a touch
 * counter shared by the whole program. Create reads both into the new event and restarts them, so
 * the interval ends when the event is created, not when it is sent. TutorialScriptManager starts
 * both at its own Start.
 */
#include "offline/tutorial/script/TutorialStepAnalyticsUtils.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "services/analytics/AnalyticsUtils.h"
#include "ui/hud/SpeedUpBackground.h"

namespace brenmoor {

// Empty while no stopwatch runs; Create then leaves stepTime out.
std::optional<double> TutorialStepAnalyticsUtils::stopwatchStart_;
// Weak because the component lives on the main controller's object and may go with it.
engine::WeakRef<TouchCounter> TutorialStepAnalyticsUtils::touchCounter_;

void TutorialStepAnalyticsEvent::Send() const { AnalyticsUtils::SendEvent(event_); }

TutorialStepAnalyticsEvent TutorialStepAnalyticsUtils::Create(TutorialAnalyticsStepName name) {
    TutorialStepAnalyticsEvent event(EVENT_NAME);
    event.AddParam("stepName", std::string(engine::EnumName(name)));
    event.AddParam("firstSession", AnalyticsEvent::Value(TutorialScriptServices::current().isFirstLaunch));
    if (stopwatchStart_) {
        // Read before the restart below. With a start at 12.0 and an event at 15.5, stepTime is
        // 3.5 and the next step counts from 15.5.
        const double elapsed = engine::Time::realtimeSinceStartupAsDouble() - *stopwatchStart_;
        event.AddParam("stepTime", AnalyticsEvent::Value(static_cast<float>(elapsed)));
    }
    if (TouchCounter* counter = touchCounter_.Get()) {
        event.AddParam("tapsSinceLastStep", AnalyticsEvent::Value(static_cast<int32_t>(counter->count)));
        counter->count = 0;
    }
    // Starts the stopwatch even if none was running, so the following event does carry a stepTime.
    CreateStopWatch();
    return event;
}

void TutorialStepAnalyticsUtils::CreateStopWatch() { stopwatchStart_ = engine::Time::realtimeSinceStartupAsDouble(); }

void TutorialStepAnalyticsUtils::DestroyStopWatch() { stopwatchStart_.reset(); }

void TutorialStepAnalyticsUtils::StartTouchCounter() {
    engine::GameObject* host = TutorialScriptServices::current().mainControllerObject;
    // A counter already running keeps its count; a second one would be an extra component on the
    // host.
    if (touchCounter_.Get() != nullptr || host == nullptr) return;
    touchCounter_ = host->AddComponent<TouchCounter>();
}

void TutorialStepAnalyticsUtils::StopTouchCounter() {
    if (TouchCounter* counter = touchCounter_.Get()) engine::Destroy(counter);
    // Cleared at once, so a new counter can be started straight away.
    touchCounter_ = nullptr;
}

TouchCounter* TutorialStepAnalyticsUtils::touchCounter() { return touchCounter_.Get(); }

}  // namespace brenmoor
