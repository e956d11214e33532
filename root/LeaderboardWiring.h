#pragma once
// The leaderboard screen over the main controller's leaderboard controllers and card seasons.
namespace brenmoor {

void InstallLeaderboardScreens();
void UninstallLeaderboardScreens();

}  // namespace brenmoor
