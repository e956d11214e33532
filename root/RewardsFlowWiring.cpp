/*
 * Connects the reward flows to their screens and to the managers behind them. Two service objects
 * are filled: one gives the menus access to the running controller's managers, the other gives the
 * flows functions that open the chest reveal and the level-up screens. The getters look up the
 * controller on each call and return null without one. Finally the pending-rewards action gets a
 * starter that runs the base flow.
 */
#include "root/RewardsFlowWiring.h"

#include "engine/Engine.h"
#include "menus/rewards/ChestOptionsMenus.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "menus/rewards/RewardsFlowMenus.h"
#include "meta/BattlePassManager.h"
#include "meta/ChestManager.h"
#include "meta/GrantPendingRewardsGameAction.h"
#include "data/items/QueuedChests.h"
#include "services/ads/AdManager.h"
#include "meta/flows/RewardsFlows.h"
#include "root/MainController.h"
#include "root/MatchLevelUps.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

void InstallRewardsFlows(MainController&) {
    // Templates are registered only with an engine present; the callbacks below are installed in
    // either case.
    if (engine::Engine::HasCurrent()) {
        RegisterRewardsFlowMenuTemplates();
        RegisterChestRevealTemplates();
        RegisterChestOptionsMenuTemplates();
    }

    RewardsFlowMenuServices& menus = RewardsFlowMenuServices::Get();
    menus.chestManager = []() -> ChestManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->chestManager.get() : nullptr;
    };
    menus.levelUpController = []() -> LevelUpController* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->levelUpController() : nullptr;
    };
    menus.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    menus.adManager = []() -> AdManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->adManager.get() : nullptr;
    };
    // Converting a null controller pointer gives a null ILoadingScreen, so no separate check is
    // needed here.
    menus.loadingScreen = []() -> ILoadingScreen* { return MainController::instance; };
    menus.adCapReached = [](const VideoAdItemDescription& offer) {
        MainController* mc = MainController::instance;
        // The tests run left to right: with no controller or no ad manager the answer is false,
        // and IsCapReached is not called.
        return mc != nullptr && mc->adManager != nullptr && mc->adManager->IsCapReached(offer);
    };

    RewardsFlowScreens& screens = RewardsFlowScreens::Get();
    // This copies the getter, so it must come after menus.localUser is assigned above; a later
    // change to that one does not reach the flows.
    screens.localUser = menus.localUser;
    screens.battlePassManager = []() -> BattlePassManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->battlePassManager.get() : nullptr;
    };
    screens.openChestReveal = [](ChestItem& chest, ChestOpenMethod method,
                                 const std::vector<ResourceCostDescription>* skipCosts, bool destroyMenuOnCallback,
                                 std::function<void()> callback) {
        // The top menu is asked for when the reveal opens, not at installation, so the screen is
        // given whichever menu is on top at that time.
        ChestRevealMenu::Create(chest, MenuBase::topMenu(), method, skipCosts, destroyMenuOnCallback,
                                std::move(callback));
    };
    screens.openBattlePassLevelUp = [](BattlePassManager& manager, bool destroyMenuOnCallback,
                                       std::function<void()> callback) {
        BattlePassLevelUpMenu::Create(manager, destroyMenuOnCallback, std::move(callback));
    };
    screens.tryOpenPlayerLevelUp = [](PlayerLevelItem& level, bool destroyMenuOnCallback,
                                      std::function<void()> callback) {
        LevelUpMenu::TryCreate(level, destroyMenuOnCallback, std::move(callback));
    };

    // The main menu's pending rewards: menus destroyed on the callback, chests opened without
    // a known cause.
    GrantPendingRewardsGameAction::SetFlowStarter([](std::function<void()> done) {
        // `done` moves into the flow, which is the only holder from here on. The starter returns
        // true whatever the flow finds to show.
        BaseRewardsFlow::Start(true, std::move(done), ChestOpenMethod::Unknown);
        return true;
    });
}

}  // namespace brenmoor
