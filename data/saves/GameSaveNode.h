#pragma once
// The offline save tree: the user record, the player's guild, the guild applications sent and
// the friend list.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/items/ItemNodes.h"
#include "data/nodes/GuildNodes.h"
#include "data/saves/JsonNode.h"

namespace brenmoor {

class FriendsNode : public JsonNode {
public:
    std::vector<std::string> autoAddedFriendIds;
    std::vector<std::string> friendIds;
    BRENMOOR_REFLECT(FriendsNode, JsonNode, autoAddedFriendIds, friendIds)
};
BRENMOOR_REGISTER(FriendsNode)

class GameSaveNode : public JsonNode {
public:
    std::unique_ptr<LocalUserNode> user = std::make_unique<LocalUserNode>();
    std::unique_ptr<OwnDetailGuildNode> guild;
    std::vector<std::unique_ptr<GuildApplicationNode>> sentGuildApplications;
    std::unique_ptr<FriendsNode> friends = std::make_unique<FriendsNode>();
    // The offline user service can play from it: it holds a user record with its items (a
    // tree without one, such as "{}", is no save at all).
    bool IsUsableSave() const { return user != nullptr && user->items.has_value(); }
    BRENMOOR_REFLECT(GameSaveNode, JsonNode, user, guild, sentGuildApplications, friends)
};
BRENMOOR_REGISTER(GameSaveNode)

}  // namespace brenmoor
