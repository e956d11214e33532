#pragma once
// Placeholder of the notification factory: it takes what the main controller hands it and listens for the local user;
// its own behaviour comes with its subsystem.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class IGameDateTime;
class ILocalization;

class NotificationFactory {
public:
    NotificationFactory(IMainController& mainController, IGameDateTime* gameDateTime, ILocalization* localization)
        : mainController_(&mainController), gameDateTime_(gameDateTime), localization_(localization) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    NotificationFactory(const NotificationFactory&) = delete;
    NotificationFactory& operator=(const NotificationFactory&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    IGameDateTime* gameDateTime_;
    ILocalization* localization_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"NotificationFactory"};
};

}  // namespace brenmoor
