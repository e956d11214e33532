/*
 * Runs rewarded and interstitial ads through the mediation SDK, from start-up to the answer each
 * caller gets. The provider's start-up routine picks the ad unit ids, starts the SDK, settles
 * consent and only then creates the ad objects, so a show requested earlier finds no ad and gets
 * an error. A show makes a fresh impression record holding both callbacks; the SDK's notifications
 * then fill that record and finally answer it. The flags isLoading and isLoaded link preloading,
 * showing and notifications. Destroy must drop the subscriptions before an ad object goes, because
 * their handlers hold a bare this.
 */
#include "services/ads/AppLovinAdProvider.h"

#include <stdexcept>

#include "core/app/CoroutineManager.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "engine/Time.h"
#include "services/ads/AdPrivacyManager.h"
#include "services/ads/AdProviderServices.h"
#include "services/adsdk/AdMediationSdk.h"

namespace brenmoor {

AdProviderServices& AdProviderServices::Get() {
    // Built on the first call and shared by all callers for the rest of the process.
    static AdProviderServices services;
    return services;
}

// ---------------------------------------------------------------- impression data

void AppLovinImpressionData::CopyFrom(const AdSdkAdInfo& info) {
    // An empty string counts as "not told": if the displayed notification names a network and the
    // hidden one leaves it empty, the earlier name stays.
    auto keep = [](std::string& field, const std::string& value) {
        if (!value.empty()) field = value;
    };
    keep(adUnitIdentifier, info.adUnitIdentifier);
    keep(networkName, info.networkName);
    keep(networkPlacement, info.networkPlacement);
    keep(creativeIdentifier, info.creativeIdentifier);
    keep(dspName, info.dspName);
    // Zero or a negative amount counts as no value: 0.02 followed by 0.0 leaves 0.02.
    if (info.revenue > 0.0) revenue = info.revenue;
    keep(revenuePrecision, info.revenuePrecision);
    // Set on each copy, with or without revenue, so it stays empty only on a record that no
    // notification has reached.
    currencyCode = "USD";
}

void AppLovinImpressionData::InvokeViewCallback() {
    if (viewCallbackInvoked || errorCallbackInvoked) return;
    // Set before the callback runs, so that a notification arriving from inside it finds the
    // record already answered.
    viewCallbackInvoked = true;
    // The callback may start the next show, which replaces this record.
    std::shared_ptr<const IImpressionData> self = shared_from_this();
    // This path always reports a completed view; a view that does not count goes through
    // InvokeErrorCallback instead.
    if (AdViewCallback callback = viewCallback) callback(true, self);
}

void AppLovinImpressionData::InvokeErrorCallback(const std::string& error) {
    if (viewCallbackInvoked || errorCallbackInvoked) return;
    errorCallbackInvoked = true;
    // The callback may call Show, which replaces the ad's impressionData; this reference keeps the
    // record and its strings alive until the call returns. It needs the record to be owned by a
    // shared_ptr, as Show creates it.
    std::shared_ptr<AppLovinImpressionData> keep = shared_from_this();
    if (AdErrorCallback callback = errorCallback) callback(error);
}

// ---------------------------------------------------------------- one ad format

AppLovinVideoAd::AppLovinVideoAd(IAdMediationSdk& sdk, std::string adUnitId, bool rewardedFormat)
    : loadStartTime(DateTime::UtcNow()),
      appLovinAdUnitId(std::move(adUnitId)),
      sdk_(&sdk),
      rewardedFormat_(rewardedFormat),
      className_(rewardedFormat ? "AppLovinRewardedVideoAd" : "AppLovinInterstitialAd") {
    Breadcrumb("Constructor", "Method entry");
    // The SDK has one set of events per format, not per ad unit, which is why each handler
    // compares the unit id first.
    AdSdkFormatEvents& format = rewardedFormat ? sdk.rewarded : sdk.interstitial;
    notifications_.push_back(
        format.LoadedEvent.Subscribe([this](const std::string& id, const AdSdkAdInfo&) { OnLoaded(id); }));
    notifications_.push_back(format.LoadFailedEvent.Subscribe(
        [this](const std::string& id, const AdSdkErrorInfo& error) { OnLoadFailed(id, error); }));
    notifications_.push_back(format.DisplayedEvent.Subscribe(
        [this](const std::string& id, const AdSdkAdInfo& info) { OnDisplayed(id, info); }));
    notifications_.push_back(
        format.ClickedEvent.Subscribe([this](const std::string& id, const AdSdkAdInfo& info) { OnClicked(id, info); }));
    notifications_.push_back(format.DisplayFailedEvent.Subscribe(
        [this](const std::string& id, const AdSdkErrorInfo& error, const AdSdkAdInfo& info) {
            OnDisplayFailed(id, error, info);
        }));
    notifications_.push_back(
        format.HiddenEvent.Subscribe([this](const std::string& id, const AdSdkAdInfo& info) { OnHidden(id, info); }));
    // Only the rewarded format listens for these two. An interstitial fills its record from the
    // displayed, clicked, display-failed and hidden notifications alone.
    if (rewardedFormat) {
        notifications_.push_back(format.RevenuePaidEvent.Subscribe(
            [this](const std::string& id, const AdSdkAdInfo& info) { OnRevenuePaid(id, info); }));
        notifications_.push_back(format.ReceivedRewardEvent.Subscribe(
            [this](const std::string& id, const AdSdkAdInfo& info) { OnReceivedReward(id, info); }));
    }
}

// Inside a destructor the call resolves to this class's own Destroy. It runs a second time when
// the provider has already destroyed the ad before clearing its map.
AppLovinVideoAd::~AppLovinVideoAd() { Destroy(); }

void AppLovinVideoAd::Breadcrumb(const char* method, const char* text) const {
    // Gives lines such as "[AppLovinRewardedVideoAd.Preload] Preloading rewarded ad".
    CrashlyticsLogger::Log(std::string("[") + className_ + "." + method + "] " + text);
}

bool AppLovinVideoAd::IsReady() const {
    return rewardedFormat_ ? sdk_->IsRewardedAdReady(appLovinAdUnitId) : sdk_->IsInterstitialReady(appLovinAdUnitId);
}

float AppLovinVideoAd::SecondsSinceLoadStart() const {
    // Counts from the latest Preload, or from construction if none has run yet.
    return static_cast<float>((DateTime::UtcNow() - loadStartTime).TotalSeconds());
}

// Starts a load only when none is running and no ad is held. While an ad is on screen isLoaded is
// still true, since the next Preload comes with the hidden or display-failed notification, so a
// call in between starts nothing.
void AppLovinVideoAd::EnsurePreloaded() {
    if (isLoading) return;
    if (IsReady()) {
        isLoaded = true;
        return;
    }
    if (!isLoaded) Preload();
}

void AppLovinVideoAd::Preload() {
    // The state is set before the event and the SDK call, so that a load result delivered during
    // the call is not overwritten afterwards.
    isLoading = true;
    isLoaded = false;
    loadStartTime = DateTime::UtcNow();
    LoadStartEvent.Invoke(appLovinAdUnitId);
    Breadcrumb("Preload", rewardedFormat_ ? "Preloading rewarded ad" : "Preloading interstitial ad");
    if (rewardedFormat_) sdk_->LoadRewardedAd(appLovinAdUnitId);
    else
        sdk_->LoadInterstitial(appLovinAdUnitId);
}

void AppLovinVideoAd::OnLoaded(const std::string& adUnitId) {
    if (adUnitId != appLovinAdUnitId) return;
    Breadcrumb(rewardedFormat_ ? "OnRewardedAdLoadedEvent" : "OnInterstitialLoadedEvent",
               rewardedFormat_ ? "Rewarded ad preloaded" : "Interstitial ad preloaded");
    // Both flags change before the event, so its listeners already see the ad as loaded.
    isLoading = false;
    isLoaded = true;
    LoadSuccessEvent.Invoke(appLovinAdUnitId, SecondsSinceLoadStart());
}

void AppLovinVideoAd::OnLoadFailed(const std::string& adUnitId, const AdSdkErrorInfo& error) {
    if (adUnitId != appLovinAdUnitId) return;
    Breadcrumb(rewardedFormat_ ? "OnRewardedAdLoadFailedEvent" : "OnInterstitialLoadFailedEvent",
               rewardedFormat_ ? "Rewarded ad preload failed" : "Interstitial ad preload failed");
    // Nothing retries here: the next attempt comes from EnsurePreloaded or from a Show that finds
    // no loaded ad.
    isLoading = false;
    isLoaded = false;
    LoadFailedEvent.Invoke(appLovinAdUnitId, SecondsSinceLoadStart(), error.ToString());
}

void AppLovinVideoAd::Copy(const AdSdkAdInfo& info) {
    // There is no record before the first Show, and notifications up to then are dropped.
    if (impressionData) impressionData->CopyFrom(info);
}

void AppLovinVideoAd::OnDisplayed(const std::string& adUnitId, const AdSdkAdInfo& info) {
    if (adUnitId != appLovinAdUnitId) return;
    Breadcrumb(rewardedFormat_ ? "OnRewardedAdDisplayedEvent" : "OnInterstitialDisplayedEvent",
               rewardedFormat_ ? "Rewarded ad displayed" : "Interstitial ad displayed");
    Copy(info);
}

void AppLovinVideoAd::OnRevenuePaid(const std::string& adUnitId, const AdSdkAdInfo& info) {
    if (adUnitId == appLovinAdUnitId) Copy(info);
}

void AppLovinVideoAd::OnReceivedReward(const std::string& adUnitId, const AdSdkAdInfo& info) {
    if (adUnitId != appLovinAdUnitId) return;
    Copy(info);
    // Only noted here. The caller is answered in OnHidden, after the ad has closed, so game code
    // does not resume behind the ad.
    if (impressionData) impressionData->wasRewarded = true;
}

void AppLovinVideoAd::OnClicked(const std::string& adUnitId, const AdSdkAdInfo& info) {
    if (adUnitId != appLovinAdUnitId) return;
    Breadcrumb(rewardedFormat_ ? "OnRewardedAdClickedEvent" : "OnInterstitialClickedEvent", "Ad clicked");
    Copy(info);
    // A click does not answer the show; the provider passes it on as its own clicked event.
    ClickedEvent.Invoke();
}

void AppLovinVideoAd::OnDisplayFailed(const std::string& adUnitId, const AdSdkErrorInfo& error,
                                      const AdSdkAdInfo& info) {
    if (adUnitId != appLovinAdUnitId) return;
    Breadcrumb(rewardedFormat_ ? "OnRewardedAdFailedToDisplayEvent" : "OnInterstitialAdFailedToDisplayEvent",
               rewardedFormat_ ? "Rewarded ad failed to display" : "Interstitial ad failed to display");
    Copy(info);
    // The local pointer holds on to this show's record even if its callback starts another show.
    if (std::shared_ptr<AppLovinImpressionData> data = impressionData)
        data->InvokeErrorCallback("Failed to display ad: " + error.ToString());
    Preload();
}

void AppLovinVideoAd::OnHidden(const std::string& adUnitId, const AdSdkAdInfo& info) {
    if (adUnitId != appLovinAdUnitId) return;
    Breadcrumb(rewardedFormat_ ? "OnRewardedAdHiddenEvent" : "OnInterstitialHiddenEvent",
               rewardedFormat_ ? "Rewarded ad hidden" : "Interstitial ad hidden");
    Copy(info);
    // For example, a rewarded ad closed early has wasRewarded false and ends in the error
    // callback, while an interstitial closed at the same moment ends in the view callback.
    if (std::shared_ptr<AppLovinImpressionData> data = impressionData) {
        // A closed interstitial is a completed view; a rewarded ad counts only with its reward.
        if (!rewardedFormat_ || data->wasRewarded) data->InvokeViewCallback();
        else
            data->InvokeErrorCallback("No reward given (likely skipped ad)");
    }
    // The shown ad is used up; loading the next one now lets a later Show start without waiting.
    Preload();
}

void AppLovinVideoAd::Show(AdViewCallback viewCallback, AdErrorCallback errorCallback) {
    // A wait for an earlier show is over: its record is replaced and would never answer.
    CoroutineManager::StopCoroutineAndSetToNull(waitForLoad_);
    // The record must exist before the SDK is asked to show, since the notifications write into
    // it.
    impressionData = std::make_shared<AppLovinImpressionData>(std::move(viewCallback), std::move(errorCallback));
    // With an ad already loaded this runs at once, so an error callback can arrive before Show
    // returns.
    if (isLoaded) ShowLoadedAd();
    else
        waitForLoad_ = CoroutineManager::StartCoroutine(WaitForLoadAndShowAsync());
}

void AppLovinVideoAd::ShowLoadedAd() {
    // isLoaded only remembers the last load notification, so the SDK is asked again just before
    // showing.
    if (isLoaded && IsReady()) {
        Breadcrumb(rewardedFormat_ ? "ShowLoadedRewardedAd" : "ShowLoadedInterstitialAd",
                   rewardedFormat_ ? "Showing rewarded ad" : "Showing interstitial ad");
        if (rewardedFormat_) sdk_->ShowRewardedAd(appLovinAdUnitId);
        else
            sdk_->ShowInterstitial(appLovinAdUnitId);
        return;
    }
    // "Ad not ready" means the flag was set but the SDK disagreed; "Ad not loaded" is what a show
    // gets when its awaited load failed.
    if (std::shared_ptr<AppLovinImpressionData> data = impressionData)
        data->InvokeErrorCallback(isLoaded ? "Ad not ready" : "Ad not loaded");
}

engine::Routine AppLovinVideoAd::WaitForLoadAndShowAsync() {
    // Lives in the coroutine's frame and is captured by reference, so both subscriptions must end
    // no later than this routine.
    bool loadEnded = false;
    engine::Subscription success =
        LoadSuccessEvent.Subscribe([&loadEnded](const std::string&, float) { loadEnded = true; });
    engine::Subscription failure = LoadFailedEvent.Subscribe(
        [&loadEnded](const std::string&, float, const std::string&) { loadEnded = true; });
    // Joins a load already under way instead of starting a second one. Both subscriptions come
    // first, or a result raised inside Preload would be missed and the wait would run to its
    // time-out.
    if (!isLoading) Preload();
    // Real time, so a paused or slowed game clock does not stretch the wait: 8000 ms is 8.0 s, and
    // a wait begun at 100.0 gives up at the first check at or after 108.0.
    const double deadline =
        engine::Time::realtimeSinceStartupAsDouble() + static_cast<double>(LOAD_AD_TIMEOUT_MS) / 1000.0;
    bool timedOut = false;
    while (!loadEnded) {
        if (engine::Time::realtimeSinceStartupAsDouble() >= deadline) {
            timedOut = true;
            break;
        }
        co_await engine::WaitRealSeconds{0.1f};
    }
    success.Unsubscribe();
    failure.Unsubscribe();
    // Cleared before anything answers the caller: a callback that calls Show would otherwise stop
    // this routine while it is still running.
    waitForLoad_.Reset();
    if (isLoaded) ShowLoadedAd();
    else if (timedOut) {
        // The load itself goes on after the time-out. If it succeeds later, the ad is kept for the
        // next show and is not put on screen for this one.
        if (std::shared_ptr<AppLovinImpressionData> data = impressionData) data->InvokeErrorCallback("Ad load timed out");
    } else {
        // The load failed, so isLoaded is false and this call only reports "Ad not loaded".
        ShowLoadedAd();
    }
}

void AppLovinVideoAd::Destroy() {
    isLoaded = false;
    notifications_.clear();
    CoroutineManager::StopCoroutineAndSetToNull(waitForLoad_);
}

AppLovinRewardedVideoAd::AppLovinRewardedVideoAd(IAdMediationSdk& sdk, std::string adUnitId)
    : AppLovinVideoAd(sdk, std::move(adUnitId), true) {}

void AppLovinRewardedVideoAd::Cancel() { CrashlyticsLogger::Log("[AppLovinRewardedVideoAd.Cancel] Method entry"); }

AppLovinInterstitialAd::AppLovinInterstitialAd(IAdMediationSdk& sdk, std::string adUnitId)
    : AppLovinVideoAd(sdk, std::move(adUnitId), false) {}

// ---------------------------------------------------------------- the provider

AppLovinAdProvider::AppLovinAdProvider(const AppLovinAdProviderDescription* description,
                                       IAdPrivacyManager* adPrivacyManager, IAccountManager* accountManager)
    : AdProvider(description, adPrivacyManager, accountManager), sdk_(AdProviderServices::Get().mediationSdk) {
    CrashlyticsLogger::Log("[AppLovinAdProvider.Constructor] Method entry");
    // The handle is kept so that Destroy can stop a start-up that is still waiting.
    initialization_ = CoroutineManager::StartCoroutine(Initialize());
}

AppLovinAdProvider::~AppLovinAdProvider() { Destroy(); }

engine::Routine AppLovinAdProvider::Initialize() {
    CrashlyticsLogger::Log("[AppLovinAdProvider.Initialize] Method entry");
    bool failed = false;
    std::string failure;
    try {
        // Thrown so that a missing SDK takes the same path as any other start-up failure.
        if (sdk_ == nullptr) throw std::runtime_error("No ad-mediation SDK");
        std::optional<std::string> rewardedId;
        std::optional<std::string> interstitialId;
        co_await GetAppLovinAdUnitIdFromDefinitionsAsync(typedDescription()->rewardedVideoAdUnitDefinitions,
                                                         &rewardedId);
        co_await GetAppLovinAdUnitIdFromDefinitionsAsync(typedDescription()->interstitialVideoAdUnitDefinitions,
                                                         &interstitialId);
        // The order matters: the SDK is started with the ids found above, its configuration is
        // read for the consent step, and the ad objects come last, so none can load before consent
        // is settled.
        co_await InitializeSdkAsync(rewardedId, interstitialId);
        co_await SetTrackingConsentAsync();
        CreateVideoAds(rewardedId, interstitialId);
    } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
    }
    // Reset before the outcome is reported, so that a Destroy reached from those calls does not
    // stop the routine it is running in.
    initialization_.Reset();
    if (failed) {
        CrashlyticsLogger::Log("[AppLovinAdProvider.Initialize] Error during AppLovin initialization: " + failure);
        OnFailedInitialization();
    } else {
        OnInitialized();
    }
}

