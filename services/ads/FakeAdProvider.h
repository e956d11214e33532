#pragma once
// The simulated network: after a few seconds it shows the simulated ad template (or, now and
// then, fails), so that the ad flows can be played without any ad network.
#include <memory>

#include "engine/Routine.h"
#include "services/ads/FakeAdProviderDescription.h"
#include "services/ads/IAdProvider.h"

namespace brenmoor {

class FakeAdProvider final : public AdProvider<FakeAdProviderDescription> {
public:
    static constexpr const char* FAKE_AD_PREFAB = "Prefabs/FakeAd";

    FakeAdProvider(const FakeAdProviderDescription* description, IAdPrivacyManager* adPrivacyManager,
                   IAccountManager* accountManager);
    ~FakeAdProvider() override;

    void TryShowRewardedAd(AdViewCallback viewCallback, AdErrorCallback errorCallback) override;
    void TryShowInterstitialAd(AdViewCallback viewCallback, AdErrorCallback errorCallback) override;
    // Ends the show at once as not completed.
    void TryCancelRewardedAd() override;
    void SetUserId(const std::string&) override {}
    void Destroy() override;

    bool isShowing() const { return routine_.IsRunning() || show_ != nullptr; }

private:
    struct Show;
    void Start(bool skippable, AdViewCallback viewCallback, AdErrorCallback errorCallback);
    static engine::Routine ShowAd(std::shared_ptr<Show> show);

    engine::RoutineHandle routine_;
    std::shared_ptr<Show> show_;
};

}  // namespace brenmoor
