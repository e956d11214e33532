#pragma once
// The attribution hooks with their real collaborators: one null attribution component for the
// run, fed by the purchase, consent, ad, tutorial, battle-pass, achievement, chest and currency
// events once the main controller has initialised, and by the local user's level, task board
// and game-mode unlocks on each user ready; every menu button that opens a menu counts as
// entering the shop; the component's per-frame work follows the launcher's ready and restart.
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"

namespace brenmoor {

class AttributionBehaviour;
class BrenmoorLocalUser;
class MainController;

class FeatureAnalyticsWiring {
public:
    explicit FeatureAnalyticsWiring(MainController& mainController);
    ~FeatureAnalyticsWiring();
    FeatureAnalyticsWiring(const FeatureAnalyticsWiring&) = delete;
    FeatureAnalyticsWiring& operator=(const FeatureAnalyticsWiring&) = delete;

    // None once its scene object is gone.
    AttributionBehaviour* attribution() const;
    // Drops every subscription and the component.
    void Destroy();

private:
    void OnUserReady(BrenmoorLocalUser* user);
    void OnInitialization();

    MainController& mc_;
    engine::WeakRef<AttributionBehaviour> attribution_;
    engine::Subscription userReady_;
    engine::Subscription initialization_;
    engine::Subscription launcherReady_;
    engine::Subscription launcherRestart_;
    std::vector<engine::Subscription> userSubscriptions_;
    std::vector<engine::Subscription> managerSubscriptions_;
};

}  // namespace brenmoor
