#pragma once
// Our platform layer for the ad-mediation SDK: the operations and notifications the
// mediation adapter relies on, keyed by ad unit id, and the device's own SDK, which serves
// no network's ads: it records what it is asked and plays the outcome scripted for each load
// and each show (loaded by default; shown to the end with the reward by default).
#include <deque>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace brenmoor {

// What the SDK tells of one ad.
struct AdSdkAdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string networkPlacement;
    std::string creativeIdentifier;
    double revenue = 0.0;
    std::string revenuePrecision;
    std::string dspName;
};

struct AdSdkErrorInfo {
    int code = 0;
    std::string message;
    std::string ToString() const;
};

enum class ConsentFlowUserGeography { Unknown, Gdpr, Other };

struct AdSdkConfiguration {
    bool isSuccessfullyInitialized = false;
    ConsentFlowUserGeography consentFlowUserGeography = ConsentFlowUserGeography::Unknown;
};

// The notifications of one ad format (the interstitial format has no revenue-paid and no
// reward-received notification).
struct AdSdkFormatEvents {
    engine::Event<const std::string&, const AdSdkAdInfo&> LoadedEvent;
    engine::Event<const std::string&, const AdSdkErrorInfo&> LoadFailedEvent;
    engine::Event<const std::string&, const AdSdkAdInfo&> DisplayedEvent;
    engine::Event<const std::string&, const AdSdkAdInfo&> ClickedEvent;
    engine::Event<const std::string&, const AdSdkAdInfo&> RevenuePaidEvent;
    engine::Event<const std::string&, const AdSdkAdInfo&> HiddenEvent;
    engine::Event<const std::string&, const AdSdkErrorInfo&, const AdSdkAdInfo&> DisplayFailedEvent;
    engine::Event<const std::string&, const AdSdkAdInfo&> ReceivedRewardEvent;
};

class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;

    engine::Event<const AdSdkConfiguration&> SdkInitializedEvent;
    AdSdkFormatEvents rewarded;
    AdSdkFormatEvents interstitial;

    virtual bool IsInitialized() const = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    // The initialised notification follows.
    virtual void InitializeSdk(const std::vector<std::string>& adUnitIds) = 0;
    virtual AdSdkConfiguration GetSdkConfiguration() const = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
};

class ScriptedAdMediationSdk final : public IAdMediationSdk {
public:
    enum class LoadOutcome { Loaded, LoadFailed, NoAnswer };
    enum class ShowOutcome { HiddenWithReward, HiddenWithoutReward, DisplayFailed, DisplayFailedThenHidden, NoAnswer };

    // Every call, in order ("LoadRewardedAd rw-1", "SetSdkKey key" ...).
    std::vector<std::string> calls;
    // Taken one per load and one per show, front first; when empty the defaults play.
    std::deque<LoadOutcome> loadOutcomes;
    std::deque<ShowOutcome> showOutcomes;
    // Whether InitializeSdk answers at once (otherwise CompleteInitialization answers).
    bool answerInitialization = true;
    AdSdkConfiguration configuration{true, ConsentFlowUserGeography::Other};
    // What the notifications of a shown ad carry.
    AdSdkAdInfo adInfo{"", "Device", "device-placement", "device-creative", 0.0, "exact", ""};

    bool IsInitialized() const override { return initialized_; }
    void SetSdkKey(const std::string& sdkKey) override;
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    void InitializeSdk(const std::vector<std::string>& adUnitIds) override;
    AdSdkConfiguration GetSdkConfiguration() const override { return configuration; }
    void SetUserId(const std::string& userId) override;
    void ShowMediationDebugger() override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;

    void CompleteInitialization();
    // Answers a load that was left without one.
    void CompleteLoad(bool rewardedFormat, const std::string& adUnitId, bool success);
    // Marks an ad unit not ready although it reported loaded (the SDK's own view).
    void SetNotReady(const std::string& adUnitId) { notReady_.push_back(adUnitId); }

private:
    void Load(bool rewardedFormat, const std::string& adUnitId);
    void Show(bool rewardedFormat, const std::string& adUnitId);
    bool IsReady(const std::string& adUnitId) const;

    bool initialized_ = false;
    std::vector<std::string> loaded_;
    std::vector<std::string> notReady_;
};

}  // namespace brenmoor
