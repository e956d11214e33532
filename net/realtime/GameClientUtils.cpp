/*
 * Picks the concrete match client from one flag and hands it over as an owned IGameClient, so
 * callers need neither concrete type. The offline connection id is ignored when online.
 */
#include "net/realtime/GameClientUtils.h"

#include "net/realtime/GameClient.h"
#include "net/realtime/OfflineGameClient.h"

namespace brenmoor {

std::unique_ptr<IGameClient> GameClientUtils::Create(bool online, const FrameTimer* frameTimer,
                                                     bool connectionIdRequired, int tickrate,
                                                     std::int32_t offlineConnectionId) {
    if (online) return std::make_unique<GameClient>(frameTimer, connectionIdRequired, tickrate);
    return std::make_unique<OfflineGameClient>(frameTimer, offlineConnectionId);
}

}  // namespace brenmoor
