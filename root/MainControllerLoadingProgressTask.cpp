/*
 * Turns user loading into a loading-bar task that completes once, through a subscription that ends
 * at its first event.
 */
#include "root/MainControllerLoadingProgressTask.h"

#include "root/MainController.h"
#include "social/UserManager.h"

namespace brenmoor {

MainControllerLoadingProgressTask::MainControllerLoadingProgressTask(MainController* mainController, float total,
                                                                     float rate)
    : LoadingProgressTask(total, rate), mainController_(mainController) {
    // A null controller is accepted: nothing is subscribed, the progress stays at zero and no
    // event completes the task.
    if (mainController_) {
        userReady_ = mainController_->UserReadyEvent.Subscribe([this](BrenmoorLocalUser*) {
            userReady_.Unsubscribe();
            OnCompleted();
        });
    }
}

float MainControllerLoadingProgressTask::GetProgress() {
    if (mainController_ == nullptr || !mainController_->userManager) return 0.0f;
    return mainController_->userManager->GetProgress();
}

}  // namespace brenmoor
