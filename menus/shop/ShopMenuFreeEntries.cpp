/*
 * Runs the shop rows that carry live state of their own. The two free rows share one cycle: Start
 * and OnEnable call Refresh, Refresh picks the open or locked panel and, while locked, starts a
 * wait, the wait calls Refresh again when the moment comes, and OnDisable stops it. A click hands
 * the work to the chest manager or to the gift video hook, and the row refreshes once that has
 * gone through. The other two rows write their texts when they are shown and again when the
 * language changes. Services come through From, so a missing one is a null pointer that the rows
 * test for.
 */
#include "menus/shop/ShopMenuFreeEntries.h"

#include <string>
#include <utility>

#include "core/diagnostics/CrashlyticsLogger.h"
#include "core/localization/ILocalization.h"
#include "core/time/DateTime.h"
#include "core/time/GameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/AccountItems.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/QueuedChests.h"
#include "data/items/Rewards.h"
#include "data/items/ShopProducts.h"
#include "data/items/VideoAdItems.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "menus/account/FacebookIncentive.h"
#include "menus/account/GameLoginMenu.h"
#include "menus/chests/QueuedChestMenu.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "menus/shop/ShopMenuServices.h"
#include "meta/ChestManager.h"
#include "meta/PurchaseManager.h"
#include "services/ads/AdManager.h"
#include "social/ISocialPlatformManager.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/AppointmentTimers.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor {

namespace shop_menu_free_entries {

// Calling an empty std::function throws std::bad_function_call, so an unset hook is turned into
// null here and the callers need only a null check.
template <typename T>
T* From(const std::function<T*()>& source) {
    return source ? source() : nullptr;
}

// The entry's own clock comes first, then the global game clock, and the device's UTC time only
// when neither exists.
DateTime Now(IGameDateTime* clock) {
    if (clock != nullptr) return clock->NowUtc();
    if (GameDateTime::instance != nullptr) return GameDateTime::instance->NowUtc();
    return DateTime::UtcNow();
}

// A lookup that throws is logged and becomes null, the same result as having no database, so an id
// without a description leaves its row idle instead of breaking the menu.
template <typename T>
const T* FindDescription(int32_t id) {
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    try {
        return DescriptionDatabase::instance().FindDescription<T>(id);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[PurchaseMenu] ") + e.what());
        return nullptr;
    }
}

// Compares with the object's own flag, not with its state in the hierarchy, so a panel under a
// hidden shop is still switched correctly and is ready when the shop is shown.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

// Waits for the moment on the game clock (frame by frame on the device's clock without one),
// then refreshes the entry: a free chest or gift that unlocks while the shop is open.
template <typename Entry>
engine::Routine RefreshWhenDue(Entry& entry, IGameDateTime* clock, DateTime time) {
    // Both waits end at the moment itself: with 12:00:00 due, a frame at 11:59:59 waits on and one
    // at 12:00:00 goes through. The entry is held by reference, so the routine must not outlive
    // it; OnDisable stops it.
    if (clock != nullptr)
        co_await clock->WaitUntilDateTimeUtc(time);
    else
        while (Now(nullptr) < time) co_await engine::NextFrame{};
    // This routine still counts as running here, and Refresh starts no wait while refreshRoutine
    // runs. Dropping the handle first lets Refresh begin a new wait if the entry turns out to be
    // still locked, for instance because its unlock time moved.
    entry.refreshRoutine.Reset();
    entry.Refresh();
}

// Without a localization the key itself is shown, so the text is never left blank for that reason.
std::string Localized(const std::string& key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : key;
}

}  // namespace shop_menu_free_entries

namespace entries = shop_menu_free_entries;

// ---- the free chest ----

void FreeChestPurchaseEntry::Awake() {
    queuedChestItemDescription = entries::FindDescription<QueuedChestItemDescription>(FREE_QUEUED_CHEST_DESCRIPTION_ID);
    if (gameDateTime == nullptr) gameDateTime = entries::From(ShopMenuServices::Get().gameDateTime);
}

// The user's chest is looked up once, here, and not in Awake. If the user has none,
// queuedChestItem stays null and Refresh and OnOpenClick do nothing.
void FreeChestPurchaseEntry::Start() {
    started_ = true;
    BrenmoorLocalUser* user = entries::From(ShopMenuServices::Get().localUser);
    if (user != nullptr && queuedChestItemDescription != nullptr)
        queuedChestItem = user->FindItem<QueuedChestItem>(queuedChestItemDescription->id);
    if (timeLeftText != nullptr && queuedChestItem != nullptr)
        timeLeftText->SetAppointment(&queuedChestItem->unlockAppointment);
    Refresh();
}

// Until Start has found the chest there is nothing to refresh. On later activations this restarts
// the wait that OnDisable stopped and catches an unlock that came while the row was hidden.
void FreeChestPurchaseEntry::OnEnable() {
    if (started_) Refresh();
}

void FreeChestPurchaseEntry::OnDisable() {
    refreshRoutine.Stop();
    refreshRoutine.Reset();
}

