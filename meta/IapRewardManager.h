#pragma once
// Placeholder of the purchase-reward manager: it takes what the main controller hands it; its own behaviour comes with
// its subsystem.
#include "core/app/ManagerJournal.h"

namespace brenmoor {

class GameActionQueue;
class PurchaseEventManager;

class IapRewardManager {
public:
    IapRewardManager(PurchaseEventManager* purchaseEventManager, GameActionQueue* gameActionQueue)
        : purchaseEventManager_(purchaseEventManager), gameActionQueue_(gameActionQueue) {}
    IapRewardManager(const IapRewardManager&) = delete;
    IapRewardManager& operator=(const IapRewardManager&) = delete;

    void Destroy() { journal_.Destroyed(); }

private:
    PurchaseEventManager* purchaseEventManager_;
    GameActionQueue* gameActionQueue_;

    ManagerJournal::Entry journal_{"IapRewardManager"};
};

}  // namespace brenmoor
