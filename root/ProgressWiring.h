#pragma once
// Builds the progress managers on the main controller's collaborators: the achievement manager
// (fed the match's moments from the game manager and the level's controller) with its
// notifications, and the weekly-challenge controller with its menus and tutorial hook.
#include <memory>

#include "core/events/IGameEventMessage.h"
#include "engine/Event.h"
#include "meta/achievements/MatchProgressEvents.h"

namespace brenmoor {

class Game;
class WeeklyChallengeServiceForwarder;
class GameManager;
class MainController;

class ProgressWiring {
public:
    explicit ProgressWiring(MainController& mainController);
    ~ProgressWiring();
    ProgressWiring(const ProgressWiring&) = delete;
    ProgressWiring& operator=(const ProgressWiring&) = delete;

    // During the main controller's initialisation.
    void CreateAchievementManagers();
    // Each time the account is ready, before the user-ready event.
    void CreateWeeklyChallengeController();
    void Destroy();

    MatchProgressEvents& matchEvents() { return matchEvents_; }

private:
    void OnGameCreated(Game* game);
    void OnGameReady();
    void OnGameEventMessage(const GameEventMessagePtr& message);

    MainController* mainController_;
    std::unique_ptr<WeeklyChallengeServiceForwarder> challengeService_;
    MatchProgressEvents matchEvents_;
    bool listening_ = false;
    engine::Subscription gameCreated_;
    engine::Subscription gameDestroyed_;
    engine::Subscription gameReady_;
    engine::Subscription scoreRegistered_;
};

}  // namespace brenmoor
