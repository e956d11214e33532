#pragma once
// Adds the player's parameters (server id, level, balances, premium pass) to every event the
// analytics suite sends, for as long as it lives, and records account links, switches and the
// restoring of a switched-to account. The account and battle-pass managers sit above this
// layer, so the root hands in how to reach the local user and whether the current battle pass
// is unlocked, and forwards the account manager's events to the handlers.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class AnalyticsEvent;
class BrenmoorLocalUser;
class ILoginNode;
class LocalUser;
class SwitchAccountResultNode;

class AccountAnalyticsManager {
public:
    using LocalUserSource = std::function<BrenmoorLocalUser*()>;
    using PremiumSource = std::function<bool()>;

    AccountAnalyticsManager(LocalUserSource localUser, PremiumSource hasUnlockedBattlePass);
    ~AccountAnalyticsManager();
    AccountAnalyticsManager(const AccountAnalyticsManager&) = delete;
    AccountAnalyticsManager& operator=(const AccountAnalyticsManager&) = delete;

    // Written before the restart an account switch causes; consumed when the switched-to
    // account authenticates with the same platform.
    static constexpr const char* ACCOUNT_RESTORE_EVENT_KEY = "pendingRestore";
    struct RestoreAccountData {
        std::string platform;
        std::string platformId;
        std::string analyticsId;
        bool operator==(const RestoreAccountData&) const = default;
    };
    // A sign-in platform manager as an account link reports it.
    struct PlatformLinkState {
        std::string analyticsParameter;
        bool isAuthenticated = false;
    };

    void AttachPlayerAnalyticsParams(AnalyticsEvent& analyticsEvent) const;
    void LinkedWithSocialPlatform(const std::vector<PlatformLinkState>& platforms) const;
    void SwitchedAccount(const ILoginNode& nextLogin, const SwitchAccountResultNode& result, bool isBackedUp) const;
    void TrySendRestoreEvent(const LocalUser* user, const ILoginNode& login) const;
    void Destroy();

    // The stored record; none when absent or unreadable.
    static std::optional<RestoreAccountData> ReadRestoreAccountData(const std::string& text);
    static std::string WriteRestoreAccountData(const RestoreAccountData& data);

private:
    LocalUserSource localUser_;
    PremiumSource hasUnlockedBattlePass_;
    engine::Subscription sending_;

    ManagerJournal::Entry journal_{"AccountAnalyticsManager"};
};

}  // namespace brenmoor
