#pragma once
// The simulated network used during development: never active in the shipped client.
#include "services/ads/AdProviderDescription.h"

namespace brenmoor {

class FakeAdProviderDescription : public AdProviderDescription {
public:
    bool active() const override { return false; }
    // The simulated ad view is not part of this client yet, and an inactive provider is never made.
    std::unique_ptr<IAdProvider> CreateAdProvider(IAdPrivacyManager*, IAccountManager*) const override {
        return nullptr;
    }

    BRENMOOR_REFLECT(FakeAdProviderDescription, AdProviderDescription)
};
BRENMOOR_REGISTER(FakeAdProviderDescription)

}  // namespace brenmoor
