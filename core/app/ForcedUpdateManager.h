#pragma once
// Placeholder of the forced-update check: keeps its queue; checks nothing yet.
namespace brenmoor {

class GameActionQueue;

class ForcedUpdateManager {
public:
    explicit ForcedUpdateManager(GameActionQueue* queue) : gameActionQueue_(queue) {}

private:
    GameActionQueue* gameActionQueue_;
};

}  // namespace brenmoor
