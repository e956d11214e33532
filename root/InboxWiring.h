#pragma once
// The inbox menu and the main menu's inbox button over the main controller's inbox and friends.
namespace brenmoor {

void InstallInboxMenus();
void UninstallInboxMenus();

}  // namespace brenmoor
