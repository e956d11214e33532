#pragma once
// Placeholder of the purchase-event manager: it takes what the main controller hands it; its own behaviour comes with
// its subsystem.
#include "core/app/ManagerJournal.h"

namespace brenmoor {

class GameActionQueue;
class PurchaseManager;

class PurchaseEventManager {
public:
    PurchaseEventManager(PurchaseManager* purchaseManager, GameActionQueue* gameActionQueue)
        : purchaseManager_(purchaseManager), gameActionQueue_(gameActionQueue) {}
    PurchaseEventManager(const PurchaseEventManager&) = delete;
    PurchaseEventManager& operator=(const PurchaseEventManager&) = delete;

    void Destroy() { journal_.Destroyed(); }

private:
    PurchaseManager* purchaseManager_;
    GameActionQueue* gameActionQueue_;

    ManagerJournal::Entry journal_{"PurchaseEventManager"};
};

}  // namespace brenmoor
