#pragma once
// The chest queue panel, the queued-chest menu and the chest-slots-full menu: the chest
// manager, the local user and the game clock they follow, their templates, and the tutorial's
// way to the slots-full menu.
namespace brenmoor {

class MainController;

void InstallChestQueue(MainController& mainController);

}  // namespace brenmoor
