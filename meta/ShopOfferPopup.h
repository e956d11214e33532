#pragma once
// Placeholder of the shop-offer popup: it takes what the main controller hands it; its own behaviour comes with its
// subsystem.
#include "core/app/IMainController.h"

#include "meta/PopupManager.h"

namespace brenmoor {

class IGameDateTime;
class ShopOfferManager;

class ShopOfferPopup final : public IPopup {
public:
    ShopOfferPopup(IMainController& mainController, ShopOfferManager* shopOfferManager, IGameDateTime* gameDateTime)
        : mainController_(&mainController), shopOfferManager_(shopOfferManager), gameDateTime_(gameDateTime) {}
    ShopOfferPopup(const ShopOfferPopup&) = delete;
    ShopOfferPopup& operator=(const ShopOfferPopup&) = delete;

    void Destroy() override {}

private:
    IMainController* mainController_;
    ShopOfferManager* shopOfferManager_;
    IGameDateTime* gameDateTime_;
};

}  // namespace brenmoor
