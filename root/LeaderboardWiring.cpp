/*
 * Registers the leaderboard templates and gives the leaderboard screens accessors to the three
 * leaderboard controllers, the friends, the card season and the player's flag. Each accessor looks
 * up the main controller when called and answers null if it or the wanted part is missing. The
 * opener of the friend menu is kept apart from these services, on LeaderboardEntry, so installing
 * and uninstalling both have to handle the two places.
 */
#include "root/LeaderboardWiring.h"

#include <memory>
#include <string>

#include "core/app/FrameTimer.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/nodes/ISocialEntry.h"
#include "engine/Engine.h"
#include "menus/friends/FriendMenu.h"
#include "menus/leaderboards/LeaderboardEntry.h"
#include "menus/leaderboards/LeaderboardMenu.h"
#include "menus/leaderboards/SeasonLeaderboardPanels.h"
#include "meta/CardSeasonManager.h"
#include "meta/FriendsLeaderboardController.h"
#include "meta/GlobalLeaderboardController.h"
#include "meta/RegionalLeaderboardController.h"
#include "root/MainController.h"
#include "social/FriendsManager.h"

namespace brenmoor {

void InstallLeaderboardScreens() {
    if (engine::Engine::HasCurrent()) RegisterLeaderboardTemplates();
    LeaderboardServices& services = LeaderboardServices::Get();
    services.globalController = []() -> GlobalLeaderboardController* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->globalLeaderboardController.get() : nullptr;
    };
    // Handed out as the base controller type, as is the friends controller below. The conversion
    // needs the full class definitions, so their headers must stay included.
    services.regionalController = []() -> BaseLeaderboardController* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->regionalLeaderboardController.get() : nullptr;
    };
    services.friendsController = []() -> BaseLeaderboardController* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->friendsLeaderboardController.get() : nullptr;
    };
    services.friends = []() -> IFriendsData* {
        MainController* mc = MainController::instance;
        return mc != nullptr && mc->friendsManager ? &mc->friendsManager->friends() : nullptr;
    };
    // Null means either that there is no local user yet or that the user's flag() gave null.
    services.localUserFlag = []() -> const FlagDescription* {
        MainController* mc = MainController::instance;
        return mc != nullptr && mc->localUser ? mc->localUser->flag() : nullptr;
    };
    services.frameTimer = []() -> const FrameTimer* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->frameTimer : nullptr;
    };
    services.cardSeasonManager = []() -> CardSeasonManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->cardSeasonManager.get() : nullptr;
    };
    LeaderboardEntry::friendMenuOpener() = [](const ISocialLeaderboardEntry& entry) {
        // The entry is only lent for the duration of the call, while the menu takes a shared
        // pointer, so it is given a copy of its own.
        FriendMenu::Create(std::make_shared<SocialEntryCopy>(entry));
    };
}

void UninstallLeaderboardScreens() {
    // Replaces the whole services object, so an accessor added in the install function is cleared
    // here without further change.
    LeaderboardServices::Get() = {};
    // The assignment above does not reach this opener, so it is cleared separately. The registered
    // templates are left in place.
    LeaderboardEntry::friendMenuOpener() = nullptr;
}

}  // namespace brenmoor
