#pragma once
// The one object through which the game shows video ads. It builds a provider for each
// active provider description of this platform and raises the ready signal the start-up
// waits for; decides whether an ad may be shown (spend caps, an available provider, and for
// interstitials the frequency rules and requirements); asks for consent before every ad;
// shows it, counts the view, sends the ad analytics and reports the result; keeps the
// real-time connections alive while an ad runs and finishes a view that ended in the
// background only on the return; and queues the confirmations of removed ads after a
// purchase crosses a spend cap.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/IGameAction.h"
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/utils/Decimal.h"
#include "data/items/VideoAdDescriptions.h"
#include "engine/Event.h"
#include "services/ads/IAdProvider.h"

namespace brenmoor {

class BrenmoorLocalUser;
class GiftVideoAdItemDescription;
class IAccountManager;
class IAdPrivacyManager;
class IGameActionQueue;
class IGameDateTime;
class InterstitialVideoAdItem;
class InterstitialVideoAdItemDescription;

// What the ad manager needs of the collaborators above its layer; the root adapts the real
// ones (the real-time service manager, the purchase manager, the menus).
class IAdKeepAlive {
public:
    virtual ~IAdKeepAlive() = default;
    // While set, a real-time service kept alive in the background lasts 180 s instead of 30 s.
    virtual void TrySetKeepAliveExtended(bool keepAliveExtended) = 0;
};

class IAdPurchases {
public:
    virtual ~IAdPurchases() = default;
    // The store started (true) or could not (false).
    engine::Event<bool> InitializedEvent;
    // A granted purchase: the error text (none on success) and whether the product carried
    // the store's metadata.
    engine::Event<const std::optional<std::string>&, bool> PurchaseCompletedEvent;
    virtual bool isInitialized() const = 0;
    // The local store price of a USD price tier (cents); none without one.
    virtual std::optional<Decimal> GetLocalCurrencyPrice(int32_t usdPriceTier) = 0;
    // The user's lifetime store spend in the local currency; none while the user has no
    // purchase record.
    virtual std::optional<Decimal> GetLocalCurrencyLifeTimeValue(const BrenmoorLocalUser& user) = 0;
};

class IAdMenus {
public:
    virtual ~IAdMenus() = default;
    // Opens the cancel menu over the top menu; the answer closes it, as by its back button,
    // while it still exists.
    virtual std::function<void()> OpenCancelAdMenu(std::function<void()> cancelAction) = 0;
    // The callback runs when the player confirms the error.
    virtual void OpenAdErrorMenu(const std::string& error, std::function<void()> confirmed) = 0;
    // The game action that tells the player interstitial (resp. rewarded) ads were removed.
    virtual std::shared_ptr<IGameAction> CreateRemoveAdsGameAction(AdTypeCategory category) = 0;
};

// The ad being shown.
class AdState {
public:
    using Callback = std::function<void(bool finished, std::shared_ptr<const IImpressionData> impressionData)>;

    bool viewing() const { return viewing_; }
    bool completed = false;
    bool finished = false;
    std::shared_ptr<const IImpressionData> impressionData;

    void Start(Callback callback) {
        callback_ = std::move(callback);
        viewing_ = true;
    }
    void Complete(bool isFinished, std::shared_ptr<const IImpressionData> data) {
        finished = isFinished;
        impressionData = std::move(data);
        viewing_ = false;
        completed = true;
    }
    bool TryFinalizeViewing() {
        if (completed && callback_) callback_(finished, impressionData);
        return completed;
    }

private:
    Callback callback_;
    bool viewing_ = false;
};

class AdManager {
public:
    static constexpr const char* ERROR_CAP_REACHED = "Cap reached.";
    static constexpr const char* ERROR_NO_PROVIDER_FOUND = "No Provider found.";
    static constexpr const char* ERROR_REQUIREMENTS_NOT_SATISFIED = "Requirements not satisfied.";

    using RewardedCallback = std::function<void(bool grantReward, std::shared_ptr<const IImpressionData>)>;

    AdManager(IMainController& mainController, IAdPrivacyManager* adPrivacyManager, IAccountManager* accountManager,
              IAdKeepAlive* realTimeServiceManager, IAdPurchases* purchaseManager, IGameActionQueue* gameActionQueue,
              ILoadingScreen* loadingScreen, IGameDateTime* gameDateTime, IAdMenus* menus = nullptr);
    virtual ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    engine::Event<AdTypeCategory, bool> AdViewedEvent;
    engine::Event<> AdClickedEvent;
    engine::Event<AdTypeCategory> AdStartedEvent;
    // Skips the interstitial frequency rules and requirements (a developer tool sets it).
    bool forceInterstitials = false;

    // The ready signal: raised once; a listener added after that runs at once and is not kept
    // (lastListenerId is then 0).
    void AddInitializedListener(std::function<void()> listener);
    bool RemoveInitializedListener(engine::HandlerId id) { return initializedEvent_.Remove(id); }
    engine::HandlerId lastListenerId() const { return lastListenerId_; }
    bool isInitialized() const { return isInitialized_; }
    // Providers that reported initialised.
    size_t providerCount() const { return adProviders_.size(); }
    const std::map<int32_t, IAdProvider*>& adProviders() const { return adProviders_; }

