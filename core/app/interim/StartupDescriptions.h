#pragma once
// Stand-in for the few descriptions the start-up reads, until the description database
// answers them. Their values are the descriptions' defaults.
#include <vector>

namespace brenmoor {

enum class Feature : int { None = 0, Tapjoy = 1 };

struct AdProviderDescription {
    bool active = true;
    // Whether this platform has an implementation of the provider.
    bool supported = false;
};

struct StartupDescriptions {
    // Features the feature-flags description lists as disabled.
    std::vector<Feature> disabledFeatures;
    // The friends description's pollFriendSocialsTime, in seconds.
    float pollFriendSocialsTime = 300.0f;
    std::vector<AdProviderDescription> adProviders;

    bool IsDisabled(Feature feature) const {
        for (Feature f : disabledFeatures)
            if (f == feature) return true;
        return false;
    }

    // The process-wide set; tests replace it.
    static StartupDescriptions& Current() {
        static StartupDescriptions current;
        return current;
    }
};

}  // namespace brenmoor
