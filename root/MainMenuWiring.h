#pragma once
// Connects the main menu to the main controller's managers: each check the menu runs when it
// becomes active, the suspension of gifts and VIP while it is hidden, and quitting.
namespace brenmoor {

class MainController;

void InstallMainMenuServices(MainController& mainController);
void UninstallMainMenuServices();

}  // namespace brenmoor
