/*
 * Presents the manager's promoted offer as a popup and opens its screen through an opener
 * registered at run time. The popup keeps no offer: each query asks the manager again, so the
 * answer follows the current choice and the query itself may create or restart an offer. The
 * action carries the description and finds the user's item only when it starts.
 */
#include "meta/ShopOfferPopup.h"

#include "core/time/GameDateTime.h"
#include "data/items/BrenmoorLocalUser.h"
#include "meta/ShopOfferManager.h"
#include "meta/shop/ShopOfferAnalytics.h"
#include "meta/shop/ShopOffers.h"

namespace brenmoor {

namespace {
// Built on first use, so an opener can be registered at any point of start-up. It is empty until
// then.
ShowShopOfferGameAction::ScreenOpener& ShopOfferScreen() {
    static ShowShopOfferGameAction::ScreenOpener opener;
    return opener;
}
}  // namespace

void ShowShopOfferGameAction::SetScreenOpener(ScreenOpener opener) { ShopOfferScreen() = std::move(opener); }

ShowShopOfferGameAction::ShowShopOfferGameAction(const ShopOfferItemDescription* description,
                                                 BrenmoorLocalUser* localUser, IGameDateTime* gameDateTime)
    : ShowScreenGameAction([description](std::function<void()> closed) {
          // Captures the parameter, because the base is constructed before the member of the same
          // meaning. The order of the tests matters: the description and the opener are checked
          // before either is used, and a missing one gives false.
          return description != nullptr && ShopOfferScreen() && ShopOfferScreen()(*description, std::move(closed));
      }),
      shopOfferItemDescription(description),
      localUser_(localUser),
      gameDateTime_(gameDateTime) {}

void ShowShopOfferGameAction::Start() {
    if (localUser_ != nullptr && shopOfferItemDescription != nullptr) {
        if (auto* offer = localUser_->FindOrCreateItem<ShopOfferItem>(*shopOfferItemDescription); offer != nullptr) {
            IGameDateTime* clock = gameDateTime_ != nullptr ? gameDateTime_ : GameDateTime::instance;
            const DateTime now = clock != nullptr ? clock->NowUtc() : DateTime::UtcNow();
            // A run already under way keeps its start time, so showing the popup does not prolong
            // the offer.
            if (!offer->HasStarted()) offer->Start(now);
            ShopOfferAnalytics::TrySendOfferUiInteractionEntryPopupEvent(*offer, now);
        }
    }
    // Comes last, so the screen opens on an offer that has already started. It also runs when no
    // item could be found or made.
    ShowScreenGameAction::Start();
}

ShopOfferPopup::ShopOfferPopup(IMainController& mainController, ShopOfferManager* shopOfferManager,
                               IGameDateTime* gameDateTime)
    : mainController_(&mainController), shopOfferManager_(shopOfferManager), gameDateTime_(gameDateTime) {
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) {
        if (user != nullptr) context_.emplace(*user);
    });
}

DateTime ShopOfferPopup::Now() const {
    IGameDateTime* clock = gameDateTime_ != nullptr ? gameDateTime_ : GameDateTime::instance;
    return clock != nullptr ? clock->NowUtc() : DateTime::UtcNow();
}

ShopOfferItem* ShopOfferPopup::currentShopOffer() const {
    return shopOfferManager_ != nullptr ? shopOfferManager_->GetPromotedOffer(true) : nullptr;
}

int32_t ShopOfferPopup::id() {
    const ShopOfferItem* offer = currentShopOffer();
    // -1 stands for no offer.
    return offer != nullptr && offer->itemDescription() != nullptr ? offer->itemDescription()->id : -1;
}

bool ShopOfferPopup::isActive() {
    ShopOfferItem* offer = currentShopOffer();
    if (offer == nullptr || !offer->CanPurchase(Now())) return false;
    const ShopOfferItemDescription* description = offer->shopOfferItemDescription();
    // Checked again here because the manager returns a running targeted offer without testing its
    // requirements.
    return description != nullptr && context_ && description->requirements.IsSatisfied(*context_);
}

// The passed time is not used: the end comes from the appointment of the offer's own run.
std::optional<DateTime> ShopOfferPopup::GetPopupExpireTime(DateTime) {
    const ShopOfferItem* offer = currentShopOffer();
    if (offer == nullptr) return std::nullopt;
    return offer->expireAppointment.GetCompleteTime();
}

std::shared_ptr<IGameAction> ShopOfferPopup::CreateGameAction() {
    const ShopOfferItem* offer = currentShopOffer();
    // With no offer an action is still made, but its null description keeps the screen from
    // opening.
    return std::make_shared<ShowShopOfferGameAction>(
        offer != nullptr ? offer->shopOfferItemDescription() : nullptr,
        shopOfferManager_ != nullptr ? shopOfferManager_->localUser() : nullptr, gameDateTime_);
}

}  // namespace brenmoor
