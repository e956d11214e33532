/*
 * Runs interstitial and rewarded ad views from the decision to show one up to the caller's
 * callback. Providers are created on the initialization event and can be chosen once they report
 * ready; store prices add spending caps that switch ads off. A show request passes the decision,
 * the consent request and SetupAd; the provider's answer then reaches OnShownVideoAd, and
 * FinalizeAdView hands it to the caller once the app is in the foreground. One AdState holds the
 * current view, and callbacks given to consent, providers and menus check a weak token, so they do
 * nothing once the manager is gone.
 */
#include "services/ads/AdManager.h"

#include <set>

#include "core/app/IGameActionQueue.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "core/time/IGameDateTime.h"
#include "core/utils/MemoryUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "data/items/QueuedChests.h"
#include "data/items/TaskBoard.h"
#include "data/items/VideoAdItems.h"
#include "data/saves/Prefs.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "services/ads/AdPrivacyManager.h"
#include "services/ads/AdUtils.h"

namespace brenmoor {

namespace {

// The task board's cooldown skip as a video-ad description: its group is named by id.
class TaskBoardVideoAdDescription final : public IVideoAdDescription {
public:
    // Keeps a pointer to the description, which has to outlive this adapter. An id of 0, or a
    // record of another type, leaves the group null, and ShouldShowAd then finds no provider.
    explicit TaskBoardVideoAdDescription(const TaskBoardItemDescription& description) : description_(&description) {
        if (DescriptionDatabase::HasInstance() && description.skipCooldownAdProvider != 0) {
            try {
                group_ = DescriptionDatabase::instance().FindDescription<AdProviderGroupDescription>(
                    description.skipCooldownAdProvider);
            } catch (const InvalidCastError&) {
                group_ = nullptr;
            }
        }
    }
    int32_t videoAdId() const override { return description_->id; }
    const AdProviderGroupDescription* videoAdProviderGroup() const override { return group_; }
    AdType videoAdAnalyticsType() const override { return AdType::skipQuest; }
    int32_t videoAdRemoveAdsMinUsdPriceTier() const override { return description_->removeAdsMinUsdPriceTier; }

private:
    const TaskBoardItemDescription* description_;
    const AdProviderGroupDescription* group_ = nullptr;
};

const char* const kOnShownVideoAdBreadcrumb =
    "[AdManager.OnShownVideoAd] TryShowRewardedVideoAd/TryShowInterstitial/OnVideoAdError callback";

}  // namespace

// Looks up descriptions and subscribes; providers are made later, when InitializationEvent fires.
// Without a purchase manager the two purchase events are not subscribed, so they register no caps.
AdManager::AdManager(IMainController& mainController, IAdPrivacyManager* adPrivacyManager,
                     IAccountManager* accountManager, IAdKeepAlive* realTimeServiceManager,
                     IAdPurchases* purchaseManager, IGameActionQueue* gameActionQueue, ILoadingScreen* loadingScreen,
                     IGameDateTime* gameDateTime, IAdMenus* menus)
    : adPrivacyManager_(adPrivacyManager),
      accountManager_(accountManager),
      realTimeServiceManager_(realTimeServiceManager),
      purchaseManager_(purchaseManager),
      gameActionQueue_(gameActionQueue),
      loadingScreen_(loadingScreen),
      gameDateTime_(gameDateTime),
      menus_(menus) {
    if (DescriptionDatabase::HasInstance()) {
        DescriptionDatabase& database = DescriptionDatabase::instance();
        interstitialVideoAdDescription_ = database.FindDescription<InterstitialVideoAdItemDescription>();
        giftVideoAdDescription_ = database.FindDescription<GiftVideoAdItemDescription>();
    }
    initialization_ = mainController.InitializationEvent.Subscribe([this](IMainController*) { Initialize(); });
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    if (purchaseManager_ != nullptr) {
        purchasesInitialized_ =
            purchaseManager_->InitializedEvent.Subscribe([this](bool success) { OnPurchaseManagerInitialized(success); });
        purchaseCompleted_ = purchaseManager_->PurchaseCompletedEvent.Subscribe(
            [this](const std::optional<std::string>& error, bool hasMetadata) {
                OnPurchaseCompleted(error, hasMetadata);
            });
    }
}

AdManager::~AdManager() {
    *alive_ = false;
    Destroy();
}

// ---------------------------------------------------------------- ready signal and providers

void AdManager::AddInitializedListener(std::function<void()> listener) {
    // Once ready, the listener runs at once and is not stored, hence id 0. TriggerInitializedEvent
    // fires a single time, so a listener added to the list afterwards would wait forever.
    if (isInitialized_) {
        lastListenerId_ = 0;
        if (listener) listener();
        return;
    }
    lastListenerId_ = initializedEvent_.Add(std::move(listener));
}

void AdManager::Initialize() {
    CrashlyticsLogger::Log("[AdManager.Initialize] Initializing AdManager");
    InitializeAdProviders();
}

void AdManager::InitializeAdProviders() {
    // Only active descriptions for this platform enter the set, so an inactive record does not
    // block its id. The first with an id wins; later ones are logged and skipped.
    std::set<int32_t> seen;
    try {
        if (DescriptionDatabase::HasInstance()) {
            for (AdProviderDescription& description :
                 DescriptionDatabase::instance().FindDescriptions<AdProviderDescription>()) {
                if (!description.active() || !description.Supports(CurrentRuntimePlatform)) continue;
                if (!seen.insert(description.id).second) {
                    CrashlyticsLogger::LogException(ReportedException{
                        "Exception", "[AdManager.InitializeAdProviders] Duplicate Ad Provider ID found: " +
                                         std::to_string(description.id) + " for " + description.name});
                    continue;
                }
                std::unique_ptr<IAdProvider> made = description.CreateAdProvider(adPrivacyManager_, accountManager_);
                if (made == nullptr) continue;
                IAdProvider* provider = made.get();
                // The entry is stored before the ready check because OnAdProviderInitialized
                // searches providers_ to attach the click subscription. A provider that is ready
                // at once would otherwise not be found there.
                ProviderEntry& entry = providers_.emplace_back();
                entry.provider = std::move(made);
                if (provider->initialized()) {
                    OnAdProviderInitialized(provider);
                } else {
                    entry.subscriptions.push_back(provider->InitializedEvent().Subscribe(
                        [this](IAdProvider* p) { OnAdProviderInitialized(p); }));
                    entry.subscriptions.push_back(provider->FailedInitializationEvent().Subscribe(
                        [this](IAdProvider* p) { OnAdProviderFailedInitialization(p); }));
                }
            }
        }
    } catch (const std::exception& e) {
        // Without readable provider records there are no ads; the start-up must still go on.
        CrashlyticsLogger::LogException(e);
    }
    // No provider will ever report: ready at once instead of holding the start-up.
    if (providers_.empty()) TriggerInitializedEvent();
}

// The first provider to report releases the waiting listeners; the others do not hold them back. A
// provider can be chosen only once it is in adProviders_, since the lookups read that map and not
// providers_.
void AdManager::OnAdProviderInitialized(IAdProvider* provider) {
    TriggerInitializedEvent();
    if (provider == nullptr || provider->description() == nullptr) return;
    adProviders_[provider->description()->id] = provider;
    for (ProviderEntry& entry : providers_)
        if (entry.provider.get() == provider)
            entry.subscriptions.push_back(provider->AdClickedEvent().Subscribe([this] { AdClickedEvent.Invoke(); }));
    // Covers a user who was ready before the provider. In the opposite order OnUserReady passes
    // the id on, so the provider gets it either way.
    if (localUser_ != nullptr) provider->SetUserId(localUser_->analyticsId);
    provider->Preload();
}

// A failure counts as a report too, so the start-up is not held back, but the provider is not
// entered in adProviders_ and cannot be chosen.
void AdManager::OnAdProviderFailedInitialization(IAdProvider*) { TriggerInitializedEvent(); }

// The flag is set before the listeners run, so one that adds another listener has it called at
// once instead of appending to the list being invoked, and a nested trigger returns early.
void AdManager::TriggerInitializedEvent() {
    if (isInitialized_) return;
    isInitialized_ = true;
    initializedEvent_.Invoke();
    initializedEvent_.Clear();
}

// ---------------------------------------------------------------- user and purchases

void AdManager::OnUserReady(BrenmoorLocalUser* user) {
    if (user == nullptr) return;
    localUser_ = user;
    interstitialVideoAdItem_ = interstitialVideoAdDescription_ != nullptr
                                   ? user->FindOrCreateItem<InterstitialVideoAdItem>(*interstitialVideoAdDescription_)
                                   : nullptr;
    for (auto& [id, provider] : adProviders_) provider->SetUserId(user->analyticsId);
    TrySetLTV();
}

// Needs a started purchase manager and a user, which can arrive in either order. Both handlers
// therefore call this, and the later call gets through. An empty answer keeps the previous value.
void AdManager::TrySetLTV() {
    if (purchaseManager_ == nullptr || !purchaseManager_->isInitialized() || localUser_ == nullptr) return;
    if (std::optional<Decimal> value = purchaseManager_->GetLocalCurrencyLifeTimeValue(*localUser_))
        localCurrencyLifetimeValue_ = *value;
}

// Types that implement IVideoAdDescription are registered as they are, and the task board's is
// wrapped. Each adapter is held by unique_ptr, so its address stays fixed while the list grows, as
// videoAdDescriptions_ keeps raw pointers.
template <class T>
void AdManager::RegisterDescriptions() {
    for (T& description : DescriptionDatabase::instance().FindDescriptions<T>()) {
        if constexpr (std::is_base_of_v<IVideoAdDescription, T>) {
            RegisterDescription(description);
        } else {
            RegisterDescription(*adaptedDescriptions_.emplace_back(
                std::make_unique<TaskBoardVideoAdDescription>(description)));
        }
    }
}

void AdManager::OnPurchaseManagerInitialized(bool success) {
    if (!success) return;
    if (DescriptionDatabase::HasInstance()) {
        // Interstitials are registered first because OnPurchaseCompleted walks the list in this
        // order and stops at the first rewarded cap crossed. Placed after a rewarded one, the
        // interstitial's confirmation could be skipped.
        RegisterDescriptions<InterstitialVideoAdItemDescription>();
        RegisterDescriptions<GiftVideoAdItemDescription>();
        RegisterDescriptions<TaskBoardItemDescription>();
        RegisterDescriptions<BoostVideoAdItemDescription>();
        RegisterDescriptions<UpgradeQueuedChestItemDescription>();
        RegisterDescriptions<RerollChestItemDescription>();
    }
    TrySetLTV();
}

// A description without a price gets no cap but is still listed, so FindVideoAdDescription finds
// it. The purchase manager is used without a check, since registration runs from that manager's
// own event.
void AdManager::RegisterDescription(const IVideoAdDescription& description) {
    if (std::optional<Decimal> price =
            purchaseManager_->GetLocalCurrencyPrice(description.videoAdRemoveAdsMinUsdPriceTier()))
        caps_[description.videoAdId()] = *price;
    videoAdDescriptions_.push_back(&description);
}

// Compares the lifetime value before and after a purchase and queues a remove-ads confirmation for
// the caps it crossed. A failed purchase, or one without metadata, changes nothing.
void AdManager::OnPurchaseCompleted(const std::optional<std::string>& error, bool hasMetadata) {
    if (error.has_value() || !hasMetadata || localUser_ == nullptr || purchaseManager_ == nullptr) return;
    const std::optional<Decimal> newValue = purchaseManager_->GetLocalCurrencyLifeTimeValue(*localUser_);
    if (!newValue) return;
    const Decimal oldValue = localCurrencyLifetimeValue_;
    for (const IVideoAdDescription* description : videoAdDescriptions_) {
        auto cap = caps_.find(description->videoAdId());
        if (cap == caps_.end()) continue;
        // Only a crossing counts. With a cap of 10, going from 4 to 12 or to exactly 10 queues the
        // action; 4 to 8 falls short, and 12 to 15 was already past it.
        if (!(oldValue < cap->second) || *newValue < cap->second) continue;
        // The cast gives the base pointer of the interstitial description, so the two can be
        // compared by identity. Whatever does not match is treated as rewarded.
        const bool interstitial =
            interstitialVideoAdDescription_ != nullptr &&
            description == static_cast<const IVideoAdDescription*>(interstitialVideoAdDescription_);
        if (menus_ != nullptr && gameActionQueue_ != nullptr) {
            if (std::shared_ptr<IGameAction> action = menus_->CreateRemoveAdsGameAction(
                    interstitial ? AdTypeCategory::Interstitial : AdTypeCategory::Rewarded))
                gameActionQueue_->EnqueueGameAction(std::move(action));
        }
        // One confirmation covers every rewarded ad.
        if (!interstitial) break;
    }
    // Stored even when no cap was crossed, so the next purchase is measured from this total.
    localCurrencyLifetimeValue_ = *newValue;
}

// ---------------------------------------------------------------- caps and decisions

std::optional<Decimal> AdManager::removeInterstitialAdsLocalCurrencyPrice() const {
    // Empty as long as no cap is registered, which needs a started purchase manager and a price
    // for the tier.
    if (interstitialVideoAdDescription_ == nullptr) return std::nullopt;
    auto cap = caps_.find(interstitialVideoAdDescription_->id);
    return cap != caps_.end() ? std::optional<Decimal>(cap->second) : std::nullopt;
}

std::optional<Decimal> AdManager::removeRewardedAdsLocalCurrencyPrice() const {
    // The gift ad's cap serves as the price for removing rewarded ads; caps of the other rewarded
    // descriptions are not consulted.
    if (giftVideoAdDescription_ == nullptr) return std::nullopt;
    auto cap = caps_.find(giftVideoAdDescription_->id);
    return cap != caps_.end() ? std::optional<Decimal>(cap->second) : std::nullopt;
}

const IVideoAdDescription* AdManager::FindVideoAdDescription(int32_t id) const {
    for (const IVideoAdDescription* description : videoAdDescriptions_)
        if (description->videoAdId() == id) return description;
    return nullptr;
}

int32_t AdManager::viewedAds() const { return Prefs::GetInt(PrefName::AdViews, 0); }

// Equality counts as reached: with a cap of 5, a lifetime value of 5 is enough and 4 is not. A
// description without a cap is never capped.
bool AdManager::IsCapReached(const IVideoAdDescription& description) const {
    auto cap = caps_.find(description.videoAdId());
    return cap != caps_.end() && !(localCurrencyLifetimeValue_ < cap->second);
}

// The group's order is the order of preference: if it lists three providers and only the last two
// have initialised, the second is returned. Whether that provider has an ad loaded is not asked
// here.
IAdProvider* AdManager::FindAvailableAdProvider(const IVideoAdDescription& description) const {
    const AdProviderGroupDescription* group = description.videoAdProviderGroup();
    if (group == nullptr) return nullptr;
    for (const AdProviderDescription* provider : group->adProviders) {
        if (provider == nullptr) continue;
        auto found = adProviders_.find(provider->id);
        if (found != adProviders_.end()) return found->second;
    }
    return nullptr;
}

// Compares addresses only and never dereferences the argument, so it can be asked about a pointer
// kept across a wait.
bool AdManager::IsStored(const IAdProvider* provider) const {
    for (const auto& [id, stored] : adProviders_)
        if (stored == provider) return true;
    return false;
}

AdManager::Decision AdManager::ShouldShowAd(const IVideoAdDescription* description) const {
    Decision decision;
    if (description == nullptr) {
        decision.error = ERROR_NO_PROVIDER_FOUND;
        return decision;
    }
    // A reached cap refuses the ad but grants the reward, so the player gets it without watching.
    // It is tested before the provider lookup, so the reward does not depend on a provider being
    // ready. A missing provider grants nothing.
    if (IsCapReached(*description)) {
        decision.grantReward = true;
        decision.error = ERROR_CAP_REACHED;
        return decision;
    }
    decision.provider = FindAvailableAdProvider(*description);
    if (decision.provider == nullptr) {
        decision.error = ERROR_NO_PROVIDER_FOUND;
        return decision;
    }
    decision.show = true;
    return decision;
}

AdManager::Decision AdManager::ShouldShowInterstitial(float gameDuration) const {
    Decision decision = ShouldShowAd(interstitialVideoAdDescription_);
    // Forcing interstitials skips the view limits and requirements below, but not the cap or the
    // provider check, which have already run.
    if (!decision.show || forceInterstitials) return decision;
    // A missing item or user counts as not allowed. The description needs no null check, because
    // ShouldShowAd refuses a null one.
    const bool allowed = interstitialVideoAdItem_ != nullptr && localUser_ != nullptr &&
                         interstitialVideoAdItem_->CanView(Now(), gameDuration) &&
                         interstitialVideoAdDescription_->requirements.IsSatisfied(
                             BrenmoorRequirementContext(*localUser_));
    if (!allowed) {
        decision.show = false;
        decision.error = ERROR_REQUIREMENTS_NOT_SATISFIED;
    }
    return decision;
}

// ---------------------------------------------------------------- the two flows

void AdManager::TryShowInterstitial(float gameDuration, std::function<void(bool)> callback) {
    CrashlyticsLogger::Log("[AdManager.TryShowInterstitial] Method entry");
    const Decision decision = ShouldShowInterstitial(gameDuration);
    if (!decision.show) {
        // A skipped interstitial is reported as success, so the caller's flow goes on. No view is
        // opened and AdViewedEvent does not fire.
        if (callback) callback(true);
        return;
    }
    const AdType analyticsType = interstitialVideoAdDescription_->analyticsType;
    IAdProvider* provider = decision.provider;
    // Meant to run once, since the callback is moved out on the way. Consent may be answered much
    // later, so the token is checked before the manager is touched.
    auto show = [this, alive = std::weak_ptr<bool>(alive_), provider, analyticsType,
                 callback = std::move(callback)]() mutable {
        if (alive.expired()) return;
        CrashlyticsLogger::Log("[AdManager.TryShowInterstitial] TryRequestConsent callback");
        if (loadingScreen_ != nullptr) loadingScreen_->ShowLoadingScreen();
        // The view has to be open before the provider is asked: an answer may come at once, and
        // OnShownVideoAd drops one that finds no AdState.
        SetupAd(analyticsType, AdTypeCategory::Interstitial,
                [this, analyticsType, callback = std::move(callback)](
                    bool completed, std::shared_ptr<const IImpressionData> impressionData) {
                    CrashlyticsLogger::Log("[AdManager.TryShowInterstitial] InternalCallback local method");
                    // The view is recorded whether or not the ad was completed.
                    if (interstitialVideoAdItem_ != nullptr) interstitialVideoAdItem_->View(Now());
                    AdUtils::SendViewAnalyticsEvent(analyticsType, impressionData.get(), completed, nullptr);
                    if (loadingScreen_ != nullptr) loadingScreen_->HideLoadingScreen();
                    if (callback) callback(completed);
                    AdViewedEvent.Invoke(AdTypeCategory::Interstitial, completed);
                });
        std::weak_ptr<bool> token = alive_;
        auto onShown = [this, token](bool completed, std::shared_ptr<const IImpressionData> data) {
            if (!token.expired()) OnShownVideoAd(completed, std::move(data));
        };
        // A failed interstitial is a view that was not completed, without a menu.
        auto onError = [this, token](const std::string&) {
            if (!token.expired()) OnShownVideoAd(false, nullptr);
        };
        // Destroy may have emptied adProviders_ while consent was pending, so the captured pointer
        // is looked up before it is used.
        if (!IsStored(provider)) {
            onError("No Provider found.");
            return;
        }
        provider->TryShowInterstitialAd(std::move(onShown), std::move(onError));
    };
    if (adPrivacyManager_ != nullptr) adPrivacyManager_->TryRequestConsent(std::move(show));
    else
        show();
}

void AdManager::TryShowRewardedVideoAd(const IVideoAdDescription& description, RewardedCallback callback) {
    CrashlyticsLogger::Log("[AdManager.TryShowRewardedVideoAd] Method entry");
    const Decision decision = ShouldShowAd(&description);
    if (!decision.show) {
        // The reward flag is true here only when the cap was reached; there is no impression data
        // because nothing was shown.
        if (callback) callback(decision.grantReward, nullptr);
        return;
    }
    // The cancel menu's callback keeps this pointer, so the description has to live as long as
    // that menu can call back.
    const IVideoAdDescription* target = &description;
    std::weak_ptr<bool> token = alive_;
    auto closeCancelMenu = std::make_shared<std::function<void()>>();
    if (menus_ != nullptr)
        *closeCancelMenu = menus_->OpenCancelAdMenu([this, token, target] {
            if (!token.expired()) TryCancelRewardedVideoAd(*target);
        });
    const AdType analyticsType = description.videoAdAnalyticsType();
    IAdProvider* provider = decision.provider;
    auto show = [this, token, provider, analyticsType, closeCancelMenu, callback = std::move(callback)]() mutable {
        if (token.expired()) return;
        CrashlyticsLogger::Log("[AdManager.TryShowRewardedVideoAd] TryRequestConsent callback");
        SetupAd(analyticsType, AdTypeCategory::Rewarded,
                [this, closeCancelMenu, callback = std::move(callback)](
                    bool completed, std::shared_ptr<const IImpressionData> impressionData) {
                    CrashlyticsLogger::Log("[AdManager.TryShowRewardedVideoAd] InternalCallback local method");
                    // Empty when there are no menus, and then nothing is closed. The cancel menu
                    // goes before the caller's callback runs, because that callback may start
                    // another ad.
                    if (std::function<void()> close = std::move(*closeCancelMenu)) close();
                    if (interstitialVideoAdItem_ != nullptr)
                        interstitialVideoAdItem_->OnRewardedVideoAdViewed(Now(), completed);
                    if (callback) callback(completed, impressionData);
                    AdViewedEvent.Invoke(AdTypeCategory::Rewarded, completed);
                });
        auto onShown = [this, token](bool completed, std::shared_ptr<const IImpressionData> data) {
            if (!token.expired()) OnShownVideoAd(completed, std::move(data));
        };
        auto onError = [this, token, analyticsType](const std::string& error) {
            if (!token.expired()) OnVideoAdError(analyticsType, error);
        };
        // As with interstitials, a provider dropped during the consent wait is not called. Here
        // the failure goes through OnVideoAdError, so the player can see an error menu before the
        // caller is answered.
        if (!IsStored(provider)) {
            onError(ERROR_NO_PROVIDER_FOUND);
            return;
        }
        provider->TryShowRewardedAd(std::move(onShown), std::move(onError));
    };
    if (adPrivacyManager_ != nullptr) adPrivacyManager_->TryRequestConsent(std::move(show));
    else
        show();
}

void AdManager::TryCancelRewardedVideoAd(const IVideoAdDescription& description) {
    // Leaves adState_ alone: the view stays open until an answer reaches OnShownVideoAd.
    if (IAdProvider* provider = FindAvailableAdProvider(description)) provider->TryCancelRewardedAd();
}

// ---------------------------------------------------------------- one view

void AdManager::SetupAd(AdType analyticsType, AdTypeCategory category, AdState::Callback internalCallback) {
    // Opens the view that OnShownVideoAd completes later. The longer keep-alive and the sleep
    // setting made here are put back in FinalizeAdView.
    adState_ = std::make_unique<AdState>();
    adState_->Start(std::move(internalCallback));
    AdUtils::SendStartAnalyticsEvent(analyticsType);
    AdStartedEvent.Invoke(category);
    if (realTimeServiceManager_ != nullptr) realTimeServiceManager_->TrySetKeepAliveExtended(true);
    if (IsMainMenuActive()) engine::Application::sleepTimeout(engine::Application::NeverSleep);
}

// Shown, failed and error-menu outcomes all end here. The result is stored in the state first, and
// the caller hears of it through FinalizeAdView, at once or after the app returns to the
// foreground.
void AdManager::OnShownVideoAd(bool completed, std::shared_ptr<const IImpressionData> impressionData) {
    CrashlyticsLogger::Log(kOnShownVideoAdBreadcrumb);
    if (IsMainMenuActive()) engine::Application::sleepTimeout(engine::Application::SystemSetting);
    // A second answer for the same view (a late notification) would count it twice.
    if (adState_ == nullptr || adState_->completed) return;
    adState_->Complete(completed, std::move(impressionData));
    // Views that failed are counted as well, since errors arrive here with completed set to false.
    Prefs::SetInt(PrefName::AdViews, Prefs::SaturatingIncrement(Prefs::GetInt(PrefName::AdViews, 0)));
    FinalizeAdView();
}

void AdManager::FinalizeAdView() {
    CrashlyticsLogger::Log("[AdManager.FinalizeAdView]");
    // Needs both an answer and the foreground, in either order. If the answer comes in the
    // background, this returns with the state kept, and OnApplicationForeground calls again and
    // delivers it.
    if (backgrounded_ || adState_ == nullptr || !adState_->completed) return;
    // Taken first: the caller's callback may start the next ad.
    std::unique_ptr<AdState> state = std::move(adState_);
    state->TryFinalizeViewing();
    // A state present now means the callback has started another ad. The keep-alive and sleep
    // settings belong to that view, so putting them back here would take them away while it runs.
    if (adState_ != nullptr) return;
    if (IsMainMenuActive()) engine::Application::sleepTimeout(engine::Application::SystemSetting);
    if (realTimeServiceManager_ != nullptr) realTimeServiceManager_->TrySetKeepAliveExtended(false);
}

// The view stays open while the error menu is up, and the caller gets its failed result when the
// menu calls back. Without menus the result is delivered at once.
void AdManager::OnVideoAdError(AdType analyticsType, const std::string& error) {
    CrashlyticsLogger::Log("[AdManager.OnVideoAdError] TryShowRewardedVideoAd callback");
    AdUtils::SendErrorAnalyticsEvent(analyticsType, error);
    if (menus_ == nullptr) {
        OnShownVideoAd(false, nullptr);
        return;
    }
    std::weak_ptr<bool> token = alive_;
    menus_->OpenAdErrorMenu(error, [this, token] {
        if (!token.expired()) OnShownVideoAd(false, nullptr);
    });
}

void AdManager::OnApplicationBackground() {
    // Outside an ad view the change is ignored: providers are not told and the flag is not set.
    if (adState_ == nullptr) return;
    CrashlyticsLogger::Log("[AdManager.OnApplicationBackground]");
    MemoryUtils::LogAvailableMemory();
    for (auto& [id, provider] : adProviders_) provider->OnApplicationBackground();
    backgrounded_ = true;
}

void AdManager::OnApplicationForeground() {
    // FinalizeAdView does not release the state while backgrounded_ is set, so a view that went to
    // the background is normally still here on return and the flag gets cleared.
    if (adState_ == nullptr) return;
    MemoryUtils::LogAvailableMemory();
    for (auto& [id, provider] : adProviders_) provider->OnApplicationForeground();
    // Cleared before the call below, which would otherwise return early and leave the caller
    // unanswered.
    backgrounded_ = false;
    FinalizeAdView();
}

void AdManager::GetAdProvidersInfo() {
    if (interstitialVideoAdDescription_ == nullptr) return;
    if (IAdProvider* provider = FindAvailableAdProvider(*interstitialVideoAdDescription_)) provider->GetInfo();
}

// Can run at tear-down and again from the destructor; the second call does nothing. The manager's
// own subscriptions go first, so no application or purchase event reaches it halfway through.
void AdManager::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    journal_.Destroyed();
    initialization_.Unsubscribe();
    userReady_.Unsubscribe();
    purchasesInitialized_.Unsubscribe();
    purchaseCompleted_.Unsubscribe();
    // Every provider goes, also one still starting: nothing it started outlives the manager.
    for (ProviderEntry& entry : providers_) {
        // Subscriptions are dropped before the provider is destroyed, so events it raises on its
        // way out do not reach this manager.
        entry.subscriptions.clear();
        entry.provider->Destroy();
    }
    // The provider objects stay in providers_, but with this map empty no lookup finds one, so a
    // later request cannot choose a provider that was destroyed.
    adProviders_.clear();
    // The tear-down frees the user next, and the manager stays reachable until the next
    // start-up replaces it: an ad view still open ends with the run, unanswered.
    adState_.reset();
    interstitialVideoAdItem_ = nullptr;
    localUser_ = nullptr;
}

// Falls back to the system's UTC time when there is no game clock.
DateTime AdManager::Now() const { return gameDateTime_ != nullptr ? gameDateTime_->NowUtc() : DateTime::UtcNow(); }

// Without a current engine the answer is false and the scene manager is not asked, so callers
// leave the sleep timeout alone.
bool AdManager::IsMainMenuActive() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine != nullptr && engine::SceneManager::Get().ActiveSceneName() == "MainMenu";
}

}  // namespace brenmoor
