#pragma once
// A user's public profile as other players see it: ids, the profile item and the equipped
// skin, cached by user id.
#include <memory>
#include <optional>
#include <string>

#include "data/items/PlayerItems.h"
#include "data/items/SnakeSkinItem.h"
#include "data/nodes/ISocialEntry.h"
#include "data/saves/JsonNode.h"

namespace brenmoor {

class SocialNode : public JsonNode, public virtual ISocialEntry {
public:
    static constexpr const char* EmptyGameVersion = "0.0.0";
    // Longer profile text than this is not decoded (a real one is a few hundred bytes).
    static constexpr size_t MaxDataLength = 64 * 1024;

    std::optional<std::string> analyticsId;
    std::unique_ptr<PlayerProfileItemNode> playerProfile;
    std::unique_ptr<SnakeSkinItemNode> snakeSkin;
    std::optional<std::string> userId;
    // Read from `data`; "0.0.0" when the profile carries none.
    std::optional<std::string> gameVersion;
    // The public profile as the backend sends it: base64 of the byte records.
    std::optional<std::string> data;
    std::optional<std::string> facebookId;

    // Reads `data`: analytics id, the profile record, the skin record, user id, game version
    // and Facebook id (strings as 16-bit byte counts and UTF-8). The profile comes from
    // another player: on text that is not base64, too long, or a record that ends early or
    // holds a bad count it answers false (with the reason in `error` when given) and leaves
    // the node as it was.
    bool DeserializeBinary(std::string* error = nullptr);

    // Name and Facebook choices come from the profile; ids from the node.
    const AvatarDescription* avatar() const override;
    const FlagDescription* flag() const override;
    std::string GetUserId() const override { return userId.value_or(std::string()); }
    std::string GetName() const override;
    bool GetUseFacebookAvatar() const override { return playerProfile && playerProfile->useFacebookAvatar; }
    bool GetUseFacebookName() const override { return playerProfile && playerProfile->useFacebookName; }
    std::string GetFacebookId() const override { return facebookId.value_or(std::string()); }

    BRENMOOR_REFLECT(SocialNode, JsonNode, analyticsId, playerProfile, snakeSkin, userId, gameVersion, data, facebookId)
};
BRENMOOR_REGISTER(SocialNode)

}  // namespace brenmoor
