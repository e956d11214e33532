#pragma once
// Asks the player to rate the game at good moments. Every game event goes to the configured
// triggers while the player may be asked; the first that fires queues the platform's review
// flow for the main menu (outside it the request waits until the main menu has loaded). Each
// time the flow is shown the rate-app item counts it and waits the cooldown of the state the
// count has reached.
#include <functional>
#include <memory>
#include <string>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/events/GameEventMessenger.h"
#include "core/time/DateTime.h"
#include "engine/Event.h"

namespace brenmoor {

class AppReviewManager;
class IAppReview;
class IGameActionQueue;
class IGameDateTime;
class IItemValidationService;
class RateAppItem;

class RateAppManager {
public:
    // `appReview` is the platform's review flow to use (the platform's own when none).
    explicit RateAppManager(IMainController& mainController, IGameActionQueue* gameActionQueue = nullptr,
                            IItemValidationService* validationService = nullptr, IGameDateTime* gameDateTime = nullptr,
                            IAppReview* appReview = nullptr);
    ~RateAppManager();
    RateAppManager(const RateAppManager&) = delete;
    RateAppManager& operator=(const RateAppManager&) = delete;

    // The user's item of the rate-app description, found or created; none without either.
    RateAppItem* rateAppItem();
    bool isRateAppPending() const { return isRateAppPending_; }

    void OnGameEventMessage(const GameEventMessagePtr& message);
    // Queues the review flow now in the main menu, or marks it for when the main menu loads.
    void TryQueueRateApp();
    void OnSceneLoaded(const std::string& sceneName);
    // Shows the platform's review flow; the callback runs when it ends, shown or not.
    void ShowRateApp(std::function<void()> completeCallback);
    void OnReviewCompleted(bool wasShown);
    void Destroy();

private:
    DateTime Now() const;
    static std::string ActiveSceneName();

    IMainController* mainController_;
    IGameActionQueue* gameActionQueue_;
    IItemValidationService* validationService_;
    IGameDateTime* gameDateTime_;
    IAppReview* appReview_;
    BrenmoorLocalUser* localUser_ = nullptr;
    bool isRateAppPending_ = false;
    std::unique_ptr<AppReviewManager> manager_;
    RateAppItem* rateAppItem_ = nullptr;
    std::function<void()> completeCallback_;
    engine::Subscription userReady_;
    engine::Subscription sceneLoaded_;
    engine::Subscription reviewCompleted_;
    bool subscribedToGameEvents_ = false;

    ManagerJournal::Entry journal_{"RateAppManager"};
};

}  // namespace brenmoor
