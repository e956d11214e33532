/*
 * Describes what the provider needs to start: the SDK key and, for each format, a list of ad units
 * with the requirements a user must meet. The provider tests those requirements against the local
 * user and passes the chosen ids to the SDK.
 */
#pragma once
// The ad-mediation network: its account key and the ad units it serves, per ad format.
#include <string>
#include <vector>

#include "data/items/RequirementGroup.h"
#include "data/items/VideoAdDescriptions.h"

namespace brenmoor {

struct AppLovinAdUnitDefinition {
    std::string androidAppLovinAdUnitId;
    std::string iOSAppLovinAdUnitId;
    RequirementGroup requirements;

    // This client is the Android build.
    const std::string& appLovinAdUnitId() const { return androidAppLovinAdUnitId; }

    BRENMOOR_STRUCT(AppLovinAdUnitDefinition, androidAppLovinAdUnitId, iOSAppLovinAdUnitId, requirements)
};

class AppLovinAdProviderDescription : public AdProviderDescription {
public:
    std::string sdkKey;
    // Order matters: the first entry whose requirements hold is used, so an entry without
    // restrictions hides those after it.
    std::vector<AppLovinAdUnitDefinition> rewardedVideoAdUnitDefinitions;
    std::vector<AppLovinAdUnitDefinition> interstitialVideoAdUnitDefinitions;

    std::unique_ptr<IAdProvider> CreateAdProvider(IAdPrivacyManager* adPrivacyManager,
                                                  IAccountManager* accountManager) const override;

    BRENMOOR_REFLECT(AppLovinAdProviderDescription, AdProviderDescription, sdkKey, rewardedVideoAdUnitDefinitions,
                     interstitialVideoAdUnitDefinitions)
};
BRENMOOR_REGISTER(AppLovinAdProviderDescription)

}  // namespace brenmoor
