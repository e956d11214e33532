/*
 * Gives the snake customisation, overview and unlock menus their access to the running game, and
 * lets other screens open the customise menu. The service callbacks look up the controller on each
 * call and have a fallback for when it or a manager is absent. The overview menu and the tutorial
 * scripts both go through OpenSnakeCustomizeMenu, so the menu is created in one place.
 */
#include "root/SnakeCustomizeWiring.h"

#include <functional>
#include <utility>

#include "backend/services/IValidationService.h"
#include "core/time/IGameDateTime.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/RequirementEnums.h"
#include "engine/Engine.h"
#include "menus/cards/CardMenus.h"
#include "menus/customize/SnakeCustomizeMenu.h"
#include "menus/customize/SnakeCustomizeTemplates.h"
#include "menus/customize/SnakeOverviewMenu.h"
#include "menus/customize/SnakeUnlockMenu.h"
#include "meta/CardSeasonManager.h"
#include "offline/tutorial/TutorialManager.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "root/MainController.h"
#include "services/attribution/AttributionBehaviour.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

// Passes the menu on top at the time of the call as the new menu's predecessor. The result is
// whatever Create returns, and both callers below ignore it.
SnakeCustomizeMenu* OpenSnakeCustomizeMenu(const SnakeSkinItemDescription& skin) {
    return SnakeCustomizeMenu::Create(skin, MenuBase::topMenu());
}

void InstallSnakeCustomization(MainController&) {
    if (engine::Engine::HasCurrent()) SnakeCustomizeTemplates::Register();

    SnakeCustomizeServices& services = SnakeCustomizeServices::Get();
    services.localUser = []() -> LocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    services.validationService = []() -> IValidationService* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->validationService.get() : nullptr;
    };
    services.mainControllerExists = [] { return MainController::instance != nullptr; };
    services.triggerTutorial = [] {
        MainController* mc = MainController::instance;
        // Does nothing while the controller or its tutorial manager is absent, so the menu can
        // open without them.
        if (mc != nullptr && mc->tutorialManager) mc->tutorialManager->TryTriggerTutorial(MenuName::CustomizeSnake, false);
    };
    services.onCustomiseSnakeExit = [] {
        if (AttributionBehaviour* attribution = AttributionBehaviour::instance()) attribution->OnCustomiseSnakeExit();
    };
    services.isCurrentOrPastSeason = [](const SnakeCustomizablePartDescription& part) {
        MainController* mc = MainController::instance;
        // Without a controller or season manager the answer is true, so a part is not ruled out by
        // its season just because there is nothing to ask.
        return mc == nullptr || !mc->cardSeasonManager || mc->cardSeasonManager->IsCurrentOrPastSeason(part);
    };
    services.utcNow = [] {
        MainController* mc = MainController::instance;
        // Prefers the game's clock and falls back to DateTime::UtcNow() when there is no
        // controller or clock, so callers get a time in either case.
        return mc != nullptr && mc->gameDateTime != nullptr ? mc->gameDateTime->NowUtc() : DateTime::UtcNow();
    };

    services.openBuyMenu = [](const SnakeCustomizablePartDescription& part, MenuBase* menu,
                              std::function<void()> bought) {
        // Reduces the created menu to a yes or no: true means that it exists and has taken over
        // `bought`.
        return BuyCardsAndUnlockMenu::Create(part, menu, std::move(bought)) != nullptr;
    };

    if (engine::Engine::HasCurrent()) {
        RegisterSnakeOverviewTemplates();
        RegisterSnakeUnlockTemplates();
    }
    // customizeOpener() gives access to the stored function itself, so this assignment replaces
    // any opener set earlier.
    SnakeOverviewMenu::customizeOpener() = [](const SnakeSkinItemDescription& skin) { OpenSnakeCustomizeMenu(skin); };

    // Scripts pass a pointer that may be null, for which nothing opens; the check must come before
    // the dereference.
    TutorialScriptServices::current().openSnakeCustomizeMenu = [](const SnakeSkinItemDescription* skin) {
        if (skin != nullptr) OpenSnakeCustomizeMenu(*skin);
    };
}

}  // namespace brenmoor
