#include "root/EngagementMenusWiring.h"

#include "engine/Engine.h"
#include "menus/ads/AdPrivacyMenus.h"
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
    }
    AdPrivacyManager::consentMenuOpener() = [](AdPrivacyManager& manager, bool allowNeverAskAgain,
                                               std::function<void()> callback) {
        if (AdPrivacyConsentMenu::Create(&manager, allowNeverAskAgain, callback) == nullptr && callback) callback();
    };
    AdPrivacyConsentButton::managerSource() = []() -> IAdPrivacyManager* {
        if (MainController* mc = MainController::instance)
            if (mc->adPrivacyManager != nullptr) return mc->adPrivacyManager;
        return AppLauncher::adPrivacyManager();
    };
}

}  // namespace brenmoor
