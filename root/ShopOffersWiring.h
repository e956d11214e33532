#pragma once
// Joins the offer, purchase-complete and rate-app pieces to what lies above them: the queue
// the purchase-complete screen goes to and the menu it opens.
namespace brenmoor {

class MainController;

void InstallShopOfferScreens(MainController& mainController);
// Drops what InstallShopOfferScreens added (the main controller's teardown).
void RemoveShopOfferScreens();
// The purchase-complete, ads-removed and offer templates (once per process, with the engine).
void RegisterShopOfferMenuTemplates();

}  // namespace brenmoor
