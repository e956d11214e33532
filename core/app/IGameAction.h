#pragma once
// One step of the application's flow outside a match (a popup, a reward screen, a scene
// change): the game-action queue starts it and learns from EndEvent when it has finished.
#include "engine/Event.h"

namespace brenmoor {

class IGameAction {
public:
    virtual ~IGameAction() = default;

    // Raised with the action itself exactly when it has finished (possibly inside Start).
    engine::Event<IGameAction*> EndEvent;

    virtual void Start() = 0;
};

}  // namespace brenmoor
