/*
 * Builds the simulated provider and hands it this description as a plain pointer, so the
 * description must outlive the provider it creates.
 */
#include "services/ads/FakeAdProviderDescription.h"

#include "services/ads/FakeAdProvider.h"

namespace brenmoor {

std::unique_ptr<IAdProvider> FakeAdProviderDescription::CreateAdProvider(IAdPrivacyManager* adPrivacyManager,
                                                                         IAccountManager* accountManager) const {
    return std::make_unique<FakeAdProvider>(this, adPrivacyManager, accountManager);
}

}  // namespace brenmoor
