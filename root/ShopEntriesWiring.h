#pragma once
// Gives the shop's buy buttons the running game's user, backend, purchase managers, queue,
// loading screen, guild gifts and the game-currency confirmation (whose templates it registers).
namespace brenmoor {

class MainController;

void InstallShopEntryServices(MainController& mainController);
void RemoveShopEntryServices();

}  // namespace brenmoor
