/*
 * Linearly searches the configured list, so an empty list disables nothing and duplicates are
 * harmless.
 */
#include "data/descriptions/FeatureFlagsDescription.h"

#include <algorithm>

namespace brenmoor {

bool FeatureFlagsDescription::FeatureIsDisabled(FeatureName feature) const {
    return std::find(disabledFeatures.begin(), disabledFeatures.end(), feature) != disabledFeatures.end();
}

}  // namespace brenmoor
