/*
 * Connects the weekly challenge screens, the leaderboard rows and the end-of-week action to the
 * main controller. Each service hook reads the controller's current instance when called and
 * answers null without one, so installing does not depend on the controller being there.
 */
#include "root/WeeklyChallengeWiring.h"

#include "core/app/GameActionQueue.h"
#include "core/time/IGameDateTime.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/Engine.h"
#include "menus/leaderboards/LeaderboardEntry.h"
#include "menus/weekly/WeeklyChallengeEndLeaderboardMenu.h"
#include "meta/WeeklyChallengeController.h"
#include "root/MainController.h"

namespace brenmoor {

void InstallWeeklyChallengeScreens() {
    if (engine::Engine::HasCurrent()) RegisterWeeklyChallengeTemplates();
    WeeklyChallengeServices& services = WeeklyChallengeServices::Get();
    services.controller = []() -> WeeklyChallengeController* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->weeklyChallengeController.get() : nullptr;
    };
    services.loadingScreen = []() -> ILoadingScreen* { return MainController::instance; };
    services.gameActionQueue = []() -> IGameActionQueue* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->gameActionQueue.get() : nullptr;
    };
    services.clock = []() -> IGameDateTime* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->gameDateTime : nullptr;
    };
    services.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    // The id is an empty string while there is no controller or no user, so a caller gets a string
    // in either case.
    SetLeaderboardLocalUserIdSource([] {
        MainController* mc = MainController::instance;
        return mc != nullptr && mc->localUser ? mc->localUser->userId : std::string();
    });
    ShowWeeklyChallengeEndMenuGameAction::SetMenuOpener(
        [](WeeklyChallengeController&, const WeeklyChallengeSnapshot& snapshot, std::function<void()> done) {
            // On this return the done callback is neither called nor handed on, and false reports
            // that no menu was opened.
            if (snapshot.pendingPrizeItem == nullptr || snapshot.leaderboardNode == nullptr) return false;
            // From here the menu receives done; a null result from Create is reported as not
            // opened.
            return WeeklyChallengeEndLeaderboardMenu::Create(snapshot.leaderboardNode, snapshot.pendingPrizeItem,
                                                             std::move(done)) != nullptr;
        });
}

void UninstallWeeklyChallengeScreens() {
    // Assigning an empty value drops all the service hooks in one step.
    WeeklyChallengeServices::Get() = {};
    SetLeaderboardLocalUserIdSource(nullptr);
}

}  // namespace brenmoor
