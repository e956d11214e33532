/*
 * Decides when to ask the player for an app rating and runs the review when it is asked for. Game
 * events are checked against the triggers of the user's rate-app item; a match queues a
 * RateAppGameAction, or sets isRateAppPending_ until the main menu scene loads. ShowRateApp then
 * starts the review, and OnReviewCompleted records it on the item and calls the caller back. The
 * item belongs to the current user, so the cached pointer is dropped whenever the user changes.
 */
#include "meta/RateAppManager.h"

#include <exception>

#include "core/app/GameConstants.h"
#include "core/app/IGameActionQueue.h"
#include "core/time/GameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/IItemValidationService.h"
#include "data/items/RateAppItem.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "meta/flows/MetaGameActions.h"
#include "services/review/AppReview.h"

namespace brenmoor {

RateAppManager::RateAppManager(IMainController& mainController, IGameActionQueue* gameActionQueue,
                               IItemValidationService* validationService, IGameDateTime* gameDateTime,
                               IAppReview* appReview)
    : mainController_(&mainController),
      gameActionQueue_(gameActionQueue),
      validationService_(validationService),
      gameDateTime_(gameDateTime),
      appReview_(appReview) {
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) {
        localUser_ = user;
        rateAppItem_ = nullptr;
    });
    // The messenger is given the bare `this`, so Destroy has to unsubscribe before the object goes
    // away.
    GameEventMessenger::Subscribe(this, &RateAppManager::OnGameEventMessage);
    subscribedToGameEvents_ = true;
    // Without a running engine there are no scene events, and ActiveSceneName returns an empty
    // text.
    if (engine::Engine::HasCurrent())
        sceneLoaded_ = engine::SceneManager::Get().SceneLoadedEvent.Subscribe(
            [this](engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene.name()); });
}

RateAppManager::~RateAppManager() { Destroy(); }

// Can be called more than once: the flag limits the journal entry and the messenger call to the
// first time, which matters because the destructor calls it again.
void RateAppManager::Destroy() {
    if (subscribedToGameEvents_) {
        journal_.Destroyed();
        GameEventMessenger::Unsubscribe(this, &RateAppManager::OnGameEventMessage);
        subscribedToGameEvents_ = false;
    }
    userReady_.Unsubscribe();
    sceneLoaded_.Unsubscribe();
    reviewCompleted_.Unsubscribe();
    // The tear-down frees the user next: a destroyed manager holds nothing of it.
    rateAppItem_ = nullptr;
    localUser_ = nullptr;
}

DateTime RateAppManager::Now() const {
    IGameDateTime* clock = gameDateTime_ != nullptr ? gameDateTime_ : GameDateTime::instance;
    return clock != nullptr ? clock->NowUtc() : DateTime::UtcNow();
}

std::string RateAppManager::ActiveSceneName() {
    return engine::Engine::HasCurrent() ? engine::SceneManager::Get().ActiveSceneName() : std::string();
}

// Looked up on first use and created for the user if missing. While the user or the database is
// absent it returns null without caching anything, so a later call can still succeed.
RateAppItem* RateAppManager::rateAppItem() {
    if (rateAppItem_ != nullptr) return rateAppItem_;
    if (localUser_ == nullptr || !DescriptionDatabase::HasInstance()) return nullptr;
    try {
        const auto* description = DescriptionDatabase::instance().FindDescription<RateAppItemDescription>();
        if (description != nullptr) rateAppItem_ = localUser_->FindOrCreateItem<RateAppItem>(*description);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[RateAppManager] ") + e.what());
    }
    return rateAppItem_;
}

// Messages are ignored while a request is already pending or the item does not allow one now. The
// first trigger that accepts the message ends the loop, so the triggers after it are not notified.
void RateAppManager::OnGameEventMessage(const GameEventMessagePtr& message) {
    if (isRateAppPending_ || !message) return;
    RateAppItem* item = rateAppItem();
    if (item == nullptr || !item->CanShowRateApp(Now())) return;
    const RateAppItemDescription* description = item->rateAppItemDescription();
    if (description == nullptr) return;
    for (const RateAppTrigger* trigger : description->triggers())
        if (trigger->NotifyMessage(*message)) {
            TryQueueRateApp();
            return;
        }
}

// Called again by OnSceneLoaded once the main menu is there. The pending flag is cleared before
// the queue check, so a request that finds an action already queued is dropped and not kept for
// later.
void RateAppManager::TryQueueRateApp() {
    if (ActiveSceneName() != GameConstants::MAIN_MENU_SCENE) {
        isRateAppPending_ = true;
        return;
    }
    isRateAppPending_ = false;
    if (gameActionQueue_ == nullptr || gameActionQueue_->HasGameAction<RateAppGameAction>()) return;
    gameActionQueue_->EnqueueGameAction(std::make_shared<RateAppGameAction>(this));
}

void RateAppManager::OnSceneLoaded(const std::string& sceneName) {
    if (isRateAppPending_ && sceneName == GameConstants::MAIN_MENU_SCENE) TryQueueRateApp();
}

// The subscription and the callback are set before ShowRating, so a review that finishes inside
// that call is still handled.
void RateAppManager::ShowRateApp(std::function<void()> completeCallback) {
    if (!manager_) manager_ = std::make_unique<AppReviewManager>(appReview_);
    reviewCompleted_ =
        manager_->appReview().ReviewCompleted.Subscribe([this](bool wasShown) { OnReviewCompleted(wasShown); });
    completeCallback_ = std::move(completeCallback);
    manager_->appReview().ShowRating();
}

void RateAppManager::OnReviewCompleted(bool wasShown) {
    reviewCompleted_.Unsubscribe();
    // A review that was not shown leaves the item as it was, but the callback below still runs so
    // that the caller can go on.
    if (wasShown) {
        if (RateAppItem* item = rateAppItem()) item->DismissRateApp(Now(), false, validationService_);
    }
    // The callback is taken out of the member before it runs, so it may call ShowRateApp again
    // without its new callback being cleared here.
    std::function<void()> callback = std::move(completeCallback_);
    completeCallback_ = nullptr;
    if (callback) callback();
}

}  // namespace brenmoor
