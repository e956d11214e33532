#pragma once
// The analytics events of guild actions: each carries the guild's id and name and, by action,
// its join policy, language ("any" for a guild open to every language), avatar, what creating it
// cost, the gift rewards received, whether an invite led there and the other player concerned.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsEventName.h"

namespace brenmoor {

class DeltaDnaAnalyticsEvent;
class IExtendedGuildNode;
class ResourceCostDescription;
class Reward;

class GuildAnalytics {
public:
    static void SendCreateGuildEvent(const IExtendedGuildNode& guild, const std::vector<ResourceCostDescription>& creationCosts);
    static void SendJoinGuildEvent(const IExtendedGuildNode& guild);
    static void SendAcceptGuildApplicationEvent(const IExtendedGuildNode& guild, const std::string& acceptedUserId);
    static void SendUpdateGuildEvent(const IExtendedGuildNode& guild);
    static void SendLeaveGuildEvent(const IExtendedGuildNode& guild);
    static void SendShareGuildGiftEvent(const IExtendedGuildNode& guild);
    // Only resource rewards are reported.
    static void SendClaimGuildGiftEvent(const IExtendedGuildNode& guild, const std::vector<std::shared_ptr<Reward>>& rewards);
    static void SendRemoveGuildUserEvent(const IExtendedGuildNode& guild, const std::string& friendId);

    // What one event carries besides the guild's id and name; unset parts are left out.
    struct Details {
        bool withJoinPolicy = false;
        bool withLanguage = false;
        bool withAvatar = false;
        const std::vector<ResourceCostDescription>* costs = nullptr;
        const std::vector<std::shared_ptr<Reward>>* rewards = nullptr;
        std::optional<bool> viaInvite;
        std::optional<std::string> otherUserId;
    };
    // The event as it would be sent.
    static DeltaDnaAnalyticsEvent CreateAnalyticsEvent(AnalyticsEventName eventName, const IExtendedGuildNode& guild,
                                                       const Details& details);
};

}  // namespace brenmoor
