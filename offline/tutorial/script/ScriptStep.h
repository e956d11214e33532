#pragma once
// The base of every tutorial step: a component that runs once its script activates its
// object and reports through FinishedEvent when it is done.
#include "engine/Component.h"
#include "engine/Event.h"
#include "offline/tutorial/script/TutorialAnalyticsStepName.h"
#include "offline/tutorial/script/TutorialStepAnalyticsUtils.h"

namespace brenmoor {

class SnakeManager;

class ScriptStep : public engine::Component {
public:
    // skipped: the step was interrupted rather than finished.
    engine::Event<bool> FinishedEvent;
    ScriptReplaySetting replaySetting = ScriptReplaySetting::ALWAYS;
    TutorialAnalyticsStepName analyticsStartEventName = TutorialAnalyticsStepName::Undefined;
    TutorialAnalyticsStepName analyticsEndEventName = TutorialAnalyticsStepName::Undefined;
    bool skipUsed = false;
    bool processGameActions = false;
    SnakeManager* snakeManager = nullptr;
    bool playerShouldBeAlive = false;

    bool onFirstPlay() const { return (static_cast<int>(replaySetting) & 1) != 0; }
    bool onReplay() const { return (static_cast<int>(replaySetting) & 2) != 0; }
    // No match: alive. A match without a local snake: not alive. Else hatched now.
    bool playerIsAlive() const;
    // Whether the finish routine has been started (it is started at most once).
    bool finishing() const { return finishing_; }
    // Whether FinishedEvent has been raised (finished or interrupted).
    bool ended() const { return ended_; }

    // Captures the living player and sends the start event.
    void Start() override;
    // Finishes once (after the player lives again when it lived at the start).
    void Finish();
    void DelayFinish(float seconds);
    // Ends the step at once: the end event, then FinishedEvent(true).
    virtual void Interrupt();
    virtual TutorialStepAnalyticsEvent CreateStartAnalyticsEvent(TutorialAnalyticsStepName name);
    virtual TutorialStepAnalyticsEvent CreateEndAnalyticsEvent(TutorialAnalyticsStepName name);

protected:
    void SendEndEvent();
    void RaiseFinished(bool skipped);

private:
    engine::Routine FinishRoutine();
    engine::Routine DelayFinishRoutine(float seconds);

    bool finishing_ = false;
    bool ended_ = false;
    engine::RoutineHandle finishRoutine_;
};

}  // namespace brenmoor
