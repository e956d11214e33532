#pragma once
// The loading-bar task of the account and user: its progress is the user manager's, and it
// completes when the main controller raises UserReadyEvent.
#include "core/app/LoadingProgress.h"

namespace brenmoor {

class MainController;

class MainControllerLoadingProgressTask final : public LoadingProgressTask {
public:
    MainControllerLoadingProgressTask(MainController* mainController, float totalProgress, float minProgressRate);
    float GetProgress() override;

private:
    MainController* mainController_;
    engine::Subscription userReady_;
};

}  // namespace brenmoor
