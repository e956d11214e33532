#pragma once
// Hands the tutorial's script, steps and screens what they use of the application.

namespace brenmoor {

class MainController;

void InstallTutorialScriptServices(MainController& mainController);
void UninstallTutorialScriptServices();

}  // namespace brenmoor
