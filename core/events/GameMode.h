#pragma once
// The game modes; each mode's rules are a game-mode description. Values travel on the wire.
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class GameMode : int { EndlessMode = 0, DeathMatch = 1, DaruzIdezaz = 2, Tutorial = 99 };
BRENMOOR_ENUM(GameMode, EndlessMode, DeathMatch, DaruzIdezaz, Tutorial)

}  // namespace brenmoor