// The result goes through a pointer into Initialize's frame, which stays alive because Initialize
// is suspended until this routine ends.
engine::Routine AppLovinAdProvider::GetAppLovinAdUnitIdFromDefinitionsAsync(
    const std::vector<AppLovinAdUnitDefinition>& definitions, std::optional<std::string>* adUnitId) {
    const std::function<LocalUser*(IAccountManager*)>& localUserOf = AdProviderServices::Get().localUserOf;
    // Looked up anew at each poll. An unset hook and an account without a user both give null, and
    // the wait goes on.
    auto user = [&]() -> LocalUser* { return localUserOf ? localUserOf(accountManager) : nullptr; };
    // Destroying the provider stops this wait (a restart never leaves it behind).
    while (user() == nullptr) co_await engine::WaitRealSeconds{0.1f};
    const auto* localUser = dynamic_cast<const BrenmoorLocalUser*>(user());
    adUnitId->reset();
    // A user of another type cannot be tested against the requirements, so the id stays unset.
    if (localUser == nullptr) co_return;
    const BrenmoorRequirementContext context(*localUser);
    // List order is priority: if the second and third definitions both match, the second is used.
    for (const AppLovinAdUnitDefinition& definition : definitions) {
        if (definition.requirements.IsSatisfied(context)) {
            *adUnitId = definition.appLovinAdUnitId();
            co_return;
        }
    }
}

