#include "services/ads/AppLovinAdProviderDescription.h"

#include "services/ads/IAdProvider.h"

namespace brenmoor {

namespace {

// Stands in for the mediation provider until the ad network adapter is built: it is made
// for the description and reports ready like a provider whose network started.
class AppLovinAdProvider final : public IAdProvider {
public:
    explicit AppLovinAdProvider(const AppLovinAdProviderDescription* description) : description_(description) {}
    const AdProviderDescription* description() const override { return description_; }

private:
    const AppLovinAdProviderDescription* description_;
};

}  // namespace

std::unique_ptr<IAdProvider> AppLovinAdProviderDescription::CreateAdProvider(IAdPrivacyManager*,
                                                                             IAccountManager*) const {
    return std::make_unique<AppLovinAdProvider>(this);
}

}  // namespace brenmoor
