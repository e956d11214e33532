#pragma once
// The local stand-in for the lobby server behind an offline lobby client. It is built above
// this folder: the maker installed with Lobby::SetFakeLobbyMaker makes it over the client, as
// a scene component that outlives scene loads.
#include <functional>

#include "core/events/GameMode.h"
#include "engine/Component.h"

namespace brenmoor {

class OfflineLobbyClient;

class IOfflineFakeLobby : public engine::Component {
public:
    // isNew: a lobby made on this device (the local user alone, as leader); otherwise joined
    // (a made-up leader and made-up guests, then the local user).
    virtual void Initialize(bool isNew, GameMode gameMode) = 0;
    virtual GameMode gameMode() const = 0;
    // The client is about to be freed: forget it and end (the fake lobby serves no one else).
    virtual void Detach() = 0;
};

// Makes the fake lobby over the client, already attached to it; none when it cannot.
using OfflineFakeLobbyMaker = std::function<IOfflineFakeLobby*(OfflineLobbyClient& client)>;

}  // namespace brenmoor
