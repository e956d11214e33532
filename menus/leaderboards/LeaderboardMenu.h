#pragma once
// The leaderboard screen of the main menu: the global, the regional and the friends' board,
// each with its season and all-time tabs, and the hall of fame on the global board.
#include "ui/menus/MenuBase.h"

namespace brenmoor {

class FriendsSeasonLeaderboardPanel;
class GlobalSeasonLeaderboardPanel;
class RegionalSeasonLeaderboardPanel;

class LeaderboardMenu final : public MenuBase {
public:
    static constexpr const char* PREFAB = "Prefabs/Leaderboards/LeaderboardMenu";
    static constexpr const char* ENTRY_PREFAB = "Prefabs/Leaderboards/LeaderboardEntry";
    static constexpr const char* TOP_ENTRY_PREFAB = "Prefabs/Leaderboards/LeaderboardTopEntry";
    static constexpr const char* HALL_OF_FAME_SEASON_PREFAB = "Prefabs/Leaderboards/HallOfFameSeason";

    GlobalSeasonLeaderboardPanel* globalPanel = nullptr;
    RegionalSeasonLeaderboardPanel* regionalPanel = nullptr;
    FriendsSeasonLeaderboardPanel* friendsPanel = nullptr;

    static LeaderboardMenu* Create();
    // Shows the global board (true) or the regional one.
    void ShowGlobal(bool global);
};

void RegisterLeaderboardTemplates();

}  // namespace brenmoor
