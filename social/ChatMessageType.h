#pragma once
// The kinds of guild chat lines: a member's text, the notices that a guild member's change
// produces, and a shared gift.
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class ChatMessageType : int {
    ChatMessage = 0,
    GuildJoin = 1,
    GuildLeft = 2,
    GuildKick = 3,
    GuildMemberDemoted = 4,
    GuildMemberPromoted = 5,
    GuildGift = 6,
};
BRENMOOR_ENUM(ChatMessageType, ChatMessage, GuildJoin, GuildLeft, GuildKick, GuildMemberDemoted, GuildMemberPromoted,
              GuildGift)

}  // namespace brenmoor
