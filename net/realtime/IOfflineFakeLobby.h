#pragma once
// The local stand-in for the lobby server behind an offline lobby client: once initialised it
// plays the lobby server from the client's connection on.
#include "core/events/GameMode.h"

namespace brenmoor {

class IOfflineFakeLobby {
public:
    virtual ~IOfflineFakeLobby() = default;
    // isNew: a lobby made on this device (the local user alone, as leader); otherwise joined
    // (a fake leader and fake guests, then the local user).
    virtual void Initialize(bool isNew, GameMode gameMode) = 0;
};

}  // namespace brenmoor
