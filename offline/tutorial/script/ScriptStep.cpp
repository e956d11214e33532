/*
 * Carries a step from its start event to its end event and FinishedEvent. Finish waits, when
 * needed, for the player to live again, while Interrupt ends the step without waiting. Both send
 * the analytics event before raising FinishedEvent, whose handlers may switch the step off.
 */
#include "offline/tutorial/script/ScriptStep.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "match/controller/SnakeManager.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

bool ScriptStep::playerIsAlive() const {
    if (snakeManager == nullptr) return true;
    SnakeView* snake = snakeManager->localPlayerSnake();
    if (snake == nullptr || snake->model() == nullptr) return false;
    return snake->model()->IsHatched(engine::Time::time());
}

void ScriptStep::Start() {
    // Must be set before playerIsAlive, which takes a null manager to mean that there is no match
    // and answers true.
    snakeManager = SnakeManager::instance;
    playerShouldBeAlive = playerIsAlive();
    if (analyticsStartEventName == TutorialAnalyticsStepName::Undefined) return;
    TutorialStepAnalyticsEvent event = CreateStartAnalyticsEvent(analyticsStartEventName);
    if (skipUsed) event.AddParam("miscOption", "SkipUsed");
    event.Send();
}

void ScriptStep::Finish() {
    if (finishing_) return;
    // Set before the routine starts, so repeated calls, including several delayed ones, lead to
    // one finish.
    finishing_ = true;
    finishRoutine_ = StartCoroutine(FinishRoutine());
    // An inactive step cannot run a routine; it finishes now rather than never.
    if (!finishRoutine_ && !gameObject().activeInHierarchy()) {
        SendEndEvent();
        RaiseFinished(false);
    }
}

engine::Routine ScriptStep::FinishRoutine() {
    // If the player was hatched at the start and dies before Finish, the step ends only once a
    // snake is hatched again. A step begun without a living player does not wait.
    if (playerShouldBeAlive) co_await engine::WaitUntil{[this] { return playerIsAlive(); }};
    SendEndEvent();
    RaiseFinished(false);
}

void ScriptStep::DelayFinish(float seconds) { StartCoroutine(DelayFinishRoutine(seconds)); }

engine::Routine ScriptStep::DelayFinishRoutine(float seconds) {
    co_await engine::WaitSeconds{seconds};
    Finish();
}

// Does not check ended_, so a caller that may hold an ended step has to test ended() first, as
// Script::Stop does.
void ScriptStep::Interrupt() {
    SendEndEvent();
    RaiseFinished(true);
}

void ScriptStep::RaiseFinished(bool skipped) {
    // Set before the event, so handlers already see ended() as true.
    ended_ = true;
    FinishedEvent.Invoke(skipped);
}

void ScriptStep::SendEndEvent() {
    if (analyticsEndEventName == TutorialAnalyticsStepName::Undefined) return;
    // Goes through the virtual factory, so a derived step can add its own parameters.
    CreateEndAnalyticsEvent(analyticsEndEventName).Send();
}

TutorialStepAnalyticsEvent ScriptStep::CreateStartAnalyticsEvent(TutorialAnalyticsStepName name) {
    return TutorialStepAnalyticsUtils::Create(name);
}

TutorialStepAnalyticsEvent ScriptStep::CreateEndAnalyticsEvent(TutorialAnalyticsStepName name) {
    return TutorialStepAnalyticsUtils::Create(name);
}

}  // namespace brenmoor
