#pragma once
// A participant of a match with its looks. Until the player's public profile arrives it
// shows the placeholder name and looks.

#include <cstdint>
#include <optional>
#include <string>

#include "data/descriptions/LevelDescription.h"
#include "data/items/PlayerSkin.h"
#include "engine/native/FixedString.h"

namespace brenmoor {

class AvatarDescription;
class FlagDescription;
class SocialNode;
// The presentation's loaded skin of this player, passed through untouched.
class SnakeSkinLoader;

class PlayerModel {
public:
    std::uint8_t playerId = 0;
    bool active = false;
    std::optional<CustomSnakeSettings> customSnakeSettings;
    SnakeSkinLoader* snakeSkinLoader = nullptr;
    engine::FixedString64Bytes nativeUserId;
    std::string userId;
    std::string name;
    std::string analyticsId;
    PlayerSkin playerSkin;
    bool isBot = false;
    bool useFacebookAvatar = false;
    bool useFacebookName = false;
    std::string facebookId;

    PlayerModel() = default;
    // Active, with the placeholder name and looks.
    PlayerModel(std::uint8_t playerId, const engine::FixedString64Bytes& nativeUserId, std::string userId, bool isBot);
    // The same, the native user id made from the user id (cut to its capacity when longer).
    PlayerModel(std::uint8_t playerId, const std::string& userId, bool isBot);
    // The same from the node's user id, then Update with the node.
    PlayerModel(std::uint8_t playerId, const SocialNode& node, bool isBot);

    // Name, ids, Facebook flags and the skin from the node's profile and skin. Fields the
    // node lacks keep what the player had; without a profile the looks stay as they are.
    void Update(const SocialNode& node);

    const AvatarDescription* avatar() const { return playerSkin.avatarDescription; }
    const FlagDescription* flag() const { return playerSkin.flagDescription; }
};

}  // namespace brenmoor
