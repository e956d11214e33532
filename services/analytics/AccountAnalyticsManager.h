#pragma once
// Placeholder of the account analytics manager: it takes what the main controller hands it; its own behaviour comes with its subsystem.

namespace brenmoor {

class BattlePassManager;
class IAccountManager;

class AccountAnalyticsManager {
public:
    AccountAnalyticsManager(BattlePassManager* battlePassManager, IAccountManager* accountManager) : battlePassManager_(battlePassManager), accountManager_(accountManager) {
    }
    AccountAnalyticsManager(const AccountAnalyticsManager&) = delete;
    AccountAnalyticsManager& operator=(const AccountAnalyticsManager&) = delete;

    void Destroy() {}

private:
    BattlePassManager* battlePassManager_;
    IAccountManager* accountManager_;
};

}  // namespace brenmoor
