#pragma once
// Placeholder of the rate-app manager: it takes what the main controller hands it; its own behaviour comes with its subsystem.
#include "core/app/MainController.h"

namespace brenmoor {

class RateAppManager {
public:
    explicit RateAppManager(MainController& mainController) : mainController_(&mainController) {
    }
    RateAppManager(const RateAppManager&) = delete;
    RateAppManager& operator=(const RateAppManager&) = delete;

    void Destroy() {}

private:
    MainController* mainController_;
};

}  // namespace brenmoor
