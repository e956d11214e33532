#pragma once
// The kinds of guild chat notices that a guild member's change produces.
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class ChatMessageType : int {
    GuildJoin = 1,
    GuildLeft = 2,
    GuildKick = 3,
    GuildMemberDemoted = 4,
    GuildMemberPromoted = 5,
};
BRENMOOR_ENUM(ChatMessageType, GuildJoin, GuildLeft, GuildKick, GuildMemberDemoted, GuildMemberPromoted)

}  // namespace brenmoor
