#pragma once
// What the match needs of the level's controller: the hand-over once the level scene and the
// preloader are ready. The controller lives in the level scene; the match builds it through
// the installed maker and only reaches it while its object lives.
#include <functional>

#include "match/PlayerManager.h"

namespace brenmoor {

namespace engine {
class GameObject;
}
class Game;
class GameModeDescription;
class SnakeManager;

class IGameController : public IGameControllerReady {
public:
    // The object the controller lives on; the match destroys it at once on teardown.
    virtual engine::GameObject* controllerObject() = 0;
    // Called once after the controller is built: online at once, offline one frame later.
    virtual void StartGame() = 0;
    // Built and running (the controller has enabled itself).
    virtual bool isControllerReady() const = 0;
    // None until the controller knows its mode.
    virtual const GameModeDescription* gameModeDescription() const = 0;
    virtual bool IsLocalPlayerSnakeSetup() const = 0;
    virtual SnakeManager* snakeManager() const = 0;
    // Leaves the match for the main menu, with no mode to preselect.
    virtual void Quit() = 0;
};

// Builds and initialises the controller of the match's loaded level; none when it cannot.
using GameControllerMaker = std::function<IGameController*(Game& game)>;

}  // namespace brenmoor
