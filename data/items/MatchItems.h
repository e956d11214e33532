#pragma once
// Power-ups and game modes: what the user's payment reads of them, and what a match's grids
// read (the snake, pellets, critters and kill coin of a mode).
#include <array>
#include <cstdint>
#include <vector>

#include "core/events/GameMode.h"
#include "data/descriptions/Description.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/SnakeDescription.h"
#include "data/items/ItemDescription.h"

namespace brenmoor {

class PowerUpDescription : public ItemDescription {
public:
    // Pellets gained instead when the power-up is added without being collected as one.
    uint32_t pelletCountGain = 1;
    BRENMOOR_REFLECT(PowerUpDescription, ItemDescription, pelletCountGain)
};
BRENMOOR_REGISTER(PowerUpDescription)

class GameModeDescription : public Description {
public:
    GameMode gameMode = GameMode::EndlessMode;
    bool spectateModeEnabled = false;
    const SnakeDescription* snake = nullptr;
    std::vector<const PowerUpCritterDescription*> powerUpCritters;
    const PelletDescription* pellet = nullptr;
    const PelletDescription* deathPellet = nullptr;
    const PelletDescription* speedUpPellet = nullptr;

    // The ordinary, death and speed-up pellets, in that order (none for a missing one).
    std::array<const PelletDescription*, 3> GetPellets() const { return {pellet, deathPellet, speedUpPellet}; }

    BRENMOOR_REFLECT(GameModeDescription, Description, gameMode, spectateModeEnabled, snake, powerUpCritters, pellet,
                     deathPellet, speedUpPellet)
};
BRENMOOR_REGISTER(GameModeDescription)

class DeathMatchModeDescription : public GameModeDescription {
public:
    const KillCoinDescription* killCoinDescription = nullptr;
    BRENMOOR_REFLECT(DeathMatchModeDescription, GameModeDescription, killCoinDescription)
};
BRENMOOR_REGISTER(DeathMatchModeDescription)

}  // namespace brenmoor
