#pragma once
// Power-ups and game modes, as far as the user's payment reads them.
#include "core/events/GameMode.h"
#include "data/descriptions/Description.h"
#include "data/items/ItemDescription.h"

namespace brenmoor {

class PowerUpDescription : public ItemDescription {
public:
    BRENMOOR_REFLECT(PowerUpDescription, ItemDescription)
};
BRENMOOR_REGISTER(PowerUpDescription)

class GameModeDescription : public Description {
public:
    GameMode gameMode = GameMode::EndlessMode;
    BRENMOOR_REFLECT(GameModeDescription, Description, gameMode)
};
BRENMOOR_REGISTER(GameModeDescription)

}  // namespace brenmoor
