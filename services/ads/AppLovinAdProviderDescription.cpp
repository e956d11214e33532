/*
 * Creates the provider from its description; the provider reads it through a plain pointer during
 * start-up, so the description must outlive it.
 */
#include "services/ads/AppLovinAdProviderDescription.h"

#include "services/ads/AppLovinAdProvider.h"

namespace brenmoor {

std::unique_ptr<IAdProvider> AppLovinAdProviderDescription::CreateAdProvider(IAdPrivacyManager* adPrivacyManager,
                                                                             IAccountManager* accountManager) const {
    return std::make_unique<AppLovinAdProvider>(this, adPrivacyManager, accountManager);
}

}  // namespace brenmoor