    std::optional<Decimal> removeInterstitialAdsLocalCurrencyPrice() const;
    std::optional<Decimal> removeRewardedAdsLocalCurrencyPrice() const;
    const Decimal& localCurrencyLifetimeValue() const { return localCurrencyLifetimeValue_; }
    const std::map<int32_t, Decimal>& caps() const { return caps_; }
    const std::vector<const IVideoAdDescription*>& videoAdDescriptions() const { return videoAdDescriptions_; }
    // The registered description of that id (the task board's too); none when absent.
    const IVideoAdDescription* FindVideoAdDescription(int32_t id) const;
    int32_t viewedAds() const;
    const AdState* adState() const { return adState_.get(); }
    bool backgrounded() const { return backgrounded_; }
    InterstitialVideoAdItem* interstitialVideoAdItem() const { return interstitialVideoAdItem_; }

    bool IsCapReached(const IVideoAdDescription& description) const;
    bool HasAdProviderAvailable(const IVideoAdDescription& description) const {
        return FindAvailableAdProvider(description) != nullptr;
    }
    // Without an ad the callback receives true at once: the caller goes on as after one.
    void TryShowInterstitial(float gameDuration, std::function<void(bool)> callback);
    // The flag tells whether to grant the reward: a reached cap grants it without an ad.
    void TryShowRewardedVideoAd(const IVideoAdDescription& description, RewardedCallback callback);
    void TryCancelRewardedVideoAd(const IVideoAdDescription& description);
    void OnApplicationBackground();
    void OnApplicationForeground();
    void GetAdProvidersInfo();
    void Destroy();

private:
    struct Decision {
        bool show = false;
        IAdProvider* provider = nullptr;
        bool grantReward = false;
        std::string error;
    };
    struct ProviderEntry {
        std::unique_ptr<IAdProvider> provider;
        std::vector<engine::Subscription> subscriptions;
    };

    void Initialize();
    void InitializeAdProviders();
    void OnAdProviderInitialized(IAdProvider* provider);
    void OnAdProviderFailedInitialization(IAdProvider* provider);
    void TriggerInitializedEvent();
    void OnUserReady(BrenmoorLocalUser* user);
    void TrySetLTV();
    void OnPurchaseManagerInitialized(bool success);
    template <class T>
    void RegisterDescriptions();
    void RegisterDescription(const IVideoAdDescription& description);
    void OnPurchaseCompleted(const std::optional<std::string>& error, bool hasMetadata);
    IAdProvider* FindAvailableAdProvider(const IVideoAdDescription& description) const;
    Decision ShouldShowAd(const IVideoAdDescription* description) const;
    Decision ShouldShowInterstitial(float gameDuration) const;
    bool IsStored(const IAdProvider* provider) const;
    void SetupAd(AdType analyticsType, AdTypeCategory category, AdState::Callback internalCallback);
    void OnShownVideoAd(bool completed, std::shared_ptr<const IImpressionData> impressionData);
    void FinalizeAdView();
    void OnVideoAdError(AdType analyticsType, const std::string& error);
    DateTime Now() const;
    static bool IsMainMenuActive();

    IAdPrivacyManager* adPrivacyManager_;
    IAccountManager* accountManager_;
    IAdKeepAlive* realTimeServiceManager_;
    IAdPurchases* purchaseManager_;
    IGameActionQueue* gameActionQueue_;
    ILoadingScreen* loadingScreen_;
    IGameDateTime* gameDateTime_;
    IAdMenus* menus_;

    // Every provider made, initialised or not (destroyed with the manager).
    std::vector<ProviderEntry> providers_;
    std::map<int32_t, IAdProvider*> adProviders_;
    std::map<int32_t, Decimal> caps_;
    std::vector<const IVideoAdDescription*> videoAdDescriptions_;
    // The task board is a video-ad description only through these.
    std::vector<std::unique_ptr<IVideoAdDescription>> adaptedDescriptions_;
    const InterstitialVideoAdItemDescription* interstitialVideoAdDescription_ = nullptr;
    const GiftVideoAdItemDescription* giftVideoAdDescription_ = nullptr;
    BrenmoorLocalUser* localUser_ = nullptr;
    InterstitialVideoAdItem* interstitialVideoAdItem_ = nullptr;
    Decimal localCurrencyLifetimeValue_;
    bool backgrounded_ = false;
    std::unique_ptr<AdState> adState_;
    bool isInitialized_ = false;
    bool destroyed_ = false;
    engine::Event<> initializedEvent_;
    engine::HandlerId lastListenerId_ = 0;

    engine::Subscription initialization_;
    engine::Subscription userReady_;
    engine::Subscription purchasesInitialized_;
    engine::Subscription purchaseCompleted_;
    // Callbacks that may come after the manager is gone (consent, menus) check this.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    ManagerJournal::Entry journal_{"AdManager"};
};

}  // namespace brenmoor
