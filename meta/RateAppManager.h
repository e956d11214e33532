#pragma once
// Placeholder of the rate-app manager: it takes what the main controller hands it; its own behaviour comes with its
// subsystem.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"

namespace brenmoor {

class RateAppManager {
public:
    explicit RateAppManager(IMainController& mainController) : mainController_(&mainController) {}
    RateAppManager(const RateAppManager&) = delete;
    RateAppManager& operator=(const RateAppManager&) = delete;

    void Destroy() { journal_.Destroyed(); }

private:
    IMainController* mainController_;

    ManagerJournal::Entry journal_{"RateAppManager"};
};

}  // namespace brenmoor
