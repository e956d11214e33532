#pragma once
// The reward screens and their widgets: the rewards panel's boost through the ad manager and
// the validation service, the local user and the game clock that timers, counters and cost
// fields follow, and their templates.
namespace brenmoor {

class MainController;

void InstallRewardScreens(MainController& mainController);

}  // namespace brenmoor
