#pragma once
// What the in-game event bus carries: announcements of what the player did.
// Listeners look at the concrete class of a message and ignore the rest.

#include <memory>

namespace brenmoor {

class IGameEventMessage {
public:
    virtual ~IGameEventMessage() = default;
};

// Messages are shared by every listener, which may keep them after the
// announcement; they are never changed after construction.
using GameEventMessagePtr = std::shared_ptr<const IGameEventMessage>;

}  // namespace brenmoor
