#pragma once
// The moments of a match that decide when achievement progress is counted: a match was
// created, its score was registered, it ended for the local player, it was destroyed. The
// root raises them from the game manager and the match's controller.
#include "engine/Event.h"

namespace brenmoor {

class MatchProgressEvents {
public:
    engine::Event<> GameCreatedEvent;
    engine::Event<> GameScoreRegisteredEvent;
    engine::Event<> MatchEndEvent;
    engine::Event<> GameDestroyedEvent;
};

}  // namespace brenmoor
