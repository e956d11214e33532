#pragma once
// Shows the promoted shop offer while it can be bought: at most once per offer period, and an
// offer whose timer has no end is never advertised twice.
#include <optional>

#include "core/app/IMainController.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "meta/PopupManager.h"

namespace brenmoor {

class IGameDateTime;
class ShopOfferItem;
class ShopOfferItemDescription;
class ShopOfferManager;

// Shows the shop-offer screen of one offer. The user's item of the offer is found or made
// first and, when its run has not started, started now (a start the backend is not told of).
class ShowShopOfferGameAction final : public ShowScreenGameAction {
public:
    using ScreenOpener = std::function<bool(const ShopOfferItemDescription&, std::function<void()> closed)>;
    static void SetScreenOpener(ScreenOpener opener);
    explicit ShowShopOfferGameAction(const ShopOfferItemDescription* shopOfferItemDescription,
                                     BrenmoorLocalUser* localUser = nullptr, IGameDateTime* gameDateTime = nullptr);
    void Start() override;
    const ShopOfferItemDescription* shopOfferItemDescription;

private:
    BrenmoorLocalUser* localUser_;
    IGameDateTime* gameDateTime_;
};

class ShopOfferPopup final : public IPopup {
public:
    ShopOfferPopup(IMainController& mainController, ShopOfferManager* shopOfferManager, IGameDateTime* gameDateTime);
    ShopOfferPopup(const ShopOfferPopup&) = delete;
    ShopOfferPopup& operator=(const ShopOfferPopup&) = delete;

    ShopOfferItem* currentShopOffer() const;
    int32_t id() override;
    bool isActive() override;
    std::optional<DateTime> GetPopupExpireTime(DateTime nowUtc) override;
    std::shared_ptr<IGameAction> CreateGameAction() override;
    void Destroy() override {
        userReady_.Unsubscribe();
        // The context reads the user, which the tear-down frees next.
        context_.reset();
    }

private:
    DateTime Now() const;

    IMainController* mainController_;
    ShopOfferManager* shopOfferManager_;
    IGameDateTime* gameDateTime_;
    std::optional<BrenmoorRequirementContext> context_;
    engine::Subscription userReady_;
};

}  // namespace brenmoor
