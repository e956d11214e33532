#include "backend/requests/ConnectionRequests.h"

#include "data/descriptions/GameModeDescription.h"

namespace brenmoor {

MatchmakerConnectionRequest::MatchmakerConnectionRequest(const GameModeDescription& description)
    : gameMode(static_cast<int32_t>(description.gameMode)) {}

}  // namespace brenmoor
