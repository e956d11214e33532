#pragma once
// The game action a tutorial waits its turn as: starting it starts the tutorial, and it stays
// the queue's current action until the tutorial ends it, so other popups and scene changes
// wait behind the tutorial.
#include "core/app/IGameAction.h"
#include "engine/Event.h"

namespace brenmoor {

class TutorialGameAction final : public IGameAction {
public:
    engine::Event<> StartEvent;

    void Start() override { StartEvent.Invoke(); }
    // Lets the queue start its next action.
    void End() { EndEvent.Invoke(this); }
};

}  // namespace brenmoor
