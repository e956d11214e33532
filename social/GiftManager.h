#pragma once
// Placeholder of the gift manager: it takes what the main controller hands it and listens for the local user; its own
// behaviour comes with its subsystem.
#include <memory>
#include <vector>

#include "core/app/IGameAction.h"
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class GameActionQueue;
class IValidationService;
class Messenger;

class GiftManager {
public:
    GiftManager(IMainController& mainController, Messenger* messenger, IValidationService* validationService,
                GameActionQueue* gameActionQueue)
        : mainController_(&mainController),
          messenger_(messenger),
          validationService_(validationService),
          gameActionQueue_(gameActionQueue) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    GiftManager(const GiftManager&) = delete;
    GiftManager& operator=(const GiftManager&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }

    // The main menu became active: takes gifts again and queues those that waited.
    void Resume();
    // The main menu became inactive: gifts arriving meanwhile wait.
    void Suspend() { enabled_ = false; }
    bool enabled() const { return enabled_; }
    // A received gift's screen: queued at once while enabled, else kept for the next Resume.
    void ReceiveGift(std::shared_ptr<IGameAction> giftAction);
    size_t waitingGiftCount() const { return waitingGifts_.size(); }

private:
    bool enabled_ = false;
    std::vector<std::shared_ptr<IGameAction>> waitingGifts_;
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    Messenger* messenger_;
    IValidationService* validationService_;
    GameActionQueue* gameActionQueue_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"GiftManager"};
};

}  // namespace brenmoor
