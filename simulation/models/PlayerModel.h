#pragma once
// One participant of a match with the looks it is drawn with. The match and the preloaders
// set and read `snakeSkinLoader`; until a profile arrives the player shows the placeholder
// name and looks.
#include <cstdint>
#include <string>

#include "data/items/PlayerSkin.h"
#include "simulation/models/IPlayerModel.h"

namespace brenmoor {

class SnakeSkinLoader;

class PlayerModel : public IPlayerModel {
public:
    PlayerModel() = default;
    // `active`, the placeholder name and the placeholder look.
    PlayerModel(std::uint8_t playerId, std::string userId, bool isBot);

    std::uint8_t playerId = 0;
    bool active = true;
    // The loader the player is drawn with (the match's preloader owns it); none until set.
    SnakeSkinLoader* snakeSkinLoader = nullptr;
    std::string userId;
    std::string name;
    std::string analyticsId;
    PlayerSkin playerSkin;
    bool bot = false;

    bool isBot() const override { return bot; }
};

}  // namespace brenmoor