engine::Routine AppLovinAdProvider::InitializeSdkAsync(const std::optional<std::string>& rewardedId,
                                                       const std::optional<std::string>& interstitialId) {
    // An SDK already running would leave the wait below without its notification, so the step is
    // skipped; its key and unit ids then stay as they were.
    if (sdk_->IsInitialized()) co_return;
    // Shared with the handler, so the flag outlives this routine if it is stopped first.
    auto notified = std::make_shared<bool>(false);
    // Subscribed before InitializeSdk, so that a notification raised during that call is not lost.
    engine::Subscription initialized =
        sdk_->SdkInitializedEvent.Subscribe([notified](const AdSdkConfiguration&) { *notified = true; });
    sdk_->SetSdkKey(typedDescription()->sdkKey);
    sdk_->SetExtraParameter("disable_all_logs", "true");
    sdk_->InitializeSdk({rewardedId.value_or(std::string()), interstitialId.value_or(std::string())});
    while (!*notified) co_await engine::NextFrame{};
}

engine::Routine AppLovinAdProvider::SetTrackingConsentAsync() {
    const AdSdkConfiguration configuration = sdk_->GetSdkConfiguration();
    // Without a privacy manager the consent step is skipped and start-up still succeeds.
    if (adPrivacyManager != nullptr) {
        // Only an explicit GDPR answer counts; every other geography value is passed on as false.
        adPrivacyManager->SetIsInGdprRegion(configuration.consentFlowUserGeography == ConsentFlowUserGeography::Gdpr);
        // The answer may come after this routine was stopped: the flag outlives it.
        auto answered = std::make_shared<bool>(false);
        adPrivacyManager->TrySetConsent(true, [answered] { *answered = true; });
        while (!*answered) co_await engine::NextFrame{};
    }
}

