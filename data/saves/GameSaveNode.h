#pragma once
// The offline save tree: the user record, the player's guild, the guild applications sent and
// the friend list.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/items/ItemNodes.h"
#include "data/saves/JsonNode.h"

namespace brenmoor {

class FriendsNode : public JsonNode {
public:
    std::vector<std::string> autoAddedFriendIds;
    std::vector<std::string> friendIds;
    BRENMOOR_REFLECT(FriendsNode, JsonNode, autoAddedFriendIds, friendIds)
};
BRENMOOR_REGISTER(FriendsNode)

// The player's own guild as far as its roles go.
class DetailGuildNode : public JsonNode {
public:
    std::optional<std::string> guildId;
    std::optional<std::string> name;
    std::optional<std::string> ownerUserId;
    std::optional<std::vector<std::string>> managerUserIds;
    std::optional<std::vector<std::string>> memberUserIds;
    BRENMOOR_REFLECT(DetailGuildNode, JsonNode, guildId, name, ownerUserId, managerUserIds, memberUserIds)
};
BRENMOOR_REGISTER(DetailGuildNode)

class GuildApplicationNode : public JsonNode {
public:
    std::optional<std::string> guildId;
    std::optional<std::string> userId;
    int64_t time = 0;
    BRENMOOR_REFLECT(GuildApplicationNode, JsonNode, guildId, userId, time)
};
BRENMOOR_REGISTER(GuildApplicationNode)

class GameSaveNode : public JsonNode {
public:
    std::unique_ptr<LocalUserNode> user = std::make_unique<LocalUserNode>();
    std::unique_ptr<DetailGuildNode> guild;
    std::vector<std::unique_ptr<GuildApplicationNode>> sentGuildApplications;
    std::unique_ptr<FriendsNode> friends = std::make_unique<FriendsNode>();
    BRENMOOR_REFLECT(GameSaveNode, JsonNode, user, guild, sentGuildApplications, friends)
};
BRENMOOR_REGISTER(GameSaveNode)

}  // namespace brenmoor
