#pragma once
// The ad manager with its real collaborators: the real-time keep-alive, the purchase
// manager's prices and lifetime value in the exact decimal type, the cancel, error and
// remove-ads menus, and the providers' SDK and local user.
#include <memory>

namespace brenmoor {

class AdManager;
class MainController;
class ScriptedAdMediationSdk;

// Made once per start-up by the main controller, over its collaborators.
std::unique_ptr<AdManager> CreateAdManager(MainController& mainController);

// The device's own ad-mediation SDK, which the mediation provider drives (one per process;
// tools and tests script it).
ScriptedAdMediationSdk& DeviceAdMediationSdk();

}  // namespace brenmoor
