/*
 * Listens to the local user and the game event bus and forwards what happens as statistics events
 * through its own GameStatsService. Attach has to come first, because it creates the service and
 * both sets of subscriptions. Match statistics can be reported several times for one match, so the
 * amount already sent is remembered per tracker.
 */
#include "root/GameStatsObserver.h"

#include "backend/nodes/LoginNodes.h"
#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemDescription.h"
#include "data/items/MatchStatsTracker.h"
#include "data/items/PlayerItems.h"
#include "match/controller/GameController.h"
#include "root/MainController.h"
#include "social/AccountManager.h"
#include "social/ISocialPlatformManager.h"

namespace brenmoor {

void GameStatsObserver::Attach(MainController& mainController) {
    mainController_ = &mainController;
    // The check runs whenever the service asks, so a later sign-in or sign-out is noticed. No
    // account manager or no Google Play platform counts as not signed in.
    gameStatsService_ = std::make_unique<GameStatsService>([this] {
        IAccountManager* accounts = mainController_ != nullptr ? mainController_->accountManager.get() : nullptr;
        ISocialPlatformManager* google = accounts != nullptr ? accounts->FindSocialPlatform(SocialPlatform::GooglePlay) : nullptr;
        return google != nullptr && google->isAuthenticated();
    });
    // Attaching twice would otherwise leave two registrations on the bus and count each kill and
    // chest twice.
    if (onBus_) GameEventMessenger::Unsubscribe(this, &GameStatsObserver::OnGameEvent);
    GameEventMessenger::Subscribe(this, &GameStatsObserver::OnGameEvent);
    onBus_ = true;
    if (mainController.localUser)
        OnUserReady(mainController.localUser.get());
    else
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
}

void GameStatsObserver::Unsubscribe() {
    if (onBus_) GameEventMessenger::Unsubscribe(this, &GameStatsObserver::OnGameEvent);
    onBus_ = false;
    userReady_.Unsubscribe();
    itemAdded_.Unsubscribe();
    preRefund_.Unsubscribe();
    postRefund_.Unsubscribe();
    levelUp_.Unsubscribe();
}

void GameStatsObserver::OnDestroy() { Unsubscribe(); }

// The handlers of the previous user are dropped before the null check, so a null user leaves none
// behind.
void GameStatsObserver::OnUserReady(BrenmoorLocalUser* user) {
    itemAdded_.Unsubscribe();
    preRefund_.Unsubscribe();
    postRefund_.Unsubscribe();
    levelUp_.Unsubscribe();
    currentLocalUser_ = user;
    if (user == nullptr) return;
    // Kept as a lambda because it is needed twice: now, and again after each refund.
    auto subscribeItemAdded = [this, user] {
        itemAdded_ = user->AddItemEvent.Subscribe([this](const ItemDescription* description, int count) {
            // Other items are ignored. Five trophies added at once make one event with a count of
            // 5.
            if (description != nullptr && description->id == TROPHY_ID && gameStatsService_)
                gameStatsService_->Send(GameStatsEventFactory::CreateTrophiesWonEvent(count));
        });
    };
    subscribeItemAdded();
    // Trophies a refund puts back were not won.
    preRefund_ = user->PreRefundEvent.Subscribe([this] { itemAdded_.Unsubscribe(); });
    // Counting resumes only after the refund has put its items back.
    postRefund_ = user->PostRefundEvent.Subscribe(subscribeItemAdded);
    if (PlayerLevelItem* level = user->playerLevelItem())
        levelUp_ = level->LevelUpEvent.Subscribe([this] {
            if (currentLocalUser_ != nullptr && gameStatsService_)
                gameStatsService_->Send(GameStatsEventFactory::CreatePlayerLevelProgressEvent(currentLocalUser_->GetLevel()));
        });
    // The current level is sent straight away, since LevelUpEvent reports only later changes.
    if (gameStatsService_) gameStatsService_->Send(GameStatsEventFactory::CreatePlayerLevelProgressEvent(user->GetLevel()));
}

void GameStatsObserver::OnGameEvent(const GameEventMessagePtr& message) {
    if (!message || !gameStatsService_) return;
    const IGameEventMessage* raw = message.get();
    if (dynamic_cast<const SnakeKillMessage*>(raw) != nullptr) {
        gameStatsService_->Send(GameStatsEventFactory::CreateSnakeKilledEvent());
    } else if (dynamic_cast<const ChestOpenMessage*>(raw) != nullptr) {
        gameStatsService_->Send(GameStatsEventFactory::CreateChestOpenedEvent());
    } else if (const auto* end = dynamic_cast<const MatchEndMessage*>(raw)) {
        TrySendMatchStatsEvents(end->matchStatsTracker());
    }
}

void GameStatsObserver::TrySendMatchStatsEvents(const std::shared_ptr<const MatchStatsTracker>& tracker) {
    if (tracker == nullptr || !gameStatsService_) return;
    // A new tracker means a new match, so the sent amounts restart at zero. For the same tracker
    // they are kept: with 30 pellets at a pause and 50 at the end, the first report covers 30 and
    // the second the remaining 20.
    if (!sentMatchStats_ || !sentMatchStats_->BelongsTo(tracker)) sentMatchStats_ = SentMatchStats{tracker, 0, 0};
    gameStatsService_->Send(GameStatsEventFactory::CreateMatchStatsEvents(*tracker, *sentMatchStats_));
}

void GameStatsObserver::ReportCurrentMatch() {
    if (GameController::instance != nullptr) TrySendMatchStatsEvents(GameController::instance->matchStatsTracker());
    // Queued events are tried even when no match is running, because the application may not come
    // back from the background.
    if (gameStatsService_) gameStatsService_->TrySendQueuedEvents();
}

void GameStatsObserver::OnApplicationPause(bool paused) {
    if (paused) ReportCurrentMatch();
}

void GameStatsObserver::OnApplicationQuit() { ReportCurrentMatch(); }

}  // namespace brenmoor
