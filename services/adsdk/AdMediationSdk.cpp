/*
 * Plays a mediation SDK from a script: requests are recorded as text lines, and answers are events
 * raised inside the call itself, before it returns. Load and Show take the next scripted outcome
 * or the default and share the loaded list, where a successful load adds the ad unit id and an
 * answered show removes it. The rewarded and interstitial entry points differ in the recorded line
 * and in the flag that picks the event set.
 */
#include "services/adsdk/AdMediationSdk.h"

#include <algorithm>

namespace brenmoor {

std::string AdSdkErrorInfo::ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }

void ScriptedAdMediationSdk::SetSdkKey(const std::string& sdkKey) { calls.push_back("SetSdkKey " + sdkKey); }

void ScriptedAdMediationSdk::SetExtraParameter(const std::string& key, const std::string& value) {
    calls.push_back("SetExtraParameter " + key + "=" + value);
}

// The ids are joined into one line: units rw-1 and in-1 record "InitializeSdk rw-1 in-1". It is
// recorded before the answer, so requests made by a handler come after it in calls.
void ScriptedAdMediationSdk::InitializeSdk(const std::vector<std::string>& adUnitIds) {
    std::string line = "InitializeSdk";
    for (const std::string& id : adUnitIds) line += " " + id;
    calls.push_back(line);
    if (answerInitialization) CompleteInitialization();
}

// The flag turns true whatever configuration.isSuccessfullyInitialized says, so a handler must
// read the configuration to learn of a failed start.
void ScriptedAdMediationSdk::CompleteInitialization() {
    initialized_ = true;
    SdkInitializedEvent.Invoke(configuration);
}

void ScriptedAdMediationSdk::SetUserId(const std::string& userId) { calls.push_back("SetUserId " + userId); }

void ScriptedAdMediationSdk::ShowMediationDebugger() { calls.push_back("ShowMediationDebugger"); }

void ScriptedAdMediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    calls.push_back("LoadRewardedAd " + adUnitId);
    Load(true, adUnitId);
}

void ScriptedAdMediationSdk::LoadInterstitial(const std::string& adUnitId) {
    calls.push_back("LoadInterstitial " + adUnitId);
    Load(false, adUnitId);
}

bool ScriptedAdMediationSdk::IsRewardedAdReady(const std::string& adUnitId) const { return IsReady(adUnitId); }
bool ScriptedAdMediationSdk::IsInterstitialReady(const std::string& adUnitId) const { return IsReady(adUnitId); }

void ScriptedAdMediationSdk::ShowRewardedAd(const std::string& adUnitId) {
    calls.push_back("ShowRewardedAd " + adUnitId);
    Show(true, adUnitId);
}

void ScriptedAdMediationSdk::ShowInterstitial(const std::string& adUnitId) {
    calls.push_back("ShowInterstitial " + adUnitId);
    Show(false, adUnitId);
}

// Ids are looked up without their format, and a unit marked not ready stays so even after another
// successful load.
bool ScriptedAdMediationSdk::IsReady(const std::string& adUnitId) const {
    return std::find(loaded_.begin(), loaded_.end(), adUnitId) != loaded_.end() &&
           std::find(notReady_.begin(), notReady_.end(), adUnitId) == notReady_.end();
}

void ScriptedAdMediationSdk::Load(bool rewardedFormat, const std::string& adUnitId) {
    LoadOutcome outcome = LoadOutcome::Loaded;
    if (!loadOutcomes.empty()) {
        // The outcome is taken before the answer is raised, so a handler that loads again at once
        // gets the next entry.
        outcome = loadOutcomes.front();
        loadOutcomes.pop_front();
    }
    if (outcome == LoadOutcome::NoAnswer) return;
    CompleteLoad(rewardedFormat, adUnitId, outcome == LoadOutcome::Loaded);
}

void ScriptedAdMediationSdk::CompleteLoad(bool rewardedFormat, const std::string& adUnitId, bool success) {
    AdSdkFormatEvents& format = rewardedFormat ? rewarded : interstitial;
    if (!success) {
        format.LoadFailedEvent.Invoke(adUnitId, AdSdkErrorInfo{204, "No fill"});
        return;
    }
    if (!IsReady(adUnitId)) loaded_.push_back(adUnitId);
    // A copy is filled in, so the shared adInfo keeps its own identifier.
    AdSdkAdInfo info = adInfo;
    info.adUnitIdentifier = adUnitId;
    format.LoadedEvent.Invoke(adUnitId, info);
}

void ScriptedAdMediationSdk::Show(bool rewardedFormat, const std::string& adUnitId) {
    ShowOutcome outcome = ShowOutcome::HiddenWithReward;
    if (!showOutcomes.empty()) {
        outcome = showOutcomes.front();
        showOutcomes.pop_front();
    }
    // Returns before the unit is erased, so an unanswered show leaves it loaded.
    if (outcome == ShowOutcome::NoAnswer) return;
    // A shown ad is used up: the next one must be loaded.
    std::erase(loaded_, adUnitId);
    AdSdkFormatEvents& format = rewardedFormat ? rewarded : interstitial;
    AdSdkAdInfo info = adInfo;
    info.adUnitIdentifier = adUnitId;
    // A failed display has already used up the ad, and it raises neither displayed nor reward
    // events.
    if (outcome == ShowOutcome::DisplayFailed || outcome == ShowOutcome::DisplayFailedThenHidden) {
        format.DisplayFailedEvent.Invoke(adUnitId, AdSdkErrorInfo{-23, "Display failed"}, info);
        if (outcome == ShowOutcome::DisplayFailedThenHidden) format.HiddenEvent.Invoke(adUnitId, info);
        return;
    }
    // A rewarded ad raises displayed, revenue paid, reward received and hidden, in that order, so
    // a listener that settles the result on hidden already knows of the reward. An interstitial
    // raises displayed and hidden, even when the outcome is HiddenWithReward.
    format.DisplayedEvent.Invoke(adUnitId, info);
    if (rewardedFormat) {
        format.RevenuePaidEvent.Invoke(adUnitId, info);
        if (outcome == ShowOutcome::HiddenWithReward) format.ReceivedRewardEvent.Invoke(adUnitId, info);
    }
    format.HiddenEvent.Invoke(adUnitId, info);
}

}  // namespace brenmoor
