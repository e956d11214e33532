/*
 * Runs child steps in order by switching their objects on one at a time. Awake collects the
 * children and turns them off, Start calls Next, and each step's FinishedEvent calls Next again
 * until the list runs out and the script itself finishes. A step that asks for pending game
 * actions first is activated from a queued action behind a black screen. Weak references are used
 * throughout, because steps may be destroyed while the script runs.
 */
#include "offline/tutorial/script/Script.h"

#include "core/app/IGameActionQueue.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "offline/tutorial/script/TutorialScriptManager.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/MenuUtils.h"

namespace brenmoor {

namespace {

// The play mode comes from the nearest script manager on the script or above it.
bool IsReplay(const engine::GameObject& object) {
    auto* manager = object.GetComponentInParent<TutorialScriptManager>();
    return manager != nullptr && manager->isReplay();
}
}  // namespace

void Script::Awake() {
    gameActionQueue = TutorialScriptServices::current().gameActionQueue;
    availableSteps.clear();
    // Iterates over a copy of the child list. A child whose step is disabled is left out and keeps
    // its active state.
    for (engine::Transform* child : std::vector<engine::Transform*>(transform().children())) {
        auto* step = child->gameObject().GetComponent<ScriptStep>();
        if (step == nullptr || !step->enabled()) continue;
        availableSteps.emplace_back(step);
        child->gameObject().SetActive(false);
    }
}

const std::vector<engine::WeakRef<ScriptStep>>& Script::steps() {
    // The choice is made once, at the first call, so a later change of play mode does not alter
    // the list. Bit 1 of replaySetting admits a step to a first play and bit 2 to a replay; a
    // value of 3 admits it to both.
    if (!stepsChosen_) {
        stepsChosen_ = true;
        const bool replay = IsReplay(gameObject());
        steps_.clear();
        for (const auto& step : availableSteps)
            if (ScriptStep* s = step.Get(); s != nullptr && (replay ? s->onReplay() : s->onFirstPlay()))
                steps_.push_back(step);
    }
    return steps_;
}

void Script::Start() {
    ScriptStep::Start();
    Next(false);
}

void Script::Next(bool skippedPrevious) {
    ScriptStep* previous = current_.Get();
    const auto& list = steps();
    // Steps destroyed meanwhile are passed over; a repeatable script whose steps are all gone ends.
    ScriptStep* step = nullptr;
    // With three steps, all destroyed, a repeatable script starting at index 0 tries them, wraps
    // at tries 3 because 3 is not above 3, tries them again and ends at tries 6.
    for (std::size_t tries = 0; step == nullptr; ++tries) {
        if (nextIndex_ >= list.size()) {
            if (!repeatable || tries > list.size()) {
                // The base version is called by name: this class's own Interrupt would interrupt
                // the current child again, and its event would lead straight back here.
                if (skippedPrevious)
                    ScriptStep::Interrupt();
                else
                    Finish();
                return;
            }
            nextIndex_ = 0;
        }
        step = list[nextIndex_++].Get();
    }
    // This must come before the new step is hooked up. When a repeatable script has a single step,
    // previous and step are the same object, and the reverse order would remove the handler just
    // added.
    DisablePrevious(previous);
    current_ = step;
    // Set before activation, because the step's Start reads it for the analytics event.
    step->skipUsed = skippedPrevious;
    step->FinishedEvent.Add(this, &Script::Next);
    if (!step->processGameActions)
        Activate(*step);
    else
        ActivateAfterGameActions(*step);
}

void Script::Activate(ScriptStep& step) { step.gameObject().SetActive(true); }

void Script::ActivateAfterGameActions(ScriptStep& step) {
    TutorialScriptServices& services = TutorialScriptServices::current();
    if (gameActionQueue == nullptr || !services.makeTutorialAction) {
        Activate(step);
        return;
    }
    // The black screen goes up before the action is queued and comes down just before the step
    // appears. Either may be gone when the action runs, so both are held weakly.
    engine::WeakRef<MenuBase> blackScreen = MenuUtils::CreateBlackScreenMenu();
    engine::WeakRef<ScriptStep> target(&step);
    std::shared_ptr<IGameAction> action = services.makeTutorialAction([blackScreen, target] {
        if (MenuBase* menu = blackScreen.Get()) engine::DestroyImmediate(&menu->gameObject());
        if (ScriptStep* s = target.Get()) s->gameObject().SetActive(true);
    });
    // Queued before the running action is ended, so that it is already waiting when the queue
    // moves on.
    gameActionQueue->EnqueueGameAction(action);
    // The running tutorial's action (or the previous such step's) lets the waiting actions run.
    IGameAction* currentAction = gameActionQueue->currentGameAction();
    if (currentAction != nullptr && services.isTutorialAction && services.isTutorialAction(currentAction) &&
        services.endTutorialAction)
        services.endTutorialAction(currentAction);
}

void Script::DisablePrevious(ScriptStep* step) {
    if (step == nullptr) return;
    step->gameObject().SetActive(false);
    step->FinishedEvent.Remove(this, &Script::Next);
}

void Script::Stop() {
    ScriptStep* step = current_.Get();
    if (step == nullptr) return;
    // The handler is removed first; otherwise the interruption would start the next step.
    step->FinishedEvent.Remove(this, &Script::Next);
    // A step that has already ended (the last one, when the script ran out) has sent its
    // end event; interrupting it again would send a second one.
    if (!step->ended()) step->Interrupt();
}

// Skips only the current child. Its event calls Next(true), which starts the following step with
// skipUsed set, or interrupts the script when none is left.
void Script::Interrupt() {
    if (ScriptStep* step = current_.Get()) step->Interrupt();
}

}  // namespace brenmoor
