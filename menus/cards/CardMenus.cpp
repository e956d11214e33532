/*
 * Runs the small menus around a cosmetic card: buying it, celebrating it, confirming its equipping
 * and explaining how to obtain it. Each menu's static Create builds the prefab over a previous
 * menu and hands the card to Show, which keeps what later clicks need and draws icon and name. A
 * purchase starts in the price button, which deducts the cost, grants the item and calls back; the
 * buy menu then replaces itself with the unlocked menu. Menus and button hold plain pointers to
 * card descriptions they don't own, so a description must outlive the menu showing it.
 */
#include "menus/cards/CardMenus.h"

#include <memory>
#include <utility>
#include <vector>

#include "backend/services/IValidationService.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "core/localization/ILocalization.h"
#include "core/time/GameDateTime.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Costs.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemComponents.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/Rewards.h"
#include "data/items/TypedMessageBases.h"
#include "data/utils/RewardsUtils.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/cards/CardEntry.h"
#include "menus/cards/CardSelectionMenu.h"
#include "menus/common/ConfirmMenu.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"
#include "services/attribution/AttributionBehaviour.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/MenuUtils.h"

namespace brenmoor {
namespace {

MenuBase* CardMenuOf(const engine::Component& component) { return component.gameObject().GetComponentInParent<MenuBase>(); }

// Without a localization instance the key itself is shown, so a menu still has readable text
// instead of an empty label.
std::string LocalizedKey(const std::string& key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : key;
}

// The card's icon in one of the two containers (the sprite first) and its name.
void ShowCardInMenu(const ItemDescription& description, engine::Transform* iconContainer,
              engine::Transform* spriteIconContainer, engine::Text* nameText) {
    // The description can choose between the containers only when both are set. With the plain one
    // alone the icon goes there; without it no icon is made, yet the name below is still filled
    // in.
    if (iconContainer != nullptr && spriteIconContainer != nullptr)
        description.CreateIcon(*iconContainer, *spriteIconContainer);
    else if (iconContainer != nullptr)
        description.CreateIcon(*iconContainer);
    if (nameText != nullptr) nameText->text = LocalizedCardName(description);
}

// Reports the costs that were really taken, as filled in by the deduction, rather than the card's
// listed price.
void SendCosmeticPurchased(const ItemDescription& card, const std::vector<ResourceCostDescription>& deducted) {
    DeltaDnaAnalyticsEvent event(AnalyticsEventName::cosmeticPurchased);
    event.AddEarnedItem(&card, 1);
    event.AddResourceCosts(deducted);
    event.AddParam(AnalyticsEventParameter::cosmeticName, card.name);
    if (const auto* component = card.FindComponentDescription<CardComponentDescription>())
        event.AddParam(AnalyticsEventParameter::cosmeticType, component->cosmeticType);
    // A snake skin sends its name twice, as cosmeticName and again as snakeType; other cosmetics
    // leave snakeType out.
    if (dynamic_cast<const SnakeSkinItemDescription*>(&card) != nullptr)
        event.AddParam(AnalyticsEventParameter::snakeType, card.name);
    AnalyticsUtils::SendAndRecord(event);
}

}  // namespace

std::string LocalizedCardName(const ItemDescription& itemDescription) { return LocalizedKey(itemDescription.name); }

// ---------------------------------------------------------------- price button

void BuyCosmeticButton::Show(const ItemDescription& description, std::function<void()> purchasedCallback) {
    // A card tied to a pass is kept off sale while that pass is running or still to come. Once the
    // pass is over the check fails and the card is priced like any other.
    const auto* battlePass = description.FindComponentDescription<BattlePassComponentDescription>();
    if (battlePass != nullptr && battlePass->IsCurrentOrFuture(CardEntryServices::NowUtc())) {
        gameObject().SetActive(false);
        return;
    }
    itemDescription_ = &description;
    purchasedCallback_ = std::move(purchasedCallback);
    // User and backend service are looked up here and kept for the click, so Show must run before
    // OnBuyClick can do anything. An unset service hook gives null, and the click then leaves out
    // the backend call.
    localUser_ = CardEntryServices::localUser();
    const auto& validation = CardSelectionServices::Get().validationService;
    validationService_ = validation ? validation() : nullptr;
    bool shown = false;
    // Drawing the price also tells whether there is one. A button with no place for a cost icon
    // asks the description instead, so the visibility rule holds in both layouts.
    if (costIconContainer != nullptr) shown = MenuUtils::ShowItemCost(description, *costIconContainer, costText);
    else shown = description.IsPurchasable();
    gameObject().SetActive(shown);
}

// Nothing is granted until the deduction succeeds. After that the order is backend message, local
// grant, attribution, analytics and finally the callback.
void BuyCosmeticButton::OnBuyClick() {
    if (itemDescription_ == nullptr || localUser_ == nullptr) return;
    CrashlyticsLogger::Log("[BuyCosmeticButton.OnBuyClick] " + itemDescription_->name);
    std::vector<ResourceCostDescription> deducted;
    if (!itemDescription_->TryDeductCost(*localUser_, deducted)) {
        // The failed deduction ends the click here, with no grant and no event. The not-enough
        // menu is picked from the first cost entry; a card without costs, or with an empty list,
        // opens nothing.
        const CostsDescription* costs = itemDescription_->GetCosts();
        if (costs == nullptr) return;
        if (std::unique_ptr<CostDescription> first = costs->first())
            NotEnoughResourceMenus::TryCreate(*localUser_, *first, CardMenuOf(*this), hideMenuToShowNotEnoughResourceMenu);
        return;
    }
    // No result is read from this call, so the local grant on the next line goes ahead whatever
    // the backend replies.
    if (validationService_ != nullptr) validationService_->BuyCardItem(*itemDescription_);
    localUser_->AddItem(*itemDescription_, 1);
    if (AttributionBehaviour* attribution = AttributionBehaviour::instance()) attribution->OnSpendCurrency(deducted);
    SendCosmeticPurchased(*itemDescription_, deducted);
    // Must stay last: in the buy menu this callback closes the very menu that holds the button, so
    // no member should be touched after it.
    if (purchasedCallback_) purchasedCallback_();
}

// ---------------------------------------------------------------- buy menu

BuyCardsAndUnlockMenu* BuyCardsAndUnlockMenu::Create(const ItemDescription& itemDescription, MenuBase* prevMenu,
                                                     std::function<void()> purchasedCallback) {
    auto* menu = MenuBase::Create<BuyCardsAndUnlockMenu>(PREFAB, prevMenu, false);
    if (menu != nullptr) menu->Show(itemDescription, std::move(purchasedCallback));
    return menu;
}

void BuyCardsAndUnlockMenu::Show(const ItemDescription& description, std::function<void()> purchasedCallback) {
    itemDescription_ = &description;
    purchasedCallback_ = std::move(purchasedCallback);
    if (buyButton != nullptr) {
        // The button stores this callback, so it holds a weak reference; if the menu is gone by
        // the time it runs, nothing happens.
        engine::WeakRef<BuyCardsAndUnlockMenu> self(this);
        buyButton->Show(description, [self] {
            if (BuyCardsAndUnlockMenu* menu = self.Get()) menu->OnPurchased();
        });
    }
    ShowCardInMenu(description, iconContainer, spriteIconContainer, nameText);
}

void BuyCardsAndUnlockMenu::OnPurchased() {
    MenuBase* menu = CardMenuOf(*this);
    MenuBase* below = menu != nullptr ? menu->prevMenu() : nullptr;
    // Card, callback and the menu beneath are copied out before OnBackClick, because closing may
    // destroy this component and its fields with it. The unlocked menu is opened over the menu
    // beneath, since this one is on its way out.
    const ItemDescription* card = itemDescription_;
    std::function<void()> callback = purchasedCallback_;
    if (menu != nullptr) menu->OnBackClick();
    if (card != nullptr) CardUnlockedMenu::Create(*card, below);
    if (callback) callback();
}

// ---------------------------------------------------------------- unlocked, equip

CardUnlockedMenu* CardUnlockedMenu::Create(const ItemDescription& cardItemDescription, MenuBase* prevMenu) {
    auto* menu = MenuBase::Create<CardUnlockedMenu>(PREFAB, prevMenu, false);
    if (menu != nullptr) menu->Show(cardItemDescription);
    return menu;
}

void CardUnlockedMenu::Show(const ItemDescription& cardItemDescription) {
    ShowCardInMenu(cardItemDescription, iconContainer, spriteIconContainer, nameText);
}

EquipCardMenu* EquipCardMenu::Create(const ItemDescription& itemDescription, std::function<void()> confirmCallback,
                                     MenuBase* prevMenu) {
    auto* menu = MenuBase::Create<EquipCardMenu>(PREFAB, prevMenu, false);
    if (menu != nullptr) menu->Show(itemDescription, std::move(confirmCallback));
    return menu;
}

void EquipCardMenu::Show(const ItemDescription& itemDescription, std::function<void()> confirm) {
    confirmCallback = std::move(confirm);
    ShowCardInMenu(itemDescription, iconContainer, spriteIconContainer, nameText);
}

void EquipCardMenu::OnConfirmClick() {
    MenuBase* menu = CardMenuOf(*this);
    // The enclosing menu is looked up before the callback and closed after it, so the entry is
    // already marked and equipped when the selection menu goes away. The count of 2 covers this
    // menu and the one under it.
    if (confirmCallback) confirmCallback();
    if (menu != nullptr) menu->OnBackClick(2, true);
}

// ---------------------------------------------------------------- conditions

UnlockCardConditionsMenu* UnlockCardConditionsMenu::Create(const ItemDescription& itemDescription, MenuBase* prevMenu) {
    auto* menu = MenuBase::Create<UnlockCardConditionsMenu>(PREFAB, prevMenu, false);
    if (menu != nullptr) menu->Show(itemDescription);
    return menu;
}

void UnlockCardConditionsMenu::Show(const ItemDescription& description) {
    itemDescription_ = &description;
    // The card's own components decide which of the two icon widgets is used. The other is
    // switched off, so reusing the menu for a card of the other kind never leaves two icons
    // showing.
    const bool sprite = description.HasComponentDescription<SpriteIconComponentDescription>();
    CardIcon* icon = sprite ? cardSpriteIcon : cardIcon;
    CardIcon* other = sprite ? cardIcon : cardSpriteIcon;
    if (other != nullptr) other->gameObject().SetActive(false);
    if (icon != nullptr) {
        icon->gameObject().SetActive(true);
        // The order matters: CreateIcon needs the item set, and the grey look replaces materials
        // on an icon that must already exist.
        icon->SetItem(&description);
        icon->CreateIcon();
        icon->ShowGrayscale();
    }
    if (rewardContextsText != nullptr) rewardContextsText->text = FormatRewardContextsText();
}

std::string UnlockCardConditionsMenu::FormatRewardContextsText() const {
    ILocalization* localization = ILocalization::instance();
    BrenmoorLocalUser* user = CardEntryServices::localUser();
    // A missing user or card gives the same text as a card with no source. Without localization
    // even that text falls back to its bare key.
    if (itemDescription_ == nullptr || user == nullptr || localization == nullptr)
        return localization != nullptr ? localization->Get("ItemNoRewardContext") : "ItemNoRewardContext";
    std::string text;
    bool first = true;
    for (const auto& context : RewardsUtils::GetRewardContexts(*itemDescription_, *user, CardEntryServices::NowUtc())) {
        // The break goes before each line but the first, so three contexts give two breaks and no
        // trailing empty line.
        if (!first) text += "\n";
        first = false;
        if (const auto* achievement = dynamic_cast<const AchievementRewardContext*>(context.get())) {
            const auto* d = achievement->achievementDescription;
            // Replacement tokens are stored in the shared localization object, so each must be set
            // just before the text that uses it is formatted. A missing achievement sets an empty
            // name, which keeps an earlier one from showing up.
            localization->SetReplacementToken("achievementName", d != nullptr ? localization->Get(d->name) : "");
            text += localization->GetWithReplacementTokens("ItemAchievementRewardContext");
        } else if (dynamic_cast<const ChestRewardContext*>(context.get()) != nullptr) {
            text += localization->GetWithReplacementTokens("ItemChestRewardContext");
        } else if (const auto* iap = dynamic_cast<const IapRewardContext*>(context.get())) {
            // The product is named after the item of its first reward, when that is a resource.
            std::string name;
            // Any missing link in this chain, such as a product with no rewards or a first reward
            // that isn't a resource, leaves the name empty, and the line is still added.
            if (iap->iapDescription != nullptr)
                if (const auto* reward = dynamic_cast<const BaseResourceRewardDescription*>(iap->iapDescription->rewards.first()))
                    if (reward->resourceItemDescription != nullptr)
                        name = localization->Get(reward->resourceItemDescription->name);
            localization->SetReplacementToken("iapName", name);
            text += localization->GetWithReplacementTokens("ItemIapRewardContext");
        } else if (const auto* mastery = dynamic_cast<const SnakeMasteryRewardContext*>(context.get())) {
            const auto* skin = mastery->snakeSkinItemDescription;
            localization->SetReplacementToken("snakeName", skin != nullptr ? localization->Get(skin->name) : "");
            text += localization->GetWithReplacementTokens("ItemSnakeMasteryRewardContext");
        } else if (dynamic_cast<const BattlePassRewardContext*>(context.get()) != nullptr) {
            text += localization->GetWithReplacementTokens("ItemBattlePassRewardContext");
        }
    }
    // Testing the text rather than the number of contexts also covers a lone context that none of
    // the branches above recognises.
    if (text.empty()) text = localization->Get("ItemNoRewardContext");
    return text;
}

}  // namespace brenmoor
