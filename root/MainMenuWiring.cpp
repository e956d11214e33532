/*
 * Fills the MainMenuServices table, through which the main menu reaches the managers without
 * holding the main controller. The hooks look up the controller or the launcher when they are
 * called and test for null, so the table can be installed before the managers exist. Hooks that
 * return a value are written out in full, as OnController builds only void ones. Freeing memory
 * and quitting go to the AppLauncher instead of the controller.
 */
#include "root/MainMenuWiring.h"

#include "core/app/DeeplinkManager.h"
#include "core/app/ForcedUpdateManager.h"
#include "core/app/GameActionQueue.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "match/GameManager.h"
#include "menus/main/MainMenuServices.h"
#include "meta/BattlePassManager.h"
#include "meta/ChestManager.h"
#include "meta/GrantPendingRewardsGameAction.h"
#include "meta/PopupManager.h"
#include "meta/PromoGiftManager.h"
#include "meta/PurchaseManager.h"
#include "meta/UnlockGameModeManager.h"
#include "meta/VipManager.h"
#include "offline/tutorial/TutorialManager.h"
#include "root/AppLauncher.h"
#include "root/MainController.h"
#include "services/news/NewsManager.h"
#include "services/notifications/NotificationManager.h"
#include "social/GiftManager.h"

namespace brenmoor {

namespace {

// Every hook finds the main controller of the moment: a restart replaces it.
template <typename F>
std::function<void()> OnController(F call) {
    // The callable is copied into the returned function, so it must not refer to anything that
    // ends with the install. Without a controller the hook does nothing.
    return [call] {
        if (MainController* mc = MainController::instance) call(*mc);
    };
}

}  // namespace

// The parameter stays unnamed: the hooks read MainController::instance and are not bound to the
// controller passed in.
void InstallMainMenuServices(MainController&) {
    MainMenuServices& services = MainMenuServices::Get();
    // Resetting first leaves no hook from an earlier install in place.
    services = {};
    services.freeResources = OnController([](MainController& mc) { mc.FreeResources(); });
    services.refundUncommittedCosts = OnController([](MainController& mc) {
        if (mc.localUser) mc.localUser->TryRefundAllUncommittedCosts();
    });
    services.handleForcedUpdate = OnController([](MainController& mc) {
        if (mc.forcedUpdateManager) mc.forcedUpdateManager->TryHandleUpdateIfAvailable();
    });
    services.grantPendingChestRewards = OnController([](MainController& mc) {
        if (mc.chestManager) mc.chestManager->TryGrantPendingChestRewardItems();
    });
    services.resetSelectedPowerUp = OnController([](MainController& mc) {
        if (mc.gameManager) mc.gameManager->ResetSelectedPowerUpDescription();
    });
    services.triggerMainMenuTutorial = OnController([](MainController& mc) {
        if (mc.tutorialManager) mc.tutorialManager->TryTriggerTutorial(MenuName::MainMenu, false);
    });
    services.processNextPurchase = OnController([](MainController& mc) {
        if (mc.purchaseManager) mc.purchaseManager->ProcessNextPurchaseInQueue();
    });
    services.resumeGifts = OnController([](MainController& mc) {
        if (mc.giftManager) mc.giftManager->Resume();
    });
    services.resumeVip = OnController([](MainController& mc) {
        if (mc.vipManager) mc.vipManager->Resume();
    });
    services.enqueuePendingRewards = OnController([](MainController& mc) {
        if (!mc.gameActionQueue) return;
        // Only the queue is required. The battle pass is null without its manager, and both it and
        // the user are handed over even when null.
        BattlePassItem* pass = mc.battlePassManager ? mc.battlePassManager->battlePass() : nullptr;
        GrantPendingRewardsGameAction::TryEnqueue(*mc.gameActionQueue, mc.localUser.get(), pass);
    });
    services.queuePopup = OnController([](MainController& mc) {
        if (mc.popupManager) mc.popupManager->TryQueuePopup();
    });
    services.enqueueModeUnlocks = OnController([](MainController& mc) {
        if (mc.unlockGameModeManager) mc.unlockGameModeManager->TryEnqueueShowUnlockMenuGameActions();
    });
    services.enqueuePromoGifts = OnController([](MainController& mc) {
        if (mc.promoGiftManager) mc.promoGiftManager->TryEnqueuePromoGifts();
    });
    services.showNews = OnController([](MainController& mc) {
        if (mc.newsManager) mc.newsManager->TryShowNews();
    });
    services.handleDeeplink = OnController([](MainController& mc) {
        if (mc.deeplinkManager) mc.deeplinkManager->TryHandleDeeplink();
    });
    services.handleLaunchNotification = OnController([](MainController& mc) {
        if (mc.notificationManager) mc.notificationManager->TryHandleLaunchNotification();
    });
    // Depends on the launcher alone, so it works while no main controller exists.
    services.freeMemory = [] {
        if (AppLauncher* launcher = AppLauncher::instance()) launcher->TryFreeMemory();
    };

    // True says only that a controller exists; its managers may still be unset.
    services.mainControllerExists = [] { return MainController::instance != nullptr; };
    services.suspendGifts = OnController([](MainController& mc) {
        if (mc.giftManager) mc.giftManager->Suspend();
    });
    services.suspendVip = OnController([](MainController& mc) {
        if (mc.vipManager) mc.vipManager->Suspend();
    });

    // Lends the user without passing ownership, so a caller should ask again after a restart
    // instead of keeping the pointer.
    services.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    // Null without a controller or before its context is set.
    services.requirementContext = []() -> const IRequirementContext* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->requirementContext.get() : nullptr;
    };
    services.quitApplication = [] {
        if (AppLauncher* launcher = AppLauncher::instance()) launcher->Quit();
    };
}

// Afterwards no hook from the install remains, so the menu can no longer reach the controller
// through this table.
void UninstallMainMenuServices() {
    MainMenuServices::Get() = {};
}

}  // namespace brenmoor
