#pragma once
// Placeholder of the shop-pack manager: it takes what the main controller hands it and listens for the local user; its own behaviour comes with its subsystem.
#include "core/app/ManagerJournal.h"
#include "core/app/IMainController.h"
#include "core/app/interim/StartupDescriptions.h"
#include "engine/Event.h"

namespace brenmoor {

class ShopPackManager {
public:
    ShopPackManager(IMainController& mainController, const StartupDescriptions* descriptions) : mainController_(&mainController), descriptions_(descriptions) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    ShopPackManager(const ShopPackManager&) = delete;
    ShopPackManager& operator=(const ShopPackManager&) = delete;

    void Destroy() { journal_.Destroyed(); userReady_.Unsubscribe(); }
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    const StartupDescriptions* descriptions_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"ShopPackManager"};
};

}  // namespace brenmoor
