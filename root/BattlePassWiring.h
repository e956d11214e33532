#pragma once
// The battle pass screens: their templates, what they reach of the application, and the
// purchase rewards screen the battle pass manager opens after a premium purchase.
namespace brenmoor {

class MainController;

void InstallBattlePassScreens(MainController& mc);
void UninstallBattlePassScreens();

}  // namespace brenmoor
