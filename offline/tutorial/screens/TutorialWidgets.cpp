/*
 * Small components that act on their own lifecycle calls or on the tutorial's events. Those that
 * change shared state undo it later: the death message hides after a delay, a transferred object
 * returns to its parent when its step ends, and disabled UI layers are enabled again on
 * completion. Optional services are checked before use, so a missing one leaves the widget idle.
 */
#include "offline/tutorial/screens/TutorialWidgets.h"

#include "core/app/IGameActionQueue.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "offline/tutorial/script/TutorialScriptManager.h"
#include "offline/tutorial/script/TutorialScriptServices.h"

namespace brenmoor {

void TutorialDeathMessage::Show(float seconds) {
    // The object is activated first because an inactive one cannot run the timer. The old timer is
    // stopped so that it cannot cut a new message short: Show(3) repeated after 2 seconds hides at
    // 5, not at 3.
    gameObject().SetActive(true);
    StopCoroutine(hideRoutine_);
    hideRoutine_ = StartCoroutine(HideAfter(seconds));
}

engine::Routine TutorialDeathMessage::HideAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    gameObject().SetActive(false);
}

void TutorialHud::Awake() {
    if (canvas == nullptr) canvas = gameObject().GetComponent<engine::Canvas>();
}

void TutorialHud::Show() {
    if (canvas != nullptr) canvas->SetEnabled(true);
}

void TutorialHud::Hide() {
    if (canvas != nullptr) canvas->SetEnabled(false);
}

void TransferGameObject::Awake() {
    step = gameObject().GetComponent<ScriptStep>();
    if (step != nullptr) step->FinishedEvent.Add(this, &TransferGameObject::Restore);
    if (subject == nullptr) return;
    // The parent has to be noted before the move, since afterwards parent() would return this
    // overlay's transform.
    originalParent = subject->parent();
    subject->SetParent(&transform(), false);
}

// Runs for a finished and an interrupted step alike, hence the ignored flag.
void TransferGameObject::Restore(bool) {
    if (step != nullptr) step->FinishedEvent.Remove(this, &TransferGameObject::Restore);
    if (subject != nullptr) subject->SetParent(originalParent, false);
}

void TutorialDisableMenu::Start() {
    int32_t mask = 0;
    for (UILayerName layer : layers) mask |= static_cast<int32_t>(layer);
    // Weak references let the completion handler skip layers destroyed in the meantime. The
    // handler enables exactly the layers found here, with the same mask; layers created later are
    // touched by neither call.
    std::vector<engine::WeakRef<UILayer>> found;
    for (UILayer* layer : engine::FindObjectsOfType<UILayer>(true)) found.emplace_back(layer);
    // The manager's object (with this one) is gone by the time OnComplete is raised.
    if (auto* manager = gameObject().GetComponent<TutorialPrefabScriptManager>()) {
        manager->OnComplete().Add([found, mask] {
            for (const auto& layer : found)
                if (UILayer* l = layer.Get()) l->Enable(UILayerMask(mask));
        });
    }
    for (const auto& layer : found)
        if (UILayer* l = layer.Get()) l->Disable(UILayerMask(mask));
}

void StartTutorialButton::Awake() {
    if (tutorial != nullptr) return;
    // A button for no tutorial is removed together with its button object.
    auto* button = gameObject().GetComponentInParent<engine::Button>();
    // The component may sit on a child of the button, so the nearest button above is removed
    // whole; without one, only this object goes.
    engine::Destroy(button != nullptr ? &button->gameObject() : &gameObject());
}

void StartTutorialButton::StartTutorial() {
    TutorialScriptServices& services = TutorialScriptServices::current();
    if (tutorial != nullptr && services.forceStartTutorial) services.forceStartTutorial(tutorial);
}

void SkipTutorialButton::Awake() { engine::Destroy(&gameObject()); }

void SkipTutorialButton::OnPointerClick() {
    if (tutorialScriptManager != nullptr) tutorialScriptManager->SkipTutorial();
}

void QueueForceAccountGameAction::Start() {
    TutorialScriptServices& services = TutorialScriptServices::current();
    if (services.gameActionQueue == nullptr || !services.makeForceAccountGameAction) return;
    // The factory may return null, in which case nothing is queued.
    if (auto action = services.makeForceAccountGameAction(hidePrevMenu))
        services.gameActionQueue->EnqueueGameAction(std::move(action));
}

}  // namespace brenmoor
