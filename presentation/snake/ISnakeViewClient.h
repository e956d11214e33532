#pragma once
// What a snake view reads of the match client: whether it is paused, and when that changes.
// The match adapts its game client to it.

#include "engine/Event.h"

namespace brenmoor {

class ISnakeViewClient {
public:
    virtual ~ISnakeViewClient() = default;
    virtual bool isPaused() const = 0;
    virtual engine::Event<bool>& PauseEvent() = 0;
};

}  // namespace brenmoor
