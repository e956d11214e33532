/*
 * Turns pack descriptions into something the player can buy, reading managers, user and clock from
 * ShopEntryServices::Current() at the time of use. The section asks the pack manager for the packs
 * valid now and hands each to a card's Initialize, which picks a store or product buy component
 * and gives it the card's widgets. That component calls back into OnPurchased, which removes the
 * card or marks it as bought. The main-menu button uses no card: GetContent picks a pack, Refresh
 * finds its skin, and OnClick opens the menu for the two.
 */
#include "menus/shop/ShopPack.h"

#include <utility>

#include "core/localization/ILocalization.h"
#include "core/time/IGameDateTime.h"
#include "core/utils/GameObjectUtils.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemComponents.h"
#include "data/items/LocalUser.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/RequirementGroup.h"
#include "data/items/Rewards.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "meta/PurchaseManager.h"
#include "meta/ShopOfferManager.h"
#include "meta/ShopPackManager.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/CostFields.h"

namespace brenmoor {
namespace shop_pack {
namespace {

// Without a localization service the key itself is returned, so the text isn't left blank.
std::string Localized(const std::string& key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : key;
}

// Looks at the first reward only: if that isn't a resource reward the result is null, even when a
// later one has an item. The order of a pack's rewards thus decides the card's name and a Deal
// pack's label.
const ItemDescription* FirstRewardItem(const ShopPackDescription& pack) {
    if (pack.purchasable == nullptr) return nullptr;
    const auto* first = dynamic_cast<const BaseResourceRewardDescription*>(pack.purchasable->rewards.first());
    return first != nullptr ? first->resourceItemDescription : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace
}  // namespace shop_pack

// ---------------------------------------------------------------- card

std::string ShopPack::LabelKey(const ShopPackDescription& pack) {
    if (!pack.label.empty()) return pack.label;
    if (pack.type != ShopPackType::Deal) return std::string();
    const auto* item = dynamic_cast<const CustomizationItemDescription*>(shop_pack::FirstRewardItem(pack));
    return item != nullptr ? std::string(engine::EnumName(item->customizationType())) : std::string();
}

bool ShopPack::IsOwned(const ShopPackDescription& pack) {
    const LocalUser* user = ShopEntryServices::Current().localUser;
    if (user == nullptr || pack.purchasable == nullptr) return false;
    const std::vector<const RewardDescription*> rewards = pack.purchasable->rewards.rewards();
    // Without this check the loop would find nothing to refuse, and a pack with no rewards would
    // count as owned.
    if (rewards.empty()) return false;
    // One missing item is enough for false: with one of two skins owned, the pack can still be
    // bought. A reward that isn't a resource or names no item also counts as not owned.
    for (const RewardDescription* reward : rewards) {
        const auto* resource = dynamic_cast<const BaseResourceRewardDescription*>(reward);
        // More of a stackable resource can always be had: holding some is not owning the reward.
        if (resource == nullptr || resource->resourceItemDescription == nullptr ||
            resource->resourceItemDescription->HasComponentDescription<StackableComponentDescription>() ||
            !user->HasItem(*resource->resourceItemDescription))
            return false;
    }
    return true;
}

void ShopPack::Initialize(const ShopPackDescription* description, TransactionUISource uiSource,
                          std::function<void()> onConfirmPurchase) {
    // Stored first because WriteTexts reads it. With null, the texts and the buy component stay as
    // they were and listeners get the null.
    description_ = description;
    if (description == nullptr) {
        InitializedEvent.Invoke(description);
        return;
    }
    WriteTexts();
    const PurchasableDescription* purchasable = description->purchasable;
    // A null purchasable fails this cast too and so takes the product branch.
    const bool isStore = dynamic_cast<const IapDescription*>(purchasable) != nullptr;
    // One buy component a card: a card shown again keeps its own.
    if (entry_ != nullptr && (dynamic_cast<IapShopEntry*>(entry_) != nullptr) != isStore) {
        // Destroyed at once, not at the end of the frame, so the old component is gone before its
        // successor is added and given the same button.
        engine::DestroyImmediate(entry_);
        entry_ = nullptr;
    }
    if (isStore) {
        // The static_cast relies on the check above: an entry_ still set at this point is of the
        // wanted kind.
        auto* iap = entry_ != nullptr ? static_cast<IapShopEntry*>(entry_) : gameObject().AddComponent<IapShopEntry>();
        iap->priceText = priceField;
        iap->uiGuildGiftRoot = uiGuildGiftRoot;
        iap->uiSource = uiSource;
        if (costField != nullptr) costField->gameObject().SetActive(false);
        entry_ = iap;
    } else {
        auto* product = entry_ != nullptr ? static_cast<ShopProductShopEntry*>(entry_)
                                          : gameObject().AddComponent<ShopProductShopEntry>();
        product->costField = costField;
        if (priceField != nullptr) priceField->gameObject().SetActive(false);
        entry_ = product;
    }
    // The widgets are handed over before SetPurchasable, so the entry has them when it receives
    // what it sells.
    entry_->buyButton = buyButton;
    entry_->iconContainer = iconContainer;
    entry_->templateIconContainer = templateIconContainer;
    entry_->rewardCountTexts = rewardCountTexts;
    // A bought snake pack leaves the list; other types stay and are marked. Worked out now and
    // captured by value, so the callback doesn't need the description later.
    const bool destroyAfterPurchase = description->type == ShopPackType::Snake;
    engine::WeakRef<ShopPack> self(this);
    // If the card is gone when the purchase ends, nothing runs, onConfirmPurchase included, since
    // it is reached only through the card.
    entry_->SetPurchasable(purchasable, [self, destroyAfterPurchase, onConfirmPurchase](const std::vector<BaseItem*>&) {
        if (ShopPack* pack = self.Get()) pack->OnPurchased(destroyAfterPurchase, onConfirmPurchase);
    });
    if (owned != nullptr) {
        const bool isOwned = IsOwned(*description);
        owned->SetActive(isOwned);
        if (isOwned) Disable();
    }
    // Raised last, so listeners find the card with its entry and marks in place.
    InitializedEvent.Invoke(description);
}

void ShopPack::WriteTexts() {
    // Localize can come before a pack has been set.
    if (description_ == nullptr) return;
    if (nameField != nullptr)
        if (const ItemDescription* item = shop_pack::FirstRewardItem(*description_))
            nameField->text = shop_pack::Localized(item->name);
    if (label != nullptr && labelField != nullptr) {
        const std::string key = LabelKey(*description_);
        label->SetActive(!key.empty());
        if (!key.empty()) labelField->text = shop_pack::Localized(key);
    }
}

void ShopPack::OnPurchased(bool destroyAfterPurchase, std::function<void()> callback) {
    if (destroyAfterPurchase) {
        // Read before detaching, which would lose it: the layout pass below needs the former
        // parent.
        engine::Transform* parent = gameObject().transform().parent();
        // Out of the list at once; the object itself goes at the end of the frame, as the buy
        // component that called here is still on the stack.
        gameObject().SetActive(false);
        gameObject().transform().SetParent(nullptr);
        engine::Destroy(&gameObject());
        // The list closes the gap at once.
        if (parent != nullptr)
            if (auto* group = parent->gameObject().GetComponent<engine::LayoutGroup>())
                group->SetLayout(engine::RectOf(parent->gameObject()));
    } else {
        Disable();
    }
    // Called last, when the list or the card is already up to date. A removed card still exists
    // here, as its destruction is deferred.
    if (callback) callback();
}

// Reached after a purchase and also when all rewards are already owned, so isPurchased() covers
// both. Without a purchased mark the card is left unchanged.
void ShopPack::Disable() {
    if (purchased == nullptr) return;
    disabled_ = true;
    purchased->SetActive(true);
    if (buyButton != nullptr) buyButton->SetInteractable(false);
    if (costField != nullptr) costField->gameObject().SetActive(false);
    if (priceField != nullptr) priceField->gameObject().SetActive(false);
    shop_pack::SetActive(clock, false);
}

// ---------------------------------------------------------------- section

void ShopPackContainer::OnEnable() {
    // Cleared before the checks, so missing services give an empty section instead of cards from
    // the last time.
    GameObjectUtils::DestroyAllChildrenImmediate(&transform());
    const ShopEntryContext context = ShopEntryServices::Current();
    if (context.shopPackManager == nullptr || context.gameDateTime == nullptr || packTemplate.empty()) return;
    std::vector<const ShopPackDescription*> packs = context.shopPackManager->GetPacks(type, context.gameDateTime->NowUtc());
    // The sign is tested before the cast, as -1 would become a huge size_t. A limit of 3 keeps the
    // first 3 of 5 packs; 0 or -1 keeps them all.
    if (limit > 0 && packs.size() > static_cast<size_t>(limit)) packs.resize(static_cast<size_t>(limit));
    for (const ShopPackDescription* pack : packs) {
        engine::GameObject* made = engine::Templates::Get().TryInstantiate(packTemplate, &transform());
        if (auto* card = made != nullptr ? made->GetComponent<ShopPack>() : nullptr) card->Initialize(pack, uiSource);
    }
}

// ---------------------------------------------------------------- main-menu button

const ShopPackDescription* ShopPackButton::GetContent() {
    const ShopEntryContext context = ShopEntryServices::Current();
    // Requirements that can't be checked for want of a context count as not met. A missing offer
    // manager, by contrast, doesn't hold the button back.
    if (requirements != nullptr &&
        (context.requirementContext == nullptr || !requirements->IsSatisfied(*context.requirementContext)))
        return nullptr;
    if (context.shopOfferManager != nullptr && context.shopOfferManager->GetPromotedOffer(false) != nullptr)
        return nullptr;
    if (context.shopPackManager == nullptr || context.gameDateTime == nullptr) return nullptr;
    const std::vector<const ShopPackDescription*> packs =
        context.shopPackManager->GetPacks(ShopPackType::Snake, context.gameDateTime->NowUtc());
    if (packs.empty()) return nullptr;
    // This relies on Range leaving out its upper bound: 3 packs give an index from 0 to 2. Each
    // call draws again, so two calls may return different packs.
    return packs[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(packs.size())))];
}

void ShopPackButton::Refresh(const ShopPackDescription* pack) {
    snakePack = pack;
    snakeSkin = nullptr;
    if (pack == nullptr || pack->purchasable == nullptr) return;
    // Goes through the resource rewards until one is a skin, so a pack with currency first and a
    // skin second still yields the skin.
    for (const ResourceRewardDescription& reward : pack->purchasable->rewards.resourceRewards) {
        snakeSkin = dynamic_cast<const SnakeSkinItemDescription*>(reward.resourceItemDescription);
        if (snakeSkin != nullptr) break;
    }
    if (snakeSkin == nullptr || iconContainer == nullptr) return;
    GameObjectUtils::DestroyAllChildrenImmediate(iconContainer);
    snakeSkin->CreateIcon(*iconContainer);
}

void ShopPackButton::OnClick() {
    // Refresh leaves snakeSkin null for a pack without a skin, and a click then does nothing.
    if (snakePack == nullptr || snakeSkin == nullptr) return;
    const ShopEntryContext context = ShopEntryServices::Current();
    if (!context.openSnakePackMenu) return;
    // The callback may run after the main menu has dropped this button, hence the weak reference.
    engine::WeakRef<ShopPackButton> self(this);
    context.openSnakePackMenu(*snakeSkin, *snakePack, TransactionUISource::MainMenu, MenuBase::topMenu(), [self] {
        if (ShopPackButton* button = self.Get()) button->TryRefreshContent();
    });
}

}  // namespace brenmoor
