/*
 * Runs a tutorial from start to rewards. Start hooks the script's FinishedEvent to
 * CompleteTutorial; that and SkipTutorial both stop the script, hand over to the matching service
 * hook and meet again in OnCompleted. There the manager's object is given up and the rewards menu
 * receives a tear-down function that works without it. Subclasses change the ending by overriding
 * both TearDown and MakeTearDown.
 */
#include "offline/tutorial/script/TutorialScriptManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "match/controller/GameController.h"
#include "offline/tutorial/screens/TutorialRewardsMenu.h"
#include "ui/menus/UICamera.h"

namespace brenmoor {

bool TutorialScriptManager::isReplay() {
    // Asked once and then remembered, because completing the tutorial would otherwise turn a first
    // play into a replay while it is still running. With no hasCompleted hook the answer is false.
    if (!isReplay_) isReplay_ = TutorialScriptServices::current().HasCompleted(tutorial);
    return *isReplay_;
}

void TutorialScriptManager::Start() {
    for (engine::Canvas* canvas : gameObject().GetComponentsInChildren<engine::Canvas>(true))
        if (canvas->worldCamera == nullptr) canvas->worldCamera = UICamera::First();
    Script::Start();
    // Start can run again on the same manager; a second handler would complete the tutorial twice.
    if (!completeSubscribed_) {
        completeSubscribed_ = true;
        FinishedEvent.Add(this, [this](bool) { CompleteTutorial(); });
    }
    TutorialStepAnalyticsUtils::CreateStopWatch();
    TutorialStepAnalyticsUtils::StartTouchCounter();
}

void TutorialScriptManager::CompleteTutorial() {
    Stop();
    TutorialScriptServices& services = TutorialScriptServices::current();
    // The hook may answer after the manager is destroyed; the weak reference then turns the answer
    // into nothing.
    engine::WeakRef<TutorialScriptManager> self(this);
    auto onCompleted = [self](const TutorialRewards* rewards) {
        if (TutorialScriptManager* manager = self.Get()) manager->OnCompleted(rewards);
    };
    if (services.finishTutorial)
        services.finishTutorial(tutorial, onCompleted);
    else
        OnCompleted(nullptr);
}

void TutorialScriptManager::SkipTutorial() {
    Stop();
    TutorialScriptServices& services = TutorialScriptServices::current();
    engine::WeakRef<TutorialScriptManager> self(this);
    auto onCompleted = [self](const TutorialRewards* rewards) {
        if (TutorialScriptManager* manager = self.Get()) manager->OnCompleted(rewards);
    };
    if (services.skipTutorial)
        services.skipTutorial(tutorial, onCompleted);
    else
        OnCompleted(nullptr);
}

void TutorialScriptManager::OnCompleted(const TutorialRewards* rewards) {
    engine::Destroy(&gameObject());
    GameController* gameController = engine::FindObjectOfType<GameController>();
    // MakeTearDown is virtual and is called here, while building the arguments, so a subclass can
    // still read its own members; what it returns runs later.
    TutorialRewardsMenu::TryCreate(gameController, tutorial, rewards, destroyRewardMenuOnCallback, MakeTearDown());
}

void TutorialScriptManager::TearDown() {
    TutorialStepAnalyticsUtils::DestroyStopWatch();
    TutorialStepAnalyticsUtils::StopTouchCounter();
}

std::function<void()> TutorialScriptManager::MakeTearDown() {
    return [] {
        TutorialStepAnalyticsUtils::DestroyStopWatch();
        TutorialStepAnalyticsUtils::StopTouchCounter();
    };
}

void TutorialPrefabScriptManager::TearDown() { onComplete->Invoke(); }

std::function<void()> TutorialPrefabScriptManager::MakeTearDown() {
    // The local shared pointer keeps the event alive inside the function; capturing the member
    // directly would capture the manager instead.
    std::shared_ptr<engine::Event<>> event = onComplete;
    return [event] { event->Invoke(); };
}

}  // namespace brenmoor