void FreeChestPurchaseEntry::Refresh() {
    if (queuedChestItem == nullptr) return;
    const bool canOpen = queuedChestItem->CanOpen(entries::Now(gameDateTime));
    entries::SetActive(openPanel, canOpen);
    entries::SetActive(lockedPanel, !canOpen);
    // No second wait is started beside a running one, and none on an inactive object, where
    // OnEnable will call Refresh again. An appointment without a complete time starts no wait
    // either, so the row stays locked until something else refreshes it.
    if (canOpen || refreshRoutine.IsRunning() || !gameObject().activeInHierarchy()) return;
    if (std::optional<DateTime> at = queuedChestItem->unlockAppointment.GetCompleteTime())
        refreshRoutine = StartCoroutine(entries::RefreshWhenDue(*this, gameDateTime, *at));
}

void FreeChestPurchaseEntry::OnOpenClick() {
    Tooltip::HideActiveTooltip();
    ChestManager* chests = entries::From(ShopMenuServices::Get().chestManager);
    if (chests == nullptr || queuedChestItem == nullptr) return;
    MenuBase* menu = gameObject().GetComponentInParent<MenuBase>();
    ChestItem* opened = nullptr;
    // TryOpen decides, whatever panel was showing when the click came; if it refuses, the row is
    // left as it is. The callback writes to a local variable, so it has to run before TryOpen
    // returns.
    if (!chests->TryOpen(*queuedChestItem, [&opened](ChestItem* chest, ChestOpenMethod) { opened = chest; })) return;
    // Refreshed before the reveal menu is created, so the row is up to date and waiting for the
    // next unlock behind it.
    Refresh();
    if (opened != nullptr) ChestRevealMenu::Create(*opened, menu, ChestOpenMethod::Time, nullptr, true, nullptr);
}

// ---- the free gift video ----

void FreeGiftPurchaseEntry::Awake() {
    const ShopMenuServices& services = ShopMenuServices::Get();
    if (gameDateTime == nullptr) gameDateTime = entries::From(services.gameDateTime);
    if (purchaseManager == nullptr) purchaseManager = entries::From(services.purchaseManager);
    if (adManager == nullptr) adManager = entries::From(services.adManager);
    giftVideoAdItemDescription = entries::FindDescription<GiftVideoAdItemDescription>(giftVideoAdType);
    BrenmoorLocalUser* user = entries::From(services.localUser);
    // Unlike the free chest, the gift's item is created for a user who does not have one yet.
    if (user != nullptr && giftVideoAdItemDescription != nullptr)
        giftVideoAdItem = user->FindOrCreateItem<GiftVideoAdItem>(*giftVideoAdItemDescription);
}

void FreeGiftPurchaseEntry::Start() {
    started_ = true;
    if (timeLeftText != nullptr && giftVideoAdItem != nullptr)
        timeLeftText->SetAppointment(&giftVideoAdItem->resetViewsAppointment);
    // Refresh does not touch the label. It is written in Start and after each completed purchase,
    // whichever product was bought. The subscription lasts until OnDestroy, so a purchase made
    // while the row is hidden counts too.
    if (purchaseManager != nullptr)
        purchaseCompleted_ = purchaseManager->PurchaseCompletedEvent.Subscribe(
            [this](const std::optional<std::string>&, const StoreProduct&, const std::vector<BaseItem*>&) {
                RefreshLabel();
            });
    Refresh();
    RefreshLabel();
}

void FreeGiftPurchaseEntry::OnEnable() {
    if (started_) Refresh();
}

void FreeGiftPurchaseEntry::OnDisable() {
    refreshRoutine.Stop();
    refreshRoutine.Reset();
}

void FreeGiftPurchaseEntry::OnDestroy() {
    *alive_ = false;
    // The handler holds a bare pointer to this entry, so it must be gone before the entry is.
    purchaseCompleted_.Unsubscribe();
}

void FreeGiftPurchaseEntry::Refresh() {
    if (giftVideoAdItem == nullptr) return;
    const bool canClaim = giftVideoAdItem->CanClaim(entries::Now(gameDateTime));
    entries::SetActive(openPanel, canClaim);
    entries::SetActive(lockedPanel, !canClaim);
    if (canClaim || refreshRoutine.IsRunning() || !gameObject().activeInHierarchy()) return;
    if (std::optional<DateTime> at = giftVideoAdItem->resetViewsAppointment.GetCompleteTime())
        refreshRoutine = StartCoroutine(entries::RefreshWhenDue(*this, gameDateTime, *at));
}

void FreeGiftPurchaseEntry::RefreshLabel() {
    // Without an ad manager or a description the cap counts as not reached and the watch text
    // shows.
    const bool capReached =
        adManager != nullptr && giftVideoAdItemDescription != nullptr && adManager->IsCapReached(*giftVideoAdItemDescription);
    entries::SetActive(claimText, capReached);
    entries::SetActive(watchText, !capReached);
}

