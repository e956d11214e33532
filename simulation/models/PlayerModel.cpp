#include "simulation/models/PlayerModel.h"

#include "data/items/PlayerSkinDatabase.h"

namespace brenmoor {

PlayerModel::PlayerModel(std::uint8_t id, std::string user, bool isBotPlayer)
    : playerId(id), userId(std::move(user)), bot(isBotPlayer) {
    if (!DescriptionDatabase::HasInstance()) return;
    const PlayerSkinDescription* placeholder = PlayerSkinDatabase::GetNotAvailablePlayerSkinDescription();
    if (placeholder == nullptr) return;
    playerSkin = placeholder->CreatePlayerSkin();
    // Read from the placeholder itself: the cached profile outlives a replaced database.
    if (placeholder->predefinedPlayerProfile != nullptr) name = placeholder->predefinedPlayerProfile->playerName;
}

}  // namespace brenmoor
