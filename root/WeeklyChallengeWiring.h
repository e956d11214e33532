#pragma once
// The weekly challenge's end-of-week screen and the leaderboard rows over the main controller.
namespace brenmoor {

void InstallWeeklyChallengeScreens();
void UninstallWeeklyChallengeScreens();

}  // namespace brenmoor
