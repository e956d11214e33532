#pragma once
// A user's public profile as other players see it: ids, the profile item and the equipped
// skin, cached by user id.
#include <memory>
#include <optional>
#include <string>

#include "data/items/PlayerItems.h"
#include "data/items/SnakeSkinItem.h"
#include "data/saves/JsonNode.h"

namespace brenmoor {

class SocialNode : public JsonNode {
public:
    std::optional<std::string> userId;
    std::optional<std::string> analyticsId;
    std::optional<std::string> facebookId;
    std::unique_ptr<PlayerProfileItemNode> playerProfile;
    std::unique_ptr<SnakeSkinItemNode> snakeSkin;
    BRENMOOR_REFLECT(SocialNode, JsonNode, userId, analyticsId, facebookId, playerProfile, snakeSkin)
};
BRENMOOR_REGISTER(SocialNode)

}  // namespace brenmoor
