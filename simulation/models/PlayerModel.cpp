#include "simulation/models/PlayerModel.h"

#include "data/items/PlayerSkinDatabase.h"

namespace brenmoor {

PlayerModel::PlayerModel(std::uint8_t id, std::string user, bool isBotPlayer)
    : playerId(id), userId(std::move(user)), bot(isBotPlayer) {
    if (!DescriptionDatabase::HasInstance()) return;
    if (const PlayerSkinDescription* placeholder = PlayerSkinDatabase::GetNotAvailablePlayerSkinDescription())
        playerSkin = placeholder->CreatePlayerSkin();
    if (const PredefinedPlayerProfileDescription* profile = PlayerSkinDatabase::notAvailablePlayerProfileDescription())
        name = profile->playerName;
}

}  // namespace brenmoor
