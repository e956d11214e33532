/*
 * Builds the ad manager on top of thin adapters that turn the real-time service, the purchase
 * manager and the menus into the narrow interfaces the ad code asks for. CreateAdManager first
 * fills in the shared provider services, then constructs one object that holds both the adapters
 * and the manager, so that they share one lifetime. The adapters borrow raw pointers from the main
 * controller and own none of them. Purchase events flow the other way: the adapter subscribes on
 * construction and raises them again in the ad code's own form.
 */
#include "root/AdsWiring.h"

#include "core/app/GameActionQueue.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/MetaItems.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "menus/ErrorMenus.h"
#include "meta/shop/ShopGameActions.h"
#include "meta/PurchaseManager.h"
#include "net/realtime/RealTimeServiceManager.h"
#include "root/MainController.h"
#include "services/adsdk/AdMediationSdk.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdProviderServices.h"
#include "social/AccountManager.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace {

class KeepAliveAdapter final : public IAdKeepAlive {
public:
    explicit KeepAliveAdapter(RealTimeServiceManager* manager) : manager_(manager) {}
    void TrySetKeepAliveExtended(bool keepAliveExtended) override {
        if (manager_ != nullptr) manager_->TrySetKeepAliveExtended(keepAliveExtended);
    }

private:
    RealTimeServiceManager* manager_;
};

// The store's prices are kept in hundredths of the local currency.
Decimal FromHundredths(int64_t cents) { return Decimal::FromUnits(cents, 2); }

class PurchasesAdapter final : public IAdPurchases {
public:
    explicit PurchasesAdapter(PurchaseManager* manager) : manager_(manager) {
        // Without a purchase manager nothing is subscribed, so this adapter forwards no events,
        // and its queries below answer false or "no value".
        if (manager_ == nullptr) return;
        // Both callbacks capture this adapter's address, so it must not be moved or copied while
        // they are subscribed.
        initialized_ = manager_->InitializedEvent.Subscribe([this](bool success) { InitializedEvent.Invoke(success); });
        completed_ = manager_->PurchaseCompletedEvent.Subscribe(
            [this](const std::optional<std::string>& error, const StoreProduct& product, const std::vector<BaseItem*>&) {
                // The purchased items are dropped; of the product only the fact whether it has
                // price data is passed on.
                PurchaseCompletedEvent.Invoke(error, product.hasPriceData());
            });
    }
    bool isInitialized() const override { return manager_ != nullptr && manager_->isInitialized(); }
    std::optional<Decimal> GetLocalCurrencyPrice(int32_t usdPriceTier) override {
        if (manager_ == nullptr) return std::nullopt;
        std::optional<int64_t> cents = manager_->GetLocalCurrencyPrice(usdPriceTier);
        // A price of 499 becomes the decimal 4.99. An unknown price stays empty instead of turning
        // into zero.
        return cents ? std::optional<Decimal>(FromHundredths(*cents)) : std::nullopt;
    }
    std::optional<Decimal> GetLocalCurrencyLifeTimeValue(const BrenmoorLocalUser& user) override {
        const IapTransactionItem* history = user.FindIapTransactionItem();
        // A user without a transaction history yields no value at all, which callers can tell
        // apart from a lifetime value of zero.
        if (history == nullptr || manager_ == nullptr) return std::nullopt;
        return FromHundredths(history->GetLocalCurrencyLifeTimeValue(*manager_));
    }

private:
    PurchaseManager* manager_;
    engine::Subscription initialized_;
    engine::Subscription completed_;
};

class MenusAdapter final : public IAdMenus {
public:
    std::function<void()> OpenCancelAdMenu(std::function<void()> cancelAction) override {
        // When the menu cannot be shown, the result is an empty function and cancelAction is
        // dropped without being called, so the caller has to test the result before calling it.
        if (!engine::Engine::HasCurrent() || !engine::Templates::Get().Contains(CancelAdMenu::PREFAB)) return nullptr;
        // The closer holds the menu weakly because the menu may be gone before the ad code wants
        // to close it; in that case calling the closer does nothing.
        engine::WeakRef<MenuBase> menu(CancelAdMenu::Create(MenuBase::topMenu(), std::move(cancelAction)));
        return [menu] {
            if (MenuBase* open = menu.Get()) open->OnBackClick();
        };
    }
    void OpenAdErrorMenu(const std::string& error, std::function<void()> confirmed) override {
        // The callback is passed on without being moved from, because it is still needed below
        // when Create returns null.
        if (engine::Engine::HasCurrent() && engine::Templates::Get().Contains(AdErrorMenu::PREFAB_PATH) &&
            AdErrorMenu::Create(error, confirmed) != nullptr)
            return;
        // Without the menu nobody could confirm: the view ends at once.
        if (confirmed) confirmed();
    }
    std::shared_ptr<IGameAction> CreateRemoveAdsGameAction(AdTypeCategory category) override {
        // Any category other than Interstitial gets the rewarded-ads action.
        if (category == AdTypeCategory::Interstitial) return std::make_shared<RemoveInterstitialAdsGameAction>();
        return std::make_shared<RemoveRewardedAdsGameAction>();
    }
};

// The adapters live exactly as long as the manager over them.
struct AdCollaborators {
    AdCollaborators(RealTimeServiceManager* realTime, PurchaseManager* purchases)
        : keepAlive(realTime), purchasesAdapter(purchases) {}
    KeepAliveAdapter keepAlive;
    PurchasesAdapter purchasesAdapter;
    MenusAdapter menus;
};

// The order of the bases matters: the collaborators are constructed before AdManager, which
// receives pointers to them, and are destroyed after it. With the bases swapped, the manager would
// be handed members that do not exist yet.
class WiredAdManager final : private AdCollaborators, public AdManager {
public:
    explicit WiredAdManager(MainController& mc)
        : AdCollaborators(mc.realTimeServiceManager.get(), mc.purchaseManager.get()),
          AdManager(mc, mc.adPrivacyManager, mc.accountManager.get(), &keepAlive, &purchasesAdapter,
                    mc.gameActionQueue.get(), &mc, mc.gameDateTime, &menus) {}
};

}  // namespace

ScriptedAdMediationSdk& DeviceAdMediationSdk() {
    static ScriptedAdMediationSdk sdk;
    return sdk;
}

std::unique_ptr<AdManager> CreateAdManager(MainController& mainController) {
    AdProviderServices& services = AdProviderServices::Get();
    // An SDK that is already set is kept, so a caller can put its own in place beforehand. The
    // user lookup below is replaced on each call.
    if (services.mediationSdk == nullptr) services.mediationSdk = &DeviceAdMediationSdk();
    services.localUserOf = [](IAccountManager* accounts) -> LocalUser* {
        return accounts != nullptr ? accounts->localUser() : nullptr;
    };
    return std::make_unique<WiredAdManager>(mainController);
}

}  // namespace brenmoor
