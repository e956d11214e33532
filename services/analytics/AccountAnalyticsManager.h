#pragma once
// Placeholder of the account analytics manager: it takes what the main controller hands it; its own behaviour comes
// with its subsystem.
#include "core/app/ManagerJournal.h"

namespace brenmoor {

class BattlePassManager;
class IAccountManager;

class AccountAnalyticsManager {
public:
    AccountAnalyticsManager(BattlePassManager* battlePassManager, IAccountManager* accountManager)
        : battlePassManager_(battlePassManager), accountManager_(accountManager) {}
    AccountAnalyticsManager(const AccountAnalyticsManager&) = delete;
    AccountAnalyticsManager& operator=(const AccountAnalyticsManager&) = delete;

    void Destroy() { journal_.Destroyed(); }

private:
    BattlePassManager* battlePassManager_;
    IAccountManager* accountManager_;

    ManagerJournal::Entry journal_{"AccountAnalyticsManager"};
};

}  // namespace brenmoor