void AppLovinAdProvider::CreateVideoAds(const std::optional<std::string>& rewardedId,
                                        const std::optional<std::string>& interstitialId) {
    // Both objects are created even when no definition matched, then with an empty id, so a show
    // always has an object to answer it. Nothing is loaded until Preload or Show.
    videoAds_[AdType::rewarded] = std::make_unique<AppLovinRewardedVideoAd>(*sdk_, rewardedId.value_or(std::string()));
    videoAds_[AdType::interstitial] =
        std::make_unique<AppLovinInterstitialAd>(*sdk_, interstitialId.value_or(std::string()));
    for (auto& [type, ad] : videoAds_) clicked_.push_back(ad->ClickedEvent.Subscribe([this] { FireAdClickedEvent(); }));
}

void AppLovinAdProvider::SetUserId(const std::string& userId) {
    // The provider outlives a failed start-up, so the SDK may be null here.
    if (sdk_ != nullptr) sdk_->SetUserId(userId);
}

void AppLovinAdProvider::Preload() {
    // The map is empty until start-up has finished, and a call before that does nothing.
    for (auto& [type, ad] : videoAds_) ad->EnsurePreloaded();
}

// Returns a pointer the map still owns; it is valid until Destroy. Null means start-up has not
// finished or has failed.
IVideoAd* AppLovinAdProvider::FindVideoAd(AdType adType) const {
    auto found = videoAds_.find(adType);
    if (found != videoAds_.end()) return found->second.get();
    CrashlyticsLogger::Log(std::string("[AppLovinAdProvider.FindVideoAd] No video ad found for ad type ") +
                           std::string(engine::EnumName(adType)));
    return nullptr;
}

