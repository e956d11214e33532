#pragma once
// Placeholder of the deep-link component: given the tutorial manager and the queue at
// start-up; handles no link yet.
#include "engine/Component.h"

namespace brenmoor {

class TutorialManager;
class GameActionQueue;

class DeepLinkManager final : public engine::Component {
public:
    void Initialize(TutorialManager* tutorialManager, GameActionQueue* queue) {
        tutorialManager_ = tutorialManager;
        gameActionQueue_ = queue;
    }
    bool isInitialized() const { return gameActionQueue_ != nullptr; }

private:
    TutorialManager* tutorialManager_ = nullptr;
    GameActionQueue* gameActionQueue_ = nullptr;
};

}  // namespace brenmoor