void FreeGiftPurchaseEntry::OnOpenClick() {
    CrashlyticsLogger::Log("[FreeGiftPurchaseEntry.OnOpenClick] Shop window gem/coin ad buttons");
    Tooltip::HideActiveTooltip();
    const ShopMenuServices& services = ShopMenuServices::Get();
    if (!services.showGiftVideo || giftVideoAdItemDescription == nullptr) return;
    // The video may end after the shop has been closed. The callbacks keep their own share of the
    // flag, which outlives the entry, and test it before they touch any member.
    std::shared_ptr<bool> alive = alive_;
    services.showGiftVideo(*giftVideoAdItemDescription,
                           [this, alive](bool completed, const std::vector<std::shared_ptr<const Reward>>& rewards) {
                               // Rewards are shown even if the entry is gone: the rewards menu
                               // then opens over the top menu instead of the shop, and the refresh
                               // afterwards does nothing. A view that was broken off or brought no
                               // rewards goes straight to the refresh.
                               if (completed && !rewards.empty()) {
                                   const ShopMenuServices& current = ShopMenuServices::Get();
                                   MenuBase* menu = *alive ? gameObject().GetComponentInParent<MenuBase>()
                                                           : MenuBase::topMenu();
                                   auto refresh = [this, alive] {
                                       if (*alive) Refresh();
                                   };
                                   if (current.openGiftRewardsMenu)
                                       current.openGiftRewardsMenu(rewards, menu, refresh);
                                   else
                                       refresh();
                                   return;
                               }
                               if (*alive) Refresh();
                           });
}

// ---- the contents of a chest sold in the shop ----

void PurchaseChestItemsPurchaseEntry::Awake() {
    if (shopProductDescription == nullptr)
        shopProductDescription = entries::FindDescription<ShopProductDescription>(shopProductReference);
}

void PurchaseChestItemsPurchaseEntry::Start() {
    started = true;
    WriteName();
    FillRows();
}

// The language may have changed while the row was hidden, so the name is written again. The rows
// are filled once, in Start.
void PurchaseChestItemsPurchaseEntry::OnEnable() {
    if (started) WriteName();
}

void PurchaseChestItemsPurchaseEntry::WriteName() {
    if (nameText != nullptr && shopProductDescription != nullptr)
        nameText->text = entries::Localized(shopProductDescription->name);
}

void PurchaseChestItemsPurchaseEntry::FillRows() {
    if (shopProductDescription == nullptr) return;
    // Only the first reward counts, so a chest in second place is not shown. dynamic_cast of a
    // null pointer gives null, which covers a product without rewards; in each such case the rows
    // keep what they had.
    const auto* first = dynamic_cast<const BaseResourceRewardDescription*>(shopProductDescription->rewards.first());
    const auto* chest =
        first != nullptr ? dynamic_cast<const ChestItemDescription*>(first->resourceItemDescription) : nullptr;
    if (chest == nullptr) return;
    for (QueuedChestBaseRewardEntry* row : rewardEntries)
        if (row != nullptr) row->SetRewards(chest->rewards);
    if (cosmeticRewardEntry != nullptr) cosmeticRewardEntry->SetChestItemDescription(*chest);
}

// ---- the Facebook sign-in incentive ----

void FacebookIncentiveShopEntry::Awake() {
    if (socialPlatformManager == nullptr)
        socialPlatformManager = entries::From(FacebookIncentiveServices::Get().facebookPlatformManager);
}

void FacebookIncentiveShopEntry::Start() {
    const FacebookIncentiveServices& services = FacebookIncentiveServices::Get();
    if (status != nullptr)
        status->Initialize(entries::From(services.localUser), socialPlatformManager,
                           entries::From(services.accountManager), entries::From(services.loadingScreen), true);
}

void FacebookIncentiveShopEntry::OnEnable() {
    const BrenmoorLocalUser* user = entries::From(FacebookIncentiveServices::Get().localUser);
    // A user who already has the incentive item never sees the row: it switches itself off before
    // it writes texts or subscribes.
    if (user != nullptr && user->HasItem<FacebookIncentiveItem>()) {
        gameObject().SetActive(false);
        return;
    }
    WriteTexts();
    if (socialPlatformManager != nullptr)
        authenticated_ = socialPlatformManager->AuthenticationEvent.Subscribe([this](bool success, const LoginNodePtr&) {
            if (success) gameObject().SetActive(false);
        });
}

void FacebookIncentiveShopEntry::WriteTexts() {
    const FacebookIncentiveItemDescription* incentive =
        DescriptionDatabase::HasInstance() ? DescriptionDatabase::instance().FindDescription<FacebookIncentiveItemDescription>()
                                           : nullptr;
    const RewardDescription* reward = incentive != nullptr ? incentive->rewards.first() : nullptr;
    const std::string count = std::to_string(reward != nullptr ? reward->GetCount() : 0);
    if (rewardCount != nullptr) rewardCount->text = count;
    if (ILocalization* localization = ILocalization::instance()) {
        // The token must be set before the text is fetched, since the count goes into the text at
        // that point. The count is 0 when there is no incentive or it has no reward.
        localization->SetReplacementToken("count", count);
        if (advantageLabel != nullptr)
            advantageLabel->text = localization->GetWithReplacementTokens("ShopFacebookIncentiveAdvantage1");
    }
}

void FacebookIncentiveShopEntry::OnDisable() { authenticated_.Unsubscribe(); }

}  // namespace brenmoor
