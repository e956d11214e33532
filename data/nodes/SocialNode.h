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
    static constexpr const char* EmptyGameVersion = "0.0.0";

    std::optional<std::string> userId;
    std::optional<std::string> analyticsId;
    std::optional<std::string> facebookId;
    std::unique_ptr<PlayerProfileItemNode> playerProfile;
    std::unique_ptr<SnakeSkinItemNode> snakeSkin;
    // The public profile as the backend sends it: base64 of the byte records.
    std::optional<std::string> data;
    // Read from `data`; "0.0.0" when the profile carries none.
    std::optional<std::string> gameVersion;

    // Reads `data`: analytics id, the profile record, the skin record, user id, game version
    // and Facebook id (strings as 16-bit byte counts and UTF-8). The profile comes from
    // another player: on text that is not base64 or a record that ends early it answers
    // false and leaves the node as it was.
    bool DeserializeBinary();

    BRENMOOR_REFLECT(SocialNode, JsonNode, userId, analyticsId, facebookId, playerProfile, snakeSkin, data, gameVersion)
};
BRENMOOR_REGISTER(SocialNode)

}  // namespace brenmoor
