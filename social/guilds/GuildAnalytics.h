#pragma once
// The guild events of the analytics ("club" in their names): each carries the guild's id,
// name, join policy, language and emblem.
#include <string>
#include <vector>

#include "data/items/Costs.h"

namespace brenmoor {

namespace guilds {
class IGuild;
}

struct GuildAnalytics {
    static void SendCreateGuildEvent(const guilds::IGuild& guild, const std::vector<ResourceCostDescription>* costs);
    static void SendJoinGuildEvent(const guilds::IGuild& guild, bool viaInvite);
    static void SendAcceptGuildApplicationEvent(const guilds::IGuild& guild, const std::string& userId);
    static void SendUpdateGuildEvent(const guilds::IGuild& guild);
    static void SendLeaveGuildEvent(const guilds::IGuild& guild);
    static void SendRemoveGuildUserEvent(const guilds::IGuild& guild, const std::string& userId);
};

}  // namespace brenmoor
