#pragma once
// Placeholder of the shop-pack manager: it reads every shop-pack description of the database
// and listens for the local user; its own behaviour comes with its subsystem.
#include <vector>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"
#include "meta/ShopPackDescription.h"

namespace brenmoor {

class DescriptionDatabase;

class ShopPackManager {
public:
    // The database may be none (it could not be read): the manager then holds no packs.
    ShopPackManager(IMainController& mainController, DescriptionDatabase* descriptionDatabase);
    ShopPackManager(const ShopPackManager&) = delete;
    ShopPackManager& operator=(const ShopPackManager&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }
    // Every shop-pack description of the database, in database order.
    const std::vector<ShopPackDescription*>& descriptions() const { return descriptions_; }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    std::vector<ShopPackDescription*> descriptions_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"ShopPackManager"};
};

}  // namespace brenmoor
