#pragma once
// The screens a completed store purchase queues: a bought chest opens on the chest reveal
// screen, a new snake is announced over the top menu. Each action ends when its screen is gone.
namespace brenmoor {

class MainController;

void InstallPurchaseRewardScreens(MainController& mainController);
void RemovePurchaseRewardScreens();

}  // namespace brenmoor
