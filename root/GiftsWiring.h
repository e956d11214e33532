#pragma once
// The gift-video flow and the gift, VIP and piggy-bank screens over the main controller's
// managers: the services they reach, their templates, and the screens the managers' game
// actions open.
namespace brenmoor {

class MainController;

void InstallGiftScreens(MainController& mainController);
// Clears what InstallGiftScreens set (the main controller going away).
void UninstallGiftScreens();

}  // namespace brenmoor
