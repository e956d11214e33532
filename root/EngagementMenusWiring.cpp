/*
 * Registers the templates of the rating, video, ad privacy, shop offer and offerwall menus when an
 * engine runs, and sets the hooks through which they reach the application. The hooks are set even
 * without an engine. The two manager sources look the controller up at call time, so a restart
 * needs no new install.
 */
#include "root/EngagementMenusWiring.h"

#include "engine/Engine.h"
#include "menus/ads/AdPrivacyMenus.h"
#include "menus/offerwall/TapJoyManager.h"
#include "menus/rateapp/RateAppMenus.h"
#include "menus/video/FullscreenYoutubePlayer.h"
#include "root/AppLauncher.h"
#include "root/MainController.h"
#include "root/ShopOffersWiring.h"
#include "services/ads/AdPrivacyManager.h"

namespace brenmoor {

void InstallEngagementMenus() {
    if (engine::Engine::HasCurrent()) {
        RegisterRateAppMenuTemplates();
        RegisterVideoMenuTemplates();
        RegisterAdPrivacyMenuTemplates();
        RegisterShopOfferMenuTemplates();
        // The offerwall's reward menu, and its shop entry for the shop menu to hold.
        RegisterOfferwallTemplates();
    }
    TapJoyEntry::managerSource = []() -> TapJoyManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->tapJoyManager.get() : nullptr;
    };
    AdPrivacyManager::consentMenuOpener() = [](AdPrivacyManager& manager, bool allowNeverAskAgain,
                                               std::function<void()> callback) {
        // The callback is passed by copy because it is still needed here: if no menu can be
        // created, it runs at once and the caller is not left waiting.
        if (AdPrivacyConsentMenu::Create(&manager, allowNeverAskAgain, callback) == nullptr && callback) callback();
    };
    AdPrivacyConsentButton::managerSource() = []() -> IAdPrivacyManager* {
        // The controller's manager comes first; the launcher's process-wide one serves while there
        // is no controller or it has none set.
        if (MainController* mc = MainController::instance)
            if (mc->adPrivacyManager != nullptr) return mc->adPrivacyManager;
        return AppLauncher::adPrivacyManager();
    };
}

}  // namespace brenmoor
