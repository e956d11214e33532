#pragma once
// Joins the shop and engagement managers to what lies above them: the messenger's VIP
// confirmations, the purchase-failure dialog, the support mail, and the tutorial test that
// lets queued purchases be granted.
namespace brenmoor {

class MainController;

void InstallShopServices(MainController& mainController);
// Drops what InstallShopServices added (the main controller's teardown).
void RemoveShopServices(MainController& mainController);

}  // namespace brenmoor
