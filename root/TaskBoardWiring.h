#pragma once
// The task board screens: the local user, the game clock, the ad manager and the loading
// screen they reach, and their templates.
namespace brenmoor {

class MainController;

void InstallTaskBoardScreens(MainController& mainController);

}  // namespace brenmoor
