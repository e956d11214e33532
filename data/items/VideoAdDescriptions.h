#pragma once
// What the configuration says about video ads: the ad kinds as analytics names them, the ad
// networks that may serve an ad (a provider description each, grouped in order of
// preference), and the common face of every description of a rewarded or interstitial ad.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/app/RuntimePlatform.h"
#include "data/descriptions/Description.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

class IAdPrivacyManager;
class IAccountManager;
class IAdProvider;

enum class AdTypeCategory : int32_t { Interstitial = 0, Rewarded = 1 };
BRENMOOR_ENUM(AdTypeCategory, Interstitial, Rewarded)

// The analytics type of a video-ad description.
enum class AdType : int32_t {
    tokenMultiply = 0,
    rewarded = 1,
    interstitial = 2,
    freegems = 3,
    freecoins = 4,
    upgradeChest = 5,
    rerollChest = 6,
    skipQuest = 7,
};
BRENMOOR_ENUM(AdType, tokenMultiply, rewarded, interstitial, freegems, freecoins, upgradeChest, rerollChest, skipQuest)

// One configured ad network: whether it is switched on, the platforms it runs on, and how
// to make its provider. The concrete networks live with the ad services.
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

// The networks that may serve an ad, in order of preference.
class AdProviderGroupDescription : public Description {
public:
    std::vector<const AdProviderDescription*> adProviders;
    BRENMOOR_REFLECT(AdProviderGroupDescription, Description, adProviders)
};
BRENMOOR_REGISTER(AdProviderGroupDescription)

// (The accessors carry a prefix: the descriptions that implement this keep fields of the
// plain names, which the configuration reads.)
class IVideoAdDescription {
public:
    virtual ~IVideoAdDescription() = default;
    virtual int32_t videoAdId() const = 0;
    // None when the description names no group: no network serves the ad.
    virtual const AdProviderGroupDescription* videoAdProviderGroup() const = 0;
    virtual AdType videoAdAnalyticsType() const = 0;
    // The USD price tier (cents) whose local price is the spend cap that removes the ad.
    virtual int32_t videoAdRemoveAdsMinUsdPriceTier() const = 0;
};

}  // namespace brenmoor
