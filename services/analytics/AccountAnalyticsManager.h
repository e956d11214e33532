#pragma once
// Adds the player's parameters (server id, level, balances, premium pass) to every event the
// analytics suite sends, for as long as it lives. The account and battle-pass managers sit
// above this layer, so the main controller hands in how to reach the local user and whether
// the current battle pass is unlocked.
#include <functional>

#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class AnalyticsEvent;
class BrenmoorLocalUser;

class AccountAnalyticsManager {
public:
    using LocalUserSource = std::function<BrenmoorLocalUser*()>;
    using PremiumSource = std::function<bool()>;

    AccountAnalyticsManager(LocalUserSource localUser, PremiumSource hasUnlockedBattlePass);
    ~AccountAnalyticsManager();
    AccountAnalyticsManager(const AccountAnalyticsManager&) = delete;
    AccountAnalyticsManager& operator=(const AccountAnalyticsManager&) = delete;

    void AttachPlayerAnalyticsParams(AnalyticsEvent& analyticsEvent) const;
    void Destroy();

private:
    LocalUserSource localUser_;
    PremiumSource hasUnlockedBattlePass_;
    engine::Subscription sending_;

    ManagerJournal::Entry journal_{"AccountAnalyticsManager"};
};

}  // namespace brenmoor
