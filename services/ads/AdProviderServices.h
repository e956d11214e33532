#pragma once
// What the providers take from above their layer, installed by the root: the ad-mediation
// SDK the adapter drives and the way to the account's local user.
#include <functional>

namespace brenmoor {

class IAccountManager;
class IAdMediationSdk;
class LocalUser;

struct AdProviderServices {
    IAdMediationSdk* mediationSdk = nullptr;
    // The local user of an account manager; none until the account has one.
    std::function<LocalUser*(IAccountManager*)> localUserOf;

    static AdProviderServices& Get();
};

}  // namespace brenmoor