void AppLovinAdProvider::TryShowAd(AdType adType, AdViewCallback viewCallback, AdErrorCallback errorCallback) {
    CrashlyticsLogger::Log("[AppLovinAdProvider.TryShowAd] Method entry");
    IVideoAd* ad = FindVideoAd(adType);
    if (ad == nullptr) {
        if (errorCallback) errorCallback("Video ad not created");
        return;
    }
    ad->Show(std::move(viewCallback), std::move(errorCallback));
}

void AppLovinAdProvider::TryShowRewardedAd(AdViewCallback viewCallback, AdErrorCallback errorCallback) {
    CrashlyticsLogger::Log("[AppLovinAdProvider.TryShowRewardedAd] Method entry");
    TryShowAd(AdType::rewarded, std::move(viewCallback), std::move(errorCallback));
}

void AppLovinAdProvider::TryShowInterstitialAd(AdViewCallback viewCallback, AdErrorCallback errorCallback) {
    CrashlyticsLogger::Log("[AppLovinAdProvider.TryShowInterstitialAd] Method entry");
    TryShowAd(AdType::interstitial, std::move(viewCallback), std::move(errorCallback));
}

void AppLovinAdProvider::TryCancelRewardedAd() {
    CrashlyticsLogger::Log("[AppLovinAdProvider.TryCancelRewardedAd] Method entry");
    // The cast gives null for a missing ad as well, so one test covers both cases.
    if (auto* rewarded = dynamic_cast<AppLovinRewardedVideoAd*>(FindVideoAd(AdType::rewarded))) rewarded->Cancel();
}

void AppLovinAdProvider::GetInfo() {
    if (sdk_ != nullptr) sdk_->ShowMediationDebugger();
}

void AppLovinAdProvider::Destroy() {
    // Start-up is stopped first, so it cannot create ads after the map is cleared. The click
    // subscriptions go before the ads that own those events.
    CoroutineManager::StopCoroutineAndSetToNull(initialization_);
    clicked_.clear();
    for (auto& [type, ad] : videoAds_) ad->Destroy();
    videoAds_.clear();
}

}  // namespace brenmoor
