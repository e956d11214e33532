#pragma once
// The reward flows' screens and what they reach of the application: the chest reveal, the
// battle-pass and player level-up screens, and the main menu's pending-rewards action.
namespace brenmoor {

class MainController;

void InstallRewardsFlows(MainController& mainController);

}  // namespace brenmoor
