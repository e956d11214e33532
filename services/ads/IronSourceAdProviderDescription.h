#pragma once
// A network that is configured but has no provider in this client.
#include "data/items/VideoAdDescriptions.h"
#include "services/ads/IAdProvider.h"

namespace brenmoor {

class IronSourceAdProviderDescription : public AdProviderDescription {
public:
    std::unique_ptr<IAdProvider> CreateAdProvider(IAdPrivacyManager*, IAccountManager*) const override {
        return nullptr;
    }

    BRENMOOR_REFLECT(IronSourceAdProviderDescription, AdProviderDescription)
};
BRENMOOR_REGISTER(IronSourceAdProviderDescription)

}  // namespace brenmoor
