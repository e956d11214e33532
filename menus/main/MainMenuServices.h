#pragma once
// What the main menu asks of the application around it: one hook per check it runs each time
// it becomes active, and the few things it starts. The composition root fills it from the
// main controller's managers; tests set what they watch. An unset hook is skipped.
#include <functional>

namespace brenmoor {

class BrenmoorLocalUser;
class GameManager;
class IRequirementContext;

struct MainMenuServices {
    // ---- the activation checks, in the order the menu runs them
    std::function<void()> freeResources;
    std::function<void()> refundUncommittedCosts;
    std::function<void()> handleForcedUpdate;
    std::function<void()> grantPendingChestRewards;
    std::function<void()> resetSelectedPowerUp;
    std::function<void()> triggerMainMenuTutorial;
    std::function<void()> processNextPurchase;
    std::function<void()> resumeGifts;
    std::function<void()> resumeVip;
    std::function<void()> enqueuePendingRewards;
    std::function<void()> queuePopup;
    std::function<void()> enqueueModeUnlocks;
    std::function<void()> enqueuePromoGifts;
    std::function<void()> showNews;
    std::function<void()> handleDeeplink;
    std::function<void()> handleLaunchNotification;
    std::function<void()> freeMemory;

    // ---- when the menu becomes inactive; skipped once the main controller is gone
    std::function<bool()> mainControllerExists;
    std::function<void()> suspendGifts;
    std::function<void()> suspendVip;

    // ---- what the buttons and the back key reach
    std::function<BrenmoorLocalUser*()> localUser;
    // A context of the local user, for the locked tiles.
    std::function<const IRequirementContext*()> requirementContext;
    std::function<void()> quitApplication;

    static MainMenuServices& Get() {
        static MainMenuServices services;
        return services;
    }
};

}  // namespace brenmoor
