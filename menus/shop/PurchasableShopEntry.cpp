/*
 * Fills a shop entry from a purchasable's description and carries a click on its buy button
 * through to the callback that receives the items. Both concrete entries run the base
 * SetPurchasable first, then write their price or cost and bind the button. Game services are
 * fetched through ShopEntryServices::Current() at the moment of use, and a missing one ends or
 * shortens the step. While a purchase runs, the entry is marked waiting and its button is
 * disabled, until PurchaseFinished or OnPurchaseShopProduct releases it. Subscriptions and the
 * alive_ token tie late callbacks to the entry's lifetime.
 */
#include "menus/shop/PurchasableShopEntry.h"

#include <typeinfo>
#include <utility>

#include "backend/nodes/ValidationResultNodes.h"
#include "backend/services/IValidationService.h"
#include "core/app/IGameActionQueue.h"
#include "core/app/IMainController.h"
#include "core/localization/ILocalization.h"
#include "core/time/DateTime.h"
#include "core/time/GameDateTime.h"
#include "core/utils/AssetReference.h"
#include "core/utils/ImageExtensions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/Costs.h"
#include "data/items/ItemComponents.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/Rewards.h"
#include "data/items/ShopProducts.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/common/ConfirmMenu.h"
#include "meta/IapRewardManager.h"
#include "meta/PurchaseEventManager.h"
#include "meta/PurchaseManager.h"
#include "meta/shop/ShopGameActions.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"
#include "services/attribution/AttributionBehaviour.h"
#include "services/store/Store.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/CostFields.h"

