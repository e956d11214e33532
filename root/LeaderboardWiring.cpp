#include "root/LeaderboardWiring.h"

#include "engine/Engine.h"
#include "menus/leaderboards/LeaderboardMenu.h"
#include "menus/leaderboards/SeasonLeaderboardPanels.h"
#include "meta/CardSeasonManager.h"
#include "meta/GlobalLeaderboardController.h"
#include "meta/RegionalLeaderboardController.h"
#include "root/MainController.h"

namespace brenmoor {

void InstallLeaderboardScreens() {
    if (engine::Engine::HasCurrent()) RegisterLeaderboardTemplates();
    LeaderboardServices& services = LeaderboardServices::Get();
    services.globalController = []() -> GlobalLeaderboardController* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->globalLeaderboardController.get() : nullptr;
    };
    services.regionalController = []() -> BaseLeaderboardController* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->regionalLeaderboardController.get() : nullptr;
    };
    services.cardSeasonManager = []() -> CardSeasonManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->cardSeasonManager.get() : nullptr;
    };
}

void UninstallLeaderboardScreens() { LeaderboardServices::Get() = {}; }

}  // namespace brenmoor
