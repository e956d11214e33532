#pragma once
// Switches that turn whole features off from the configuration.
#include <vector>

#include "data/descriptions/Description.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class FeatureName : int { Tapjoy = 1 };
BRENMOOR_ENUM(FeatureName, Tapjoy)

class FeatureFlagsDescription : public Description {
public:
    std::vector<FeatureName> disabledFeatures;

    bool FeatureIsDisabled(FeatureName feature) const;

    BRENMOOR_REFLECT(FeatureFlagsDescription, Description, disabledFeatures)
};
BRENMOOR_REGISTER(FeatureFlagsDescription)

}  // namespace brenmoor
