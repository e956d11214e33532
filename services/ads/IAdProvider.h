/*
 * Declares what ad code may ask of a network, and a template base holding the state that providers
 * share: the description, the start flag and three events. A derived provider reports its start
 * through OnInitialized or OnFailedInitialization, which set the flag and then raise the event
 * with the provider itself as argument. Showing, cancelling, destroying and setting the user id
 * stay pure virtual, while readiness, preloading, application changes and info have defaults.
 */
#pragma once
// One ad network as the ad manager sees it, and the common base of the providers: they
// report their start once (initialised or failed), and show a rewarded or an interstitial
// ad with exactly one result, a view callback (watched to the end, impression data) or an
// error callback (text).
#include <functional>
#include <memory>
#include <string>

#include "data/items/VideoAdDescriptions.h"
#include "engine/Event.h"

namespace brenmoor {

class AnalyticsEvent;
class IAdPrivacyManager;
class IAccountManager;

// What a network tells of one shown ad.
class IImpressionData {
public:
    virtual ~IImpressionData() = default;
    virtual void AddToAnalyticsEvent(AnalyticsEvent& analyticsEvent) const = 0;
};

using AdViewCallback = std::function<void(bool completed, std::shared_ptr<const IImpressionData> impressionData)>;
using AdErrorCallback = std::function<void(const std::string& error)>;

class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    virtual const AdProviderDescription* description() const = 0;
    virtual bool initialized() const = 0;
    virtual engine::Event<>& AdClickedEvent() = 0;
    virtual engine::Event<IAdProvider*>& InitializedEvent() = 0;
    virtual engine::Event<IAdProvider*>& FailedInitializationEvent() = 0;
    virtual void TryShowRewardedAd(AdViewCallback viewCallback, AdErrorCallback errorCallback) = 0;
    virtual void TryShowInterstitialAd(AdViewCallback viewCallback, AdErrorCallback errorCallback) = 0;
    virtual bool IsInterstitialAdReady() const = 0;
    virtual void TryCancelRewardedAd() = 0;
    virtual void Preload() = 0;
    virtual void OnApplicationBackground() = 0;
    virtual void OnApplicationForeground() = 0;
    virtual void GetInfo() = 0;
    virtual void Destroy() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

// T is the concrete description type. It must derive from AdProviderDescription, because
// description() returns the stored pointer as that base.
template <class T>
class AdProvider : public IAdProvider {
public:
    // The three pointers are kept without ownership, so their objects must live as long as the
    // provider uses them.
    AdProvider(const T* description, IAdPrivacyManager* adPrivacyManager, IAccountManager* accountManager)
        : adPrivacyManager(adPrivacyManager), accountManager(accountManager), description_(description) {}

    const AdProviderDescription* description() const override { return description_; }
    const T* typedDescription() const { return description_; }
    bool initialized() const override { return initialized_; }
    engine::Event<>& AdClickedEvent() override { return adClicked_; }
    engine::Event<IAdProvider*>& InitializedEvent() override { return initializedEvent_; }
    engine::Event<IAdProvider*>& FailedInitializationEvent() override { return failedInitializationEvent_; }

    // Ready by default: a provider that has to load its interstitials first must override this.
    bool IsInterstitialAdReady() const override { return true; }
    void Preload() override {}
    void OnApplicationBackground() override {}
    void OnApplicationForeground() override {}
    void GetInfo() override {}

protected:
    // The flag is set before the event is raised, so a handler that asks initialized() already
    // sees true.
    virtual void OnInitialized() {
        initialized_ = true;
        initializedEvent_.Invoke(this);
    }
    // Clears the flag too, so a failure reported after a success turns initialized() back to
    // false.
    virtual void OnFailedInitialization() {
        initialized_ = false;
        failedInitializationEvent_.Invoke(this);
    }
    void FireAdClickedEvent() { adClicked_.Invoke(); }

    IAdPrivacyManager* adPrivacyManager;
    IAccountManager* accountManager;

private:
    engine::Event<IAdProvider*> initializedEvent_;
    engine::Event<IAdProvider*> failedInitializationEvent_;
    engine::Event<> adClicked_;
    const T* description_;
    bool initialized_ = false;
};

}  // namespace brenmoor
