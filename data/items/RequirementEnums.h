#pragma once
// Enumerations that requirement rules compare against. They travel as integers in nodes,
// so the values are fixed.

#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

// The main screens a requirement context can be asked for; Launch stands for "no menu".
enum class MenuName : int { Launch = 0, MainMenu = 1, CustomizeSnake = 2, PlayWithFriends = 3, TrophyChallenge = 4 };
BRENMOOR_ENUM(MenuName, Launch, MainMenu, CustomizeSnake, PlayWithFriends, TrophyChallenge)

enum class FanVipTier : int { Normal = 0, Diamond = 1 };
BRENMOOR_ENUM(FanVipTier, Normal, Diamond)

enum class ChestState : int { Locked = 0, Unlocking = 1, Unlocked = 2 };
BRENMOOR_ENUM(ChestState, Locked, Unlocking, Unlocked)

enum class RequirementGroupType : int { And = 0, Or = 1 };
BRENMOOR_ENUM(RequirementGroupType, And, Or)

}  // namespace brenmoor
