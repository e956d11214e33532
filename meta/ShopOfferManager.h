#pragma once
// Chooses the shop offer the player sees: an offer the user already holds and can still buy,
// or else the first configured offer of the asked kind that is open, meant for the player and
// not bought, started when new.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/time/DateTime.h"
#include "engine/Event.h"

namespace brenmoor {

class IGameDateTime;
class IValidationService;
class ShopOfferItem;

class ShopOfferManager {
public:
    ShopOfferManager(IMainController& mainController, IValidationService* validationService,
                     IGameDateTime* gameDateTime = nullptr);
    ShopOfferManager(const ShopOfferManager&) = delete;
    ShopOfferManager& operator=(const ShopOfferManager&) = delete;

    // The current offer whose promoted flag is the one asked; targeted offers only when asked.
    ShopOfferItem* FindOrCreateOffer(bool promoted, bool includeTargeted);
    // The promoted offer, only when its description is marked promoted.
    ShopOfferItem* GetPromotedOffer(bool includeTargeted);

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    DateTime Now() const;

    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    IValidationService* validationService_;
    IGameDateTime* gameDateTime_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"ShopOfferManager"};
};

}  // namespace brenmoor
