#pragma once
// A configured ad network: whether it is switched on, the platforms it runs on, and how to
// make its provider. The concrete networks are the subclasses.
#include <memory>
#include <vector>

#include "core/app/RuntimePlatform.h"
#include "data/descriptions/Description.h"
#include "services/ads/IAdProvider.h"

namespace brenmoor {

class IAdPrivacyManager;
class IAccountManager;

class AdProviderDescription : public Description {
public:
    bool _active = false;
    std::vector<RuntimePlatform> platforms;

    virtual bool active() const { return _active; }
    // None when the network has no provider in this client; the ad manager then skips it.
    virtual std::unique_ptr<IAdProvider> CreateAdProvider(IAdPrivacyManager* adPrivacyManager,
                                                          IAccountManager* accountManager) const = 0;
    bool Supports(RuntimePlatform platform) const;

    BRENMOOR_REFLECT(AdProviderDescription, Description, _active, platforms)
};
BRENMOOR_REGISTER(AdProviderDescription)

}  // namespace brenmoor