namespace brenmoor {
namespace purchasable_shop_entry {

// Falls back to the key itself when no localization service exists, so callers can append the
// result without a check.
std::string Localized(const std::string& key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : key;
}

}  // namespace purchasable_shop_entry

// One instance for the whole program, built on the first call, so the source can be set before any
// entry exists.
ShopEntryServices& ShopEntryServices::Get() {
    static ShopEntryServices services;
    return services;
}

// Calls the source anew each time rather than caching, so an entry sees the services as they are
// now. With no source set, the result holds null pointers and empty functions, which is why
// callers test each member before use.
ShopEntryContext ShopEntryServices::Current() {
    const ShopEntryServices& services = Get();
    return services.source ? services.source() : ShopEntryContext{};
}

// ---------------------------------------------------------------- tooltip

void PurchasableTooltip::SetRewards(std::vector<const RewardDescription*> value) {
    rewards = std::move(value);
    Rebuild();
}

// Builds the text again on each enable, so it follows the localization in force at that moment. An
// empty list is skipped and leaves the label as it was.
void PurchasableTooltip::OnEnable() {
    Tooltip::OnEnable();
    if (!rewards.empty()) Rebuild();
}

// A reward of 250 whose name localizes to "Gems" gives the line "250 Gems". Null rewards are left
// out and take no line.
std::string PurchasableTooltip::BuildText(const std::vector<const RewardDescription*>& rewards) {
    std::string text = purchasable_shop_entry::Localized("PurchasableTooltipTitle") + "\n\n";
    for (const RewardDescription* reward : rewards) {
        if (reward == nullptr) continue;
        text += std::to_string(reward->GetCount()) + " " + purchasable_shop_entry::Localized(reward->GetName());
        if (const auto* resource = dynamic_cast<const BaseResourceRewardDescription*>(reward)) {
            const ItemDescription* item = resource->resourceItemDescription;
            const auto* card = item != nullptr ? item->FindComponentDescription<CardComponentDescription>() : nullptr;
            if (card != nullptr)
                text += " - " + purchasable_shop_entry::Localized(std::string(engine::EnumName(card->cosmeticType)));
        }
        text += "\n";
    }
    // The text ends in a line feed even with no rewards, because the title adds two, so there is a
    // character to remove in both cases.
    text.pop_back();
    return text;
}

// Sets the text first, as the preferred height depends on it, then resizes by the difference
// instead of to a fixed size. With a label 80 high that now needs 120, label and background both
// grow by 40, so the margin between them stays the same. A shorter text gives a negative
// difference and shrinks both.
void PurchasableTooltip::Rebuild() {
    if (description == nullptr) return;
    description->text = BuildText(rewards);
    auto* rect = description->gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const float difference = description->preferredHeight() - rect->sizeDelta.y;
    rect->sizeDelta.y += difference;
    if (bgTransform != nullptr) bgTransform->sizeDelta.y += difference;
}

// ---------------------------------------------------------------- common entry

PurchasableShopEntry::~PurchasableShopEntry() = default;

// Lets an entry fill itself from its id, without a callback. An id of 0, no database or an unknown
// id leaves the entry untouched.
void PurchasableShopEntry::Start() {
    if (purchasableReference == 0 || !DescriptionDatabase::HasInstance()) return;
    const auto* loaded = DescriptionDatabase::instance().FindDescription<PurchasableDescription>(purchasableReference);
    if (loaded != nullptr) SetPurchasable(loaded, nullptr);
}

// The result mixes pointers to the purchasable's own rewards with pointers to objects in `keep`,
// so both must outlive it. Growing `keep` moves the unique_ptrs but not the rewards they own,
// which keeps earlier pointers valid. A chest with a random-drop text and two rewards of its own
// yields three entries.
std::vector<const RewardDescription*> PurchasableShopEntry::EffectiveRewards(
    const PurchasableDescription& purchasable, std::vector<std::unique_ptr<RewardDescription>>& keep) {
    std::vector<const RewardDescription*> effective;
    for (const RewardDescription* reward : purchasable.rewards.rewards()) {
        const auto* resource = dynamic_cast<const BaseResourceRewardDescription*>(reward);
        const auto* chest = resource != nullptr
                                ? dynamic_cast<const ChestItemDescription*>(resource->resourceItemDescription)
                                : nullptr;
        if (chest == nullptr) {
            effective.push_back(reward);
            continue;
        }
        if (!chest->randomDropRewardText.empty()) {
            keep.push_back(
                std::make_unique<DummyRewardDescription>(chest->randomDropRewardText, chest->GetMinDropCount()));
            effective.push_back(keep.back().get());
        }
        // Chests are opened one level deep: a chest among these inner rewards is added as it is.
        for (const RewardDescription* inner : chest->rewards.rewards()) effective.push_back(inner);
    }
    return effective;
}

// A null value is still stored, together with the callback, but what the entry displays is not
// cleared.
void PurchasableShopEntry::SetPurchasable(const PurchasableDescription* value,
                                          std::function<void(const std::vector<BaseItem*>&)> callback) {
    purchasable = value;
    purchasedCallback = std::move(callback);
    if (purchasable == nullptr) return;
    const std::vector<const RewardDescription*> rewards = purchasable->rewards.rewards();
    // Text slots match rewards by position, and a count of 1 is not written. With three slots and
    // rewards of 5 and 1, the first slot shows its count and the other two are hidden, which also
    // clears what an earlier purchasable left there.
    for (size_t i = 0; i < rewardCountTexts.size(); ++i) {
        engine::Text* text = rewardCountTexts[i];
        if (text == nullptr) continue;
        if (i < rewards.size() && rewards[i]->GetCount() > 1) {
            text->gameObject().SetActive(true);
            text->text = ShopUtils::GetCountString(*rewards[i]);
        } else {
            text->gameObject().SetActive(false);
        }
    }
    if (iconContainer != nullptr) {
        iconSprite.clear();
        const auto* first =
            rewards.empty() ? nullptr : dynamic_cast<const BaseResourceRewardDescription*>(rewards.front());
        // The purchasable's own sprite comes first. Without one, the first reward's item supplies
        // a sprite icon or, if it can't, a template icon. With neither source the icon is switched
        // off.
        if (!purchasable->iconSpriteReference.empty()) {
            iconSprite = purchasable->iconSpriteReference;
            iconContainer->SetEnabled(true);
            AssetReference reference(iconSprite);
            ImageExtensions::LoadSpriteAsync(iconContainer, reference);
        } else if (first != nullptr && first->resourceItemDescription != nullptr && templateIconContainer != nullptr) {
            const ItemDescription& item = *first->resourceItemDescription;
            if (item.CreateSpriteIcon(iconContainer->gameObject().transform())) {
                iconContainer->SetEnabled(true);
                templateIconContainer->gameObject().SetActive(false);
            } else {
                iconContainer->SetEnabled(false);
                templateIconContainer->gameObject().SetActive(true);
                item.CreateIcon(*templateIconContainer);
            }
        } else {
            iconContainer->SetEnabled(false);
        }
    }
    // The tooltip holds raw pointers into dummyRewards_, so the old lines and the tooltip's list
    // have to be replaced in the same call.
    dummyRewards_.clear();
    std::vector<const RewardDescription*> effective = EffectiveRewards(*purchasable, dummyRewards_);
    // Counts the unfolded rewards: a single chest that holds two rewards gets the button, a single
    // plain reward does not.
    if (tooltipButton != nullptr) tooltipButton->SetActive(effective.size() > 1);
    if (tooltip != nullptr) tooltip->SetRewards(std::move(effective));
}

void PurchasableShopEntry::BindBuyButton() {
    if (buyButton == nullptr) return;
    // SetPurchasable may run many times on one entry. Without the clear, handlers would pile up
    // and one click would call OnBuyClick more than once.
    buyButton->onClick.Clear();
    buyButton->onClick.Add(this, [this] { OnBuyClick(); });
}

MenuBase* PurchasableShopEntry::holdingMenu() const { return gameObject().GetComponentInParent<MenuBase>(); }

void PurchasableShopEntry::OnPurchased(const std::vector<BaseItem*>& items) {
    const ShopEntryContext context = ShopEntryServices::Current();
    if (context.gameActionQueue != nullptr) {
        if (showPurchaseComplete) ShowPurchaseCompleteGameAction::TryEnqueue(*context.gameActionQueue, purchasable);
        // Each lands at the very front: they run last item first, the complete menu after.
        IapRewardManager::ShowRewards(*context.gameActionQueue, items);
    }
    // Runs with or without a queue, so the caller hears of the purchase even when no follow-up
    // screens can be shown.
    if (purchasedCallback) purchasedCallback(items);
}

// ---------------------------------------------------------------- store product

const IapDescription* IapShopEntry::iap() const { return dynamic_cast<const IapDescription*>(purchasable); }

// Shows "?" when there is no purchase manager, when the purchasable is not a store product, or
// when the manager doesn't know its SKU.
void IapShopEntry::WritePrice() {
    if (priceText == nullptr) return;
    const ShopEntryContext context = ShopEntryServices::Current();
    const IapDescription* product = iap();
    const StoreProduct* store = context.purchaseManager != nullptr && product != nullptr
                                    ? context.purchaseManager->GetProduct(product->skuId)
                                    : nullptr;
    priceText->text = store != nullptr ? store->localizedPriceString : "?";
}

void IapShopEntry::SetPurchasable(const PurchasableDescription* value,
                                  std::function<void(const std::vector<BaseItem*>&)> callback) {
    PurchasableShopEntry::SetPurchasable(value, std::move(callback));
    const ShopEntryContext context = ShopEntryServices::Current();
    // Drops the wait left by an earlier call, so at most one initialization handler per entry is
    // active.
    initialized_.Unsubscribe();
    if (context.purchaseManager != nullptr && context.purchaseManager->isInitialized()) {
        WritePrice();
    } else {
        if (priceText != nullptr) priceText->text = "?";
        // Until the store is ready the price stays "?". The handler reads the current purchasable
        // when the event fires, and a failed initialization leaves the "?" in place.
        if (context.purchaseManager != nullptr)
            initialized_ = context.purchaseManager->InitializedEvent.Subscribe([this](bool success) {
                if (success) WritePrice();
            });
    }
    if (uiGuildGiftRoot != nullptr)
        uiGuildGiftRoot->SetActive(purchasable != nullptr && context.hasGuildGift &&
                                   context.hasGuildGift(*purchasable));
    BindBuyButton();
}

void IapShopEntry::OnBuyClick() {
    Tooltip::HideActiveTooltip();
    const IapDescription* product = iap();
    if (product == nullptr) return;
    const ShopEntryContext context = ShopEntryServices::Current();
    if (context.purchaseManager == nullptr || !context.purchaseManager->isInitialized() ||
        context.purchaseEventManager == nullptr) {
        PurchaseProductGameAction::OpenFailMenu(std::string(), nullptr);
        return;
    }
    // Clears what an earlier click may have left, so a completion or failure reaches this entry
    // once.
    completed_.Unsubscribe();
    failed_.Unsubscribe();
    if (context.iapRewardManager != nullptr)
        completed_ = context.iapRewardManager->IAPPurchaseCompleteEvent.Subscribe(
            [this](const std::vector<BaseItem*>& items) { PurchaseComplete(items); });
    failed_ = context.purchaseEventManager->PurchaseFailedEvent.Subscribe([this] { PurchaseFinished(); });
    waiting_ = true;
    if (buyButton != nullptr) buyButton->SetInteractable(false);
    purchaseProductGameAction = context.purchaseEventManager->EnqueuePurchaseProductGameAction(*product, uiSource);
    BuyButtonClickedEvent.Invoke();
}

// Shared end of success, failure and destruction. It can run with nothing pending: the
// unsubscribes and the empty action then have no effect.
void IapShopEntry::PurchaseFinished() {
    completed_.Unsubscribe();
    failed_.Unsubscribe();
    waiting_ = false;
    if (buyButton != nullptr) buyButton->SetInteractable(true);
    // Moving the action into a local empties the member before Finish() runs, so a nested call to
    // this method would not finish the same action twice.
    if (std::shared_ptr<PurchaseProductGameAction> action = std::move(purchaseProductGameAction)) action->Finish();
}

void IapShopEntry::PurchaseComplete(const std::vector<BaseItem*>& items) {
    // Releases the entry before the callback, which therefore finds the button enabled and may
    // start another purchase.
    PurchaseFinished();
    if (purchasedCallback) purchasedCallback(items);
}

void IapShopEntry::OnDestroy() {
    initialized_.Unsubscribe();
    // The button goes with the entry.
    buyButton = nullptr;
    // Ends a purchase action still held by the entry and drops the handlers that capture `this`.
    // The purchased callback is not run.
    PurchaseFinished();
}

// ---------------------------------------------------------------- game-currency product

const ShopProductDescription* ShopProductShopEntry::shopProduct() const {
    // Null for no purchasable and for one of another kind, so callers need a single test.
    return dynamic_cast<const ShopProductDescription*>(purchasable);
}

void ShopProductShopEntry::SetPurchasable(const PurchasableDescription* value,
                                          std::function<void(const std::vector<BaseItem*>&)> callback) {
    PurchasableShopEntry::SetPurchasable(value, std::move(callback));
    // Only the first cost is displayed. first() hands over ownership, and the object is freed once
    // SetCost returns.
    if (const ShopProductDescription* product = shopProduct(); product != nullptr && costField != nullptr)
        if (std::unique_ptr<CostDescription> first = product->costs.first()) costField->SetCost(*first);
    BindBuyButton();
}

void ShopProductShopEntry::OnBuyClick() {
    Tooltip::HideActiveTooltip();
    const ShopProductDescription* product = shopProduct();
    const ShopEntryContext context = ShopEntryServices::Current();
    if (product == nullptr || context.localUser == nullptr) return;
    MenuBase* prevMenu = holdingMenu();
    // A true result means the shortage was dealt with by a menu, so the click ends before any
    // confirmation.
    if (NotEnoughResourceMenus::TryCreate(*context.localUser, product->costs, prevMenu, false)) return;
    std::unique_ptr<CostDescription> first = product->costs.first();
    // A free product has nothing to confirm and goes straight to the request.
    if (first == nullptr || first->GetCount() == 0) {
        OnConfirm();
        return;
    }
    // Currency is never spent unconfirmed.
    if (!context.openConfirmMenu) return;
    // The menu can outlive this entry. alive_ is released with the entry, so the weak pointer has
    // to be tested before `this` is used.
    std::weak_ptr<bool> alive = alive_;
    context.openConfirmMenu(*product, prevMenu, [this, alive] {
        if (!alive.expired()) OnConfirm();
    });
}

void ShopProductShopEntry::OnConfirm() {
    const ShopProductDescription* product = shopProduct();
    const ShopEntryContext context = ShopEntryServices::Current();
    if (product == nullptr || context.validationService == nullptr) return;
    // The waiting state and loading screen are set before the request. Set afterwards, they would
    // remain on if the reply arrived within the call itself.
    waiting_ = true;
    if (buyButton != nullptr) buyButton->SetInteractable(false);
    if (context.loadingScreen != nullptr) context.loadingScreen->ShowLoadingScreen();
    std::weak_ptr<bool> alive = alive_;
    // Copied for the callback, which must be able to hide the screen without reading a member when
    // the entry is gone.
    ILoadingScreen* loadingScreen = context.loadingScreen;
    context.validationService->PurchaseShopProduct(
        *product, [this, alive, loadingScreen](PurchaseShopProductValidationResultNode* result) {
            if (alive.expired()) {
                if (loadingScreen != nullptr) loadingScreen->HideLoadingScreen();
                return;
            }
            OnPurchaseShopProduct(result);
        });
}

void ShopProductShopEntry::OnPurchaseShopProduct(PurchaseShopProductValidationResultNode* result) {
    const ShopEntryContext context = ShopEntryServices::Current();
    // Released ahead of every early return below, so a refusal or a missing product can't leave
    // the button disabled or the screen covered.
    waiting_ = false;
    if (buyButton != nullptr) buyButton->SetInteractable(true);
    if (context.loadingScreen != nullptr) context.loadingScreen->HideLoadingScreen();
    const ShopProductDescription* product = shopProduct();
    BrenmoorLocalUser* user = context.localUser;
    if (product == nullptr || user == nullptr) return;
    // A refused or unanswered purchase took nothing on the backend: nothing changes here.
    if (result == nullptr || result->HasError()) {
        engine::Log::Warning("[ShopProductShopEntry] the purchase of " + product->name + " was refused");
        PurchaseProductGameAction::OpenFailMenu(std::string(), nullptr);
        return;
    }
    // Gathers what each cost actually took, as one cost may return several entries. Attribution
    // and analytics report this list, not the listed price.
    std::vector<ResourceCostDescription> deducted;
    for (const std::unique_ptr<CostDescription>& cost : product->costs.costs()) {
        std::vector<ResourceCostDescription> taken = cost->Deduct(*user);
        deducted.insert(deducted.end(), taken.begin(), taken.end());
    }
    // A reply without reward items is passed on as null.
    std::vector<BaseItem*> items = AddRewardItems(*user, result->rewardItems ? &*result->rewardItems : nullptr);
    // If the database, its description or the item is missing, only this record is skipped and the
    // purchase carries on.
    if (DescriptionDatabase::HasInstance())
        if (const auto* recordDescription =
                DescriptionDatabase::instance().FindDescription<ShopProductTransactionItemDescription>())
            if (auto* record = user->FindOrCreateItem<ShopProductTransactionItem>(*recordDescription))
                // The game clock, as the offers read the record against their runs on it.
                record->RegisterPurchasedShopProduct(product->id, GameDateTime::instance != nullptr
                                                                      ? GameDateTime::instance->NowUtc()
                                                                      : DateTime::UtcNow());
    if (AttributionBehaviour* attribution = AttributionBehaviour::instance()) attribution->OnSpendCurrency(deducted);
    DeltaDnaAnalyticsEvent event(AnalyticsEventName::gemTransaction);
    event.AddParam(AnalyticsEventParameter::productName, product->name);
    event.AddResourceCosts(deducted);
    event.AddEarnedItems(items);
    AnalyticsUtils::SendAndRecord(event);
    // Comes last, so the screens and the callback see the user with costs deducted, items added
    // and the purchase recorded.
    OnPurchased(items);
}

}  // namespace brenmoor
