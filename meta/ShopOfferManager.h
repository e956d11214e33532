#pragma once
// Placeholder of the shop-offer manager: it takes what the main controller hands it and listens for the local user; its
// own behaviour comes with its subsystem.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class IValidationService;

class ShopOfferManager {
public:
    ShopOfferManager(IMainController& mainController, IValidationService* validationService)
        : mainController_(&mainController), validationService_(validationService) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    ShopOfferManager(const ShopOfferManager&) = delete;
    ShopOfferManager& operator=(const ShopOfferManager&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    IValidationService* validationService_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"ShopOfferManager"};
};

}  // namespace brenmoor
