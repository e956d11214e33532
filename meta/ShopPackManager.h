#pragma once
// The shop's pack catalogue: the packs valid now by type, card season and time window (a
// snake pack leaves the list once bought), and the pack that sells a given snake.
#include <vector>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/time/DateTime.h"
#include "engine/Event.h"
#include "meta/ShopPackDescription.h"

namespace brenmoor {

class DescriptionDatabase;
class ItemDescription;

class ShopPackManager {
public:
    // The database may be none (it could not be read): the manager then holds no packs.
    ShopPackManager(IMainController& mainController, DescriptionDatabase* descriptionDatabase);
    ShopPackManager(const ShopPackManager&) = delete;
    ShopPackManager& operator=(const ShopPackManager&) = delete;

    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
        // The tear-down frees the user next: a destroyed manager holds nothing of it.
        localUser_ = nullptr;
    }

    // In season, in a window (or without any), of the type; snake packs only while unbought.
    std::vector<const ShopPackDescription*> GetPacks(ShopPackType type, DateTime now) const;
    // The valid pack of the type whose purchasable rewards hold the skin; none when none does.
    const ShopPackDescription* FindPackForReward(ShopPackType type, const ItemDescription& snakeSkin,
                                                 DateTime now) const;

    BrenmoorLocalUser* localUser() const { return localUser_; }
    // Every shop-pack description of the database, in database order.
    const std::vector<ShopPackDescription*>& descriptions() const { return descriptions_; }

private:
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    std::vector<ShopPackDescription*> descriptions_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"ShopPackManager"};
};

}  // namespace brenmoor
