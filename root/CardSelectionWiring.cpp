/*
 * Gives the card choosers and the new-card counters access to the main controller's objects. The
 * hooks read MainController::instance when called and return null without a controller, so they
 * can be installed before one exists and stay valid across a restart. Templates are registered
 * just when an engine runs, while the services are filled in either case.
 */
#include "root/CardSelectionWiring.h"

#include "core/app/FrameTimer.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemDescriptionUtils.h"
#include "engine/Engine.h"
#include "menus/cards/CardSelectionMenus.h"
#include "menus/cards/NotificationCounter.h"
#include "meta/AchievementManager.h"
#include "meta/CardSeasonManager.h"
#include "root/MainController.h"

namespace brenmoor {

void InstallCardSelectionMenus() {
    if (engine::Engine::HasCurrent()) RegisterCardSelectionTemplates();
    // Static because its address is handed over below and must outlive this call.
    static CardSelectionCustomizationMenus menus;
    // Menus set earlier are kept, so a repeated install changes nothing here.
    if (ItemDescriptionUtils::menus() == nullptr) ItemDescriptionUtils::SetMenus(&menus);

    CardSelectionServices& services = CardSelectionServices::Get();
    services.localUser = []() -> BrenmoorLocalUser* {
        return MainController::instance != nullptr ? MainController::instance->localUser.get() : nullptr;
    };
    services.cardSeasonManager = []() -> const ICardSeasonManager* {
        return MainController::instance != nullptr ? MainController::instance->cardSeasonManager.get() : nullptr;
    };
    services.validationService = []() -> IValidationService* {
        return MainController::instance != nullptr ? MainController::instance->validationService.get() : nullptr;
    };
    // -1 means that no frame timer can be read, which keeps it apart from a real reading of 0
    // milliseconds.
    services.frameElapsedMilliseconds = []() -> int64_t {
        MainController* mc = MainController::instance;
        return mc != nullptr && mc->frameTimer != nullptr ? mc->frameTimer->ElapsedMilliseconds() : -1;
    };
    services.mainControllerExists = [] { return MainController::instance != nullptr; };
    CardCounterServices& counters = CardCounterServices::Get();
    counters.localUser = []() -> const LocalUser* {
        return MainController::instance != nullptr ? MainController::instance->localUser.get() : nullptr;
    };
    counters.achievementManager = []() -> AchievementManager* {
        return MainController::instance != nullptr ? MainController::instance->achievementManager.get() : nullptr;
    };
}

}  // namespace brenmoor
