#include "simulation/models/PlayerModel.h"

#include <utility>

#include "data/items/PlayerSkinDatabase.h"
#include "data/items/SnakeSkinItem.h"
#include "data/nodes/SocialNode.h"

namespace brenmoor {

PlayerModel::PlayerModel(std::uint8_t id, const engine::FixedString64Bytes& nativeId, std::string user, bool bot)
    : playerId(id), active(true), nativeUserId(nativeId), userId(std::move(user)), isBot(bot) {
    // Placeholders until the profile arrives; nothing when the database holds no placeholder.
    // The look is read from the current database each time: a cached profile could outlive
    // the database it came from.
    if (const PlayerSkinDescription* look = PlayerSkinDatabase::GetNotAvailablePlayerSkinDescription()) {
        if (look->predefinedPlayerProfile != nullptr) name = look->predefinedPlayerProfile->playerName;
        playerSkin = look->CreatePlayerSkin();
    }
}

PlayerModel::PlayerModel(std::uint8_t id, const std::string& user, bool bot)
    : PlayerModel(id, engine::FixedString64Bytes(std::string_view(user)), user, bot) {}

PlayerModel::PlayerModel(std::uint8_t id, const SocialNode& node, bool bot)
    : PlayerModel(id, node.userId.value_or(std::string()), bot) {
    Update(node);
}

void PlayerModel::Update(const SocialNode& node) {
    if (node.playerProfile != nullptr) {
        if (node.playerProfile->name) name = *node.playerProfile->name;
        useFacebookAvatar = node.playerProfile->useFacebookAvatar;
        useFacebookName = node.playerProfile->useFacebookName;
    }
    if (node.analyticsId) analyticsId = *node.analyticsId;
    if (node.facebookId) facebookId = *node.facebookId;
    if (node.playerProfile != nullptr) {
        // A profile without a skin record still brings its cosmetics, on the default segment.
        const SnakeSkinItemNode noSkin;
        playerSkin =
            PlayerSkinDatabase::CreateSkin(*node.playerProfile, node.snakeSkin != nullptr ? *node.snakeSkin : noSkin);
    }
}

}  // namespace brenmoor
