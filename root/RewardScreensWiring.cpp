/*
 * Fills the shared RewardScreenServices with callbacks through which the reward screens reach the
 * running game. Most of them look up the main controller at the moment of the call and check for
 * null, so they follow a replaced controller and fall back to null, false or no action when there
 * is none. The rewarded video takes the longest path: its result goes to the screen together with
 * a function that the screen calls to send the analytics event.
 */
#include "root/RewardScreensWiring.h"

#include <memory>
#include <utility>

#include "backend/services/IValidationService.h"
#include "engine/Engine.h"
#include "root/MainController.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdUtils.h"
#include "ui/rewards/RewardScreenServices.h"
#include "ui/rewards/RewardTemplates.h"

namespace brenmoor {

namespace {

MainController* RewardScreensController() { return MainController::instance; }

}  // namespace

void InstallRewardScreens(MainController& mainController) {
    if (engine::Engine::HasCurrent()) RewardTemplates::Register();

    RewardScreenServices& services = RewardScreenServices::Get();
    services.mainController = []() -> IMainController* { return RewardScreensController(); };
    // Unlike the callbacks around it, this stores the address of the controller passed in, so it
    // has to be installed again when another controller takes over.
    services.loadingScreen = &mainController;
    services.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = RewardScreensController();
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    services.gameDateTime = []() -> IGameDateTime* {
        MainController* mc = RewardScreensController();
        return mc != nullptr ? mc->gameDateTime : nullptr;
    };
    services.isCapReached = [](const IVideoAdDescription& description) {
        MainController* mc = RewardScreensController();
        // Without a controller or ad manager the cap counts as not reached; showRewardedVideo then
        // answers false for the same state.
        return mc != nullptr && mc->adManager != nullptr && mc->adManager->IsCapReached(description);
    };
    services.showRewardedVideo = [](const IVideoAdDescription& description,
                                    RewardScreenServices::RewardedVideoAnswer answer) {
        MainController* mc = RewardScreensController();
        if (mc == nullptr || mc->adManager == nullptr) {
            // The screen still gets an answer when no video can be tried: not completed, and no
            // reporting function to call.
            if (answer) answer(false, nullptr);
            return;
        }
        // Read before the video starts and captured by value, so the callback does not depend on
        // `description` still existing when the video ends.
        const AdType type = description.videoAdAnalyticsType();
        mc->adManager->TryShowRewardedVideoAd(
            description, [type, answer = std::move(answer)](bool completed,
                                                            std::shared_ptr<const IImpressionData> impressionData) {
                if (!answer) return;
                // The event waits until the receiver calls this function with the rewards, which
                // are not known here. Holding the shared pointer keeps the impression data alive
                // until then.
                answer(completed, [type, completed, impressionData](const std::vector<std::shared_ptr<Reward>>* rewards) {
                    AdUtils::SendViewAnalyticsEvent(type, impressionData.get(), completed, rewards);
                });
            });
    };
    services.claimBoostGameRewards = [] {
        MainController* mc = RewardScreensController();
        if (mc != nullptr && mc->validationService != nullptr) mc->validationService->ClaimBoostGameRewards();
    };
}

}  // namespace brenmoor
