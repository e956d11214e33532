#pragma once
// The provider over the ad-mediation SDK: it finds the ad unit ids the local user qualifies
// for, starts the SDK, settles the tracking consent and then keeps one object per ad format.
// Each format object tracks its load, waits for a load with a time-out, and turns the SDK's
// notifications into exactly one result per show.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "services/ads/AppLovinAdProviderDescription.h"
#include "services/ads/IAdProvider.h"

namespace brenmoor {

class IAdMediationSdk;
struct AdSdkAdInfo;
struct AdSdkErrorInfo;
struct AdSdkFormatEvents;

class AppLovinImpressionData final : public IImpressionData,
                                     public std::enable_shared_from_this<AppLovinImpressionData> {
public:
    AppLovinImpressionData(AdViewCallback viewCallback, AdErrorCallback errorCallback)
        : viewCallback(std::move(viewCallback)), errorCallback(std::move(errorCallback)) {}

    bool wasRewarded = false;
    std::string adUnitIdentifier;
    std::string networkName;
    std::string networkPlacement;
    std::string creativeIdentifier;
    std::string dspName;
    double revenue = 0.0;
    std::string revenuePrecision;
    std::string currencyCode;
    AdViewCallback viewCallback;
    AdErrorCallback errorCallback;
    bool viewCallbackInvoked = false;
    bool errorCallbackInvoked = false;

    // A later notification without a value keeps the earlier one.
    void CopyFrom(const AdSdkAdInfo& info);
    // The first of the two results wins; the other is dropped.
    void InvokeViewCallback();
    void InvokeErrorCallback(const std::string& error);
    void AddToAnalyticsEvent(AnalyticsEvent&) const override {}
};

class IVideoAd {
public:
    virtual ~IVideoAd() = default;
    engine::Event<const std::string&> LoadStartEvent;
    engine::Event<const std::string&, float> LoadSuccessEvent;
    engine::Event<const std::string&, float, const std::string&> LoadFailedEvent;
    engine::Event<> ClickedEvent;
    virtual void EnsurePreloaded() = 0;
    virtual void Show(AdViewCallback viewCallback, AdErrorCallback errorCallback) = 0;
    virtual void Destroy() = 0;
};

// One ad format over the SDK; the two named formats below differ in their SDK operations,
// their breadcrumbs and the rewarded format's reward notification.
class AppLovinVideoAd : public IVideoAd {
public:
    static constexpr int LOAD_AD_TIMEOUT_MS = 8000;

    ~AppLovinVideoAd() override;
    void EnsurePreloaded() override;
    void Show(AdViewCallback viewCallback, AdErrorCallback errorCallback) override;
    void Destroy() override;

    bool isLoading = false;
    bool isLoaded = false;
    DateTime loadStartTime;
    std::string appLovinAdUnitId;
    std::shared_ptr<AppLovinImpressionData> impressionData;

protected:
    AppLovinVideoAd(IAdMediationSdk& sdk, std::string adUnitId, bool rewardedFormat);
    void Preload();

private:
    void ShowLoadedAd();
    engine::Routine WaitForLoadAndShowAsync();
    bool IsReady() const;
    void Copy(const AdSdkAdInfo& info);
    void Breadcrumb(const char* method, const char* text) const;
    void OnLoaded(const std::string& adUnitId);
    void OnLoadFailed(const std::string& adUnitId, const AdSdkErrorInfo& error);
    void OnDisplayed(const std::string& adUnitId, const AdSdkAdInfo& info);
    void OnClicked(const std::string& adUnitId, const AdSdkAdInfo& info);
    void OnRevenuePaid(const std::string& adUnitId, const AdSdkAdInfo& info);
    void OnReceivedReward(const std::string& adUnitId, const AdSdkAdInfo& info);
    void OnDisplayFailed(const std::string& adUnitId, const AdSdkErrorInfo& error, const AdSdkAdInfo& info);
    void OnHidden(const std::string& adUnitId, const AdSdkAdInfo& info);
    float SecondsSinceLoadStart() const;

    IAdMediationSdk* sdk_;
    bool rewardedFormat_;
    const char* className_;
    std::vector<engine::Subscription> notifications_;
    engine::RoutineHandle waitForLoad_;
};

class AppLovinRewardedVideoAd final : public AppLovinVideoAd {
public:
    AppLovinRewardedVideoAd(IAdMediationSdk& sdk, std::string adUnitId);
    // An ad on screen cannot be cancelled from the game: this only writes its breadcrumb.
    void Cancel();
};

class AppLovinInterstitialAd final : public AppLovinVideoAd {
public:
    AppLovinInterstitialAd(IAdMediationSdk& sdk, std::string adUnitId);
};

class AppLovinAdProvider final : public AdProvider<AppLovinAdProviderDescription> {
public:
    AppLovinAdProvider(const AppLovinAdProviderDescription* description, IAdPrivacyManager* adPrivacyManager,
                       IAccountManager* accountManager);
    ~AppLovinAdProvider() override;

    void SetUserId(const std::string& userId) override;
    void Preload() override;
    void TryShowRewardedAd(AdViewCallback viewCallback, AdErrorCallback errorCallback) override;
    void TryShowInterstitialAd(AdViewCallback viewCallback, AdErrorCallback errorCallback) override;
    void TryCancelRewardedAd() override;
    void GetInfo() override;
    void Destroy() override;

    const std::map<AdType, std::unique_ptr<IVideoAd>>& videoAds() const { return videoAds_; }

private:
    engine::Routine Initialize();
    // The first definition whose requirements the local user satisfies; none when none does.
    engine::Routine GetAppLovinAdUnitIdFromDefinitionsAsync(const std::vector<AppLovinAdUnitDefinition>& definitions,
                                                           std::optional<std::string>* adUnitId);
    engine::Routine InitializeSdkAsync(const std::optional<std::string>& rewardedId,
                                       const std::optional<std::string>& interstitialId);
    engine::Routine SetTrackingConsentAsync();
    void CreateVideoAds(const std::optional<std::string>& rewardedId,
                        const std::optional<std::string>& interstitialId);
    IVideoAd* FindVideoAd(AdType adType) const;
    void TryShowAd(AdType adType, AdViewCallback viewCallback, AdErrorCallback errorCallback);

    IAdMediationSdk* sdk_;
    std::map<AdType, std::unique_ptr<IVideoAd>> videoAds_;
    std::vector<engine::Subscription> clicked_;
    engine::RoutineHandle initialization_;
};

}  // namespace brenmoor
