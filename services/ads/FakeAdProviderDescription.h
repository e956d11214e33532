#pragma once
// The simulated network used during development: never active in the shipped client.
#include "data/items/VideoAdDescriptions.h"
#include "services/ads/IAdProvider.h"

namespace brenmoor {

class FakeAdProviderDescription : public AdProviderDescription {
public:
    bool active() const override { return false; }
    std::unique_ptr<IAdProvider> CreateAdProvider(IAdPrivacyManager* adPrivacyManager,
                                                  IAccountManager* accountManager) const override;

    BRENMOOR_REFLECT(FakeAdProviderDescription, AdProviderDescription)
};
BRENMOOR_REGISTER(FakeAdProviderDescription)

}  // namespace brenmoor
