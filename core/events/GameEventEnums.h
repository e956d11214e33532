#pragma once
// Enumerations carried by the in-game event messages. Values are fixed.
#include "core/events/GameMode.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class PelletType : int { Regular = 0, SpeedUp = 1, Death = 2 };
BRENMOOR_ENUM(PelletType, Regular, SpeedUp, Death)

enum class SnakeDeathType : int {
    Disconnect = 0,
    BodyCollision = 1,
    HeadCollision = 2,
    ObstacleCollision = 3,
    Lava = 4,
    Fireball = 5,
    Any = 6,
};
BRENMOOR_ENUM(SnakeDeathType, Disconnect, BodyCollision, HeadCollision, ObstacleCollision, Lava, Fireball, Any)

enum class FireBallImpactType : int { None = 0, Obstacle = 1, Body = 2, Head = 3 };
BRENMOOR_ENUM(FireBallImpactType, None, Obstacle, Body, Head)

enum class ChestOpenMethod : int {
    Unknown = 0,
    Time = 1,
    Gems = 2,
    WeeklyChallenge = 3,
    LevelUp = 4,
    SnakeMastery = 5,
    BattlePass = 6,
};

}  // namespace brenmoor
