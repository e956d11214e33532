#pragma once
// Where a user is: the presence states, by their numbers on the wire and in payloads.
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class PresenceState : int { Unknown = -1, Offline = 0, Online = 1, InGame = 2 };
BRENMOOR_ENUM(PresenceState, Unknown, Offline, Online, InGame)

}  // namespace brenmoor
