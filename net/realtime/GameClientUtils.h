#pragma once
// Makes the match's client: the network client online, the loopback client otherwise, so the
// match runs the same online, offline and in the tutorial.
#include <cstdint>
#include <memory>

#include "net/realtime/IGameClient.h"

namespace brenmoor {

class FrameTimer;

class GameClientUtils {
public:
    // Offline, connectionIdRequired and tickrate are not used.
    static std::unique_ptr<IGameClient> Create(bool online, const FrameTimer* frameTimer, bool connectionIdRequired,
                                               int tickrate, std::int32_t offlineConnectionId);
};

}  // namespace brenmoor
