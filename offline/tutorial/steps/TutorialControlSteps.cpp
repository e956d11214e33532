/*
 * These steps and companions teach steering and boosting by waiting for events of the control
 * panel and its action buttons. Start finds the controls, falling back to the shared ControlPanel
 * instance, and subscribes; the first fitting event drops the subscription and ends the step or
 * removes the indicator. Without the controls Start returns early, so no event will finish that
 * step. The flip tracker works differently: it hangs on the FinishedEvent of a ScriptStep on its
 * own object.
 */
#include "offline/tutorial/steps/TutorialControlSteps.h"

#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/window/Screen.h"
#include "match/controller/SnakeManager.h"
#include "presentation/snake/SnakeView.h"
#include "ui/controls/ControlPanel.h"
#include "ui/controls/DefaultActionControls.h"

namespace brenmoor {

namespace {
// Controls that were assigned beforehand win over the panel's; the result is null when neither is
// there, so callers check it.
DefaultActionControls* ActionControls(DefaultActionControls* given) {
    if (given != nullptr) return given;
    return ControlPanel::instance != nullptr ? ControlPanel::instance->defaultActionControls() : nullptr;
}
}  // namespace

void TutorialBoostStep::Start() {
    ScriptStep::Start();
    if (ControlPanel::instance != nullptr) ControlPanel::instance->ShowActions();
    defaultActionControls = ActionControls(defaultActionControls);
    if (defaultActionControls == nullptr) return;
    // An event carrying false leaves the subscription in place, so the step waits on until a boost
    // really starts.
    boost_ = defaultActionControls->SpeedUpEvent.Subscribe([this](bool started) {
        if (!started) return;
        boost_.Unsubscribe();
        Finish();
    });
}

void TutorialBoostStep::OnDisable() { boost_.Unsubscribe(); }

void TutorialCustomizeControlsStep::SetControls() {
    if (ControlPanel::instance != nullptr) ControlPanel::instance->SetUpControls();
    Finish();
}

// The first direction change ends the step, whatever its vector; the handler doesn't look at the
// value.
void TutorialWaitForMovementStep::Start() {
    ScriptStep::Start();
    if (controlPanel == nullptr) controlPanel = ControlPanel::instance;
    if (controlPanel == nullptr) return;
    direction_ = controlPanel->DirectionChangeEvent.Subscribe([this](glm::vec3) {
        direction_.Unsubscribe();
        // TutorialSpawnPlayerStep stops this loop sound at the end of the arrival, so the first
        // steering move is what brings it back.
        if (snakeManager != nullptr)
            if (SnakeView* snake = snakeManager->localPlayerSnake()) snake->StartLoopAudioPlayer();
        Finish();
    });
}

void TutorialWaitForMovementStep::OnDisable() { direction_.Unsubscribe(); }

void TutorialBoostIndication::Start() {
    if (ControlPanel::instance != nullptr) ControlPanel::instance->ShowActions();
    defaultActionControls = ActionControls(defaultActionControls);
    if (defaultActionControls == nullptr) return;
    if (indicatorPrefab != nullptr && defaultActionControls->speedUpButton != nullptr) {
        indicator = engine::Instantiate(*indicatorPrefab, &defaultActionControls->speedUpButton->transform(), false);
        // Negating x mirrors the indicator for flipped action buttons: a local scale of (2, 2, 1)
        // becomes (-2, 2, 1).
        if (ControlsPrefs::IsActionFlipped()) {
            glm::vec3 scale = indicator->transform().localScale();
            scale.x = -scale.x;
            indicator->transform().SetLocalScale(scale);
        }
    }
    boost_ = defaultActionControls->SpeedUpEvent.Subscribe([this](bool) {
        boost_.Unsubscribe();
        RemoveIndicator();
    });
}

void TutorialBoostIndication::OnDisable() { RemoveIndicator(); }

// Clearing the pointer makes a second call harmless, as both the boost event and OnDisable come
// through here.
void TutorialBoostIndication::RemoveIndicator() {
    if (indicator != nullptr) engine::Destroy(indicator);
    indicator = nullptr;
}

void TutorialFlipControlsTracker::Start() {
    if (controlPanel == nullptr) controlPanel = ControlPanel::instance;
    step = gameObject().GetComponent<ScriptStep>();
    if (controlPanel != nullptr)
        press_ = controlPanel->BeginDirectionChangeEvent.Subscribe([this](glm::vec2 position) {
            lastPosition = position;
            tracked = true;
        });
    // The press is only recorded while the step runs; the preference is written once, when the
    // step finishes, whether or not it was skipped.
    if (step != nullptr) finished_ = step->FinishedEvent.Subscribe([this](bool skipped) { OnStepFinished(skipped); });
}

void TutorialFlipControlsTracker::OnStepFinished(bool) {
    press_.Unsubscribe();
    finished_.Unsubscribe();
    // Without a steering press lastPosition is still its initial zero, which says nothing about
    // the player's side, so the stored preference stays as it was.
    if (!tracked) return;
    // A press left of the middle sets the flag: on a screen 1000 wide, x = 300 stores true and x =
    // 500 stores false. It is stored before the panel sets up its action controls again.
    ControlsPrefs::SetActionFlipped(lastPosition.x < static_cast<float>(engine::Screen::width() / 2));
    if (controlPanel != nullptr) controlPanel->SetUpActionControls();
}

}  // namespace brenmoor
