/*
 * Fills the entries, the popup and the main-menu buttons of a shop offer from the offer's
 * description, and carries a finished purchase back to whoever showed it. A tap on a button leads
 * to ShopOfferMenu::Open, which creates the offer's own menu template and hands the offer to the
 * ShopOfferEntry inside it. That entry finds or adds the buy component and gives it the purchase
 * callback, so a purchase returns through OnPurchased, which reports it and then calls the owner.
 * Texts are stored as keys before they are shown, so Localize can run again without the offer.
 */
#include "menus/shop/ShopOfferEntry.h"

#include <algorithm>
#include <utility>

#include "core/localization/ILocalization.h"
#include "core/time/IGameDateTime.h"
#include "core/utils/AssetReference.h"
#include "core/utils/GameObjectUtils.h"
#include "core/utils/ImageExtensions.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/Rewards.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "meta/PurchaseManager.h"
#include "meta/ShopOfferManager.h"
#include "meta/shop/ShopOfferAnalytics.h"
#include "meta/shop/ShopOffers.h"
#include "presentation/preview/SnakeRender.h"
#include "presentation/preview/SnakeRenderColorSelectionButton.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/AppointmentTimers.h"
#include "ui/widgets/CostFields.h"

namespace brenmoor {
namespace shop_offer_entry {
namespace {

// Falls back to the key itself while there is no localization instance, so a text field shows the
// key rather than staying blank.
std::string Localized(const std::string& key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : key;
}

// The game clock comes first; ShopOfferAnalytics::Now() stands in when the services hold no clock,
// so timers and purchase events still get a time.
DateTime NowUtc() {
    IGameDateTime* clock = ShopEntryServices::Current().gameDateTime;
    return clock != nullptr ? clock->NowUtc() : ShopOfferAnalytics::Now();
}

// Null both for an offer without a description and for a description without a purchasable;
// callers test for the one result.
const PurchasableDescription* Purchasable(const ShopOfferItem& offer) {
    const ShopOfferItemDescription* description = offer.shopOfferItemDescription();
    return description != nullptr ? description->purchasable : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// The picture at `address` into the image through the asset system; none leaves the image as it is.
void LoadPicture(engine::Image* image, const std::string& address) {
    if (image == nullptr || address.empty()) return;
    // Only exceptions thrown during these calls and derived from std::exception are caught here.
    // They end as a warning, so one bad address does not stop the rest of the entry from being
    // filled.
    try {
        AssetReference reference(address);
        if (!reference.RuntimeKeyIsValid()) return;
        ImageExtensions::LoadSpriteAsync(image, reference);
    } catch (const std::exception& error) {
        // A picture that cannot be loaded leaves the template's look.
        engine::Log::Warning(std::string("[ShopOfferEntry] ") + error.what(), "shop");
    }
}

// Colour buttons of the skin under `parent`, each previewing its colour in `render`.
void CreateColorButtons(const SnakeSkinItemDescription& skin, const std::string& buttonTemplate,
                        engine::Transform* parent, SnakeRender* render) {
    // This test comes before the clearing: without a button template the existing children of the
    // parent stay as they are.
    if (parent == nullptr || buttonTemplate.empty()) return;
    GameObjectUtils::DestroyAllChildrenImmediate(parent);
    for (const SnakeSkinColorDescription* color : skin.colors) {
        engine::GameObject* made = engine::Templates::Get().TryInstantiate(buttonTemplate, parent);
        // A template that cannot be made, or that lacks the selection component, is skipped and
        // the loop goes on with the next colour.
        if (auto* button = made != nullptr ? made->GetComponent<SnakeRenderColorSelectionButton>() : nullptr)
            button->Initialize(&skin, color, render);
    }
}

}  // namespace
}  // namespace shop_offer_entry

// ---------------------------------------------------------------- content row

void ShopOfferReward::SetReward(const RewardDescription& reward, const ShopOfferItemContent& content) {
    // Opens Localize, which does nothing until a reward has been set.
    set_ = true;
    titleKey_ = reward.GetName();
    // A row can be filled again, so the old label key goes first; otherwise a reward without a
    // label would be given the previous label by Localize.
    labelKey_.clear();
    if (quantityText != nullptr) quantityText->text = ShopUtils::GetCountString(reward);
    if (labelText != nullptr) {
        // The label's parent is switched rather than the text alone, so whatever surrounds the
        // text appears and vanishes with it. A text without a parent is switched itself.
        engine::Transform* parent = labelText->gameObject().transform().parent();
        shop_offer_entry::SetActive(parent != nullptr ? &parent->gameObject() : &labelText->gameObject(),
                                    content.labelIsValid());
        if (content.labelIsValid()) {
            labelKey_ = LABEL_FORMAT;
            // The label replaces the three characters of the placeholder: "new" gives the key
            // "shopOffer_label_new". LABEL_FORMAT must keep its "{0}", since replace throws when
            // find returns npos.
            labelKey_.replace(labelKey_.find("{0}"), 3, content.label);
        }
    }
    Localize();
    if (illustration != nullptr) {
        illustration->gameObject().SetActive(content.spriteIsValid());
        // Without a valid sprite the address becomes empty, which makes LoadPicture return at
        // once; the image is already hidden by then.
        illustrationSprite = content.spriteIsValid() ? content.spriteReference : std::string();
        shop_offer_entry::LoadPicture(illustration, illustrationSprite);
    }
    if (templateContainer != nullptr) {
        templateContainer->gameObject().SetActive(content.prefabIsValid());
        // The old model is removed whether or not a new one follows, so refilling the row does not
        // stack models in the container.
        GameObjectUtils::DestroyAllChildrenImmediate(templateContainer);
        if (content.prefabIsValid() && engine::Templates::Get().Contains(content.prefabReference))
            engine::Templates::Get().InstantiateAsync(content.prefabReference, templateContainer);
    }
}

void ShopOfferReward::Localize() {
    if (!set_) return;
    if (titleText != nullptr) titleText->text = shop_offer_entry::Localized(titleKey_);
    // An empty key means the reward has no label, and the text is then left alone.
    if (labelText != nullptr && !labelKey_.empty()) labelText->text = shop_offer_entry::Localized(labelKey_);
}

// ---------------------------------------------------------------- entry

void ShopOfferEntry::Localize() {
    if (!set_) return;
    if (headerText != nullptr) headerText->text = shop_offer_entry::Localized(headerKey_);
    if (titleText != nullptr) titleText->text = shop_offer_entry::Localized(titleKey_);
}

// Walks the resource rewards in order and tests each by dynamic_cast, which also passes over a
// null item. For coins, skin A and skin B the result is skin A. Both the entry and the popup use
// it to decide whether their snake preview is shown.
const SnakeSkinItemDescription* ShopOfferEntry::FindSnakeSkin(const ShopOfferItem& offer) {
    const PurchasableDescription* purchasable = shop_offer_entry::Purchasable(offer);
    if (purchasable == nullptr) return nullptr;
    // Several skins: the first one is previewed.
    for (const ResourceRewardDescription& reward : purchasable->rewards.resourceRewards)
        if (const auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(reward.resourceItemDescription))
            return skin;
    return nullptr;
}

PurchasableShopEntry* ShopOfferEntry::purchasableShopEntry() const {
    return gameObject().GetComponentInChildren<PurchasableShopEntry>(true);
}

void ShopOfferEntry::SetShopOfferItem(ShopOfferItem* offer, OfferUISource offerUiSource,
                                      OfferPurchasedCallback purchasedCallback) {
    // A null offer is stored, but the texts, their keys and the buy component keep their last
    // state.
    shopOfferItem = offer;
    if (offer == nullptr) return;
    const DateTime now = shop_offer_entry::NowUtc();
    set_ = true;
    headerKey_ = offer->header();
    titleKey_ = offer->title();
    // Qualified on purpose: a virtual call would reach SnakeShopOfferEntry::Localize before that
    // class has stored the new offer's description key.
    ShopOfferEntry::Localize();
    if (timeLeftText != nullptr) timeLeftText->SetAppointment(&offer->activeAppointment(now));

    const PurchasableDescription* purchasable = shop_offer_entry::Purchasable(*offer);
    PurchasableShopEntry* entry = purchasableShopEntry();
    // A buy component already on the template is used with its own wiring. Only one added here
    // gets this entry's fields, and its kind follows the purchasable: an IapDescription takes the
    // price text, anything else, null included, takes the cost field. The field of the other kind
    // is hidden so that two prices do not show.
    if (entry == nullptr) {
        if (dynamic_cast<const IapDescription*>(purchasable) != nullptr) {
            auto* iap = gameObject().AddComponent<IapShopEntry>();
            iap->priceText = priceText;
            if (costField != nullptr) costField->gameObject().SetActive(false);
            entry = iap;
        } else {
            auto* product = gameObject().AddComponent<ShopProductShopEntry>();
            product->costField = costField;
            if (priceText != nullptr) priceText->gameObject().SetActive(false);
            entry = product;
        }
        entry->buyButton = buyButton;
        entry->showPurchaseComplete = showPurchaseComplete;
    }
    // The purchase may finish after this entry is gone, so the callback holds a weak reference. In
    // that case neither OnPurchased nor the owner's callback runs.
    engine::WeakRef<ShopOfferEntry> self(this);
    entry->SetPurchasable(purchasable, [self, purchasedCallback](const std::vector<BaseItem*>& items) {
        if (ShopOfferEntry* alive = self.Get()) alive->OnPurchased(items, purchasedCallback);
    });

    if (buyButton != nullptr) {
        auto* analytics = buyButton->gameObject().GetComponent<SendOfferUIInteractionAnalyticsEventButton>();
        // Added only when absent, so setting another offer reuses the component instead of piling
        // up one per call.
        if (analytics == nullptr) analytics = buyButton->gameObject().AddComponent<SendOfferUIInteractionAnalyticsEventButton>();
        analytics->SetShopOfferItem(offer, UIAction::TapButtonPurchase, offerUiSource);
    }

    if (purchasable != nullptr) {
        const std::vector<ResourceRewardDescription>& rewards = purchasable->rewards.resourceRewards;
        // Reward i, row i and content i belong together, so the shortest list sets the count: 3
        // rewards, 2 rows and 4 contents fill 2 rows. This keeps each index below within its list.
        const size_t rows = std::min({rewards.size(), rewardEntries.size(), offer->contents().size()});
        for (size_t i = 0; i < rows; ++i)
            if (rewardEntries[i] != nullptr) rewardEntries[i]->SetReward(rewards[i], offer->contents()[i]);
        if (tooltip != nullptr) {
            // These are pointers to the rewards inside the purchasable, not copies. The loop
            // variable has to stay a reference, or they would point to a local that is gone after
            // each pass.
            std::vector<const RewardDescription*> lines;
            for (const ResourceRewardDescription& reward : rewards) lines.push_back(&reward);
            tooltip->SetRewards(std::move(lines));
        }
    }
    if (snakeRender != nullptr) {
        // An offer without a snake leaves no empty preview on the entry.
        const SnakeSkinItemDescription* skin = FindSnakeSkin(*offer);
        snakeRender->gameObject().SetActive(skin != nullptr);
        if (skin != nullptr) snakeRender->Initialize(skin);
    }
}

// The event is sent before the callback because the callback may tear down this entry: in a shop
// panel it triggers a refresh that destroys the panel's children. Nothing of this object should be
// touched after it.
void ShopOfferEntry::OnPurchased(const std::vector<BaseItem*>& items, const OfferPurchasedCallback& purchasedCallback) {
    if (shopOfferItem != nullptr)
        ShopOfferAnalytics::TrySendOfferUiInteractionPurchaseConfirmedEvent(*shopOfferItem, shop_offer_entry::NowUtc());
    if (purchasedCallback) purchasedCallback(items);
}

void SnakeShopOfferEntry::Localize() {
    ShopOfferEntry::Localize();
    if (set_ && descriptionText != nullptr) descriptionText->text = shop_offer_entry::Localized(descriptionKey_);
}

void SnakeShopOfferEntry::SetShopOfferItem(ShopOfferItem* offer, OfferUISource offerUiSource,
                                           OfferPurchasedCallback purchasedCallback) {
    // The base part fills the common fields and the title; the offer's colours, description and
    // pictures come on top. The second Localize call below is needed because the description key
    // is stored only after the base has finished.
    ShopOfferEntry::SetShopOfferItem(offer, offerUiSource, std::move(purchasedCallback));
    if (offer == nullptr) return;
    const Color title = offer->titleTextColor();
    if (titleText != nullptr) titleText->color = {title.r, title.g, title.b, title.a};
    descriptionKey_ = offer->description();
    Localize();
    if (mainBackground != nullptr) mainBackgroundSprite = offer->backgroundSprite();
    if (entryBackground != nullptr) entryBackgroundSprite = offer->entryBackgroundSprite();
    // Both outlines share one address, so either image is reason enough to fetch it.
    if (outline1 != nullptr || outline2 != nullptr) outlineSprite = offer->outlineSprite();
    shop_offer_entry::LoadPicture(mainBackground, mainBackgroundSprite);
    shop_offer_entry::LoadPicture(entryBackground, entryBackgroundSprite);
    shop_offer_entry::LoadPicture(outline1, outlineSprite);
    shop_offer_entry::LoadPicture(outline2, outlineSprite);
    // Without an entry background image, the preview camera's clear colour takes the offer's
    // colour instead.
    if (entryBackground == nullptr && snakeRender != nullptr && snakeRender->camera != nullptr) {
        const Color background = offer->cameraBackgroundcolor();
        snakeRender->camera->backgroundColor = {background.r, background.g, background.b, background.a};
    }
}

// ---------------------------------------------------------------- popup

ShopOfferMenu* ShopOfferMenu::Open(ShopOfferItem& offer) {
    // The template is checked before anything is created, so an offer that has no usable popup
    // leaves the current menu in place.
    const ShopOfferItemDescription* description = offer.shopOfferItemDescription();
    if (description == nullptr || description->menuPrefab.empty() ||
        !engine::Templates::Get().Contains(description->menuPrefab))
        return nullptr;
    auto* menu = MenuBase::Create<ShopOfferMenu>(description->menuPrefab, MenuBase::topMenu(), true);
    if (menu != nullptr) menu->SetShopOfferItem(&offer);
    return menu;
}

void ShopOfferMenu::SetShopOfferItem(ShopOfferItem* offer) {
    shopOfferItem = offer;
    engine::WeakRef<ShopOfferMenu> self(this);
    // The entry is set up first because its SetShopOfferItem may add the IapShopEntry that is
    // looked up below; searched earlier, it could be missed.
    if (auto* entry = gameObject().GetComponentInChildren<ShopOfferEntry>(true))
        entry->SetShopOfferItem(offer, OfferUISource::Hud, [self](const std::vector<BaseItem*>&) {
            if (ShopOfferMenu* menu = self.Get()) menu->OnPurchased();
        });
    // Drops the subscription from a previous offer, which would otherwise remain when the new one
    // has no IapShopEntry.
    buyClicked_.Unsubscribe();
    if (auto* iap = gameObject().GetComponentInChildren<IapShopEntry>(true)) {
        iap->uiSource = TransactionUISource::OfferPopup;
        // For store purchases the click already closes the popup; other purchases close it through
        // the entry's callback above.
        buyClicked_ = iap->BuyButtonClickedEvent.Subscribe([self] {
            if (ShopOfferMenu* menu = self.Get()) menu->OnPurchased();
        });
    }
    const SnakeSkinItemDescription* skin = offer != nullptr ? ShopOfferEntry::FindSnakeSkin(*offer) : nullptr;
    if (snakeRender != nullptr) snakeRender->gameObject().SetActive(skin != nullptr);
    if (skin != nullptr) InitSnake(*skin);
}

void ShopOfferMenu::InitSnake(const SnakeSkinItemDescription& snakeSkin) {
    if (snakeRender != nullptr) snakeRender->Initialize(&snakeSkin);
    if (colorButtons != nullptr && !colorSelectionButtonTemplate.empty())
        shop_offer_entry::CreateColorButtons(snakeSkin, colorSelectionButtonTemplate, colorButtons, snakeRender);
}

void ShopOfferMenu::OnPurchased() {
    // Both the buy click and the finished purchase can arrive here. The flag is set before
    // OnBackClick, so a second call, even one made during closing, does not go back one more menu.
    if (closing_) return;
    closing_ = true;
    if (MenuBase* menu = gameObject().GetComponentInParent<MenuBase>()) menu->OnBackClick(showPreviousMenu);
}

void ShopOfferMenu::OnDestroy() { buyClicked_.Unsubscribe(); }

// ---------------------------------------------------------------- main-menu buttons

void BaseShopOfferButton::Awake() {
    // The handler captures this, so OnDestroy has to unsubscribe before the button goes away. It
    // ignores the event's arguments: any completed purchase triggers TryRefreshContent, not only
    // that of the offer shown.
    if (PurchaseManager* purchases = ShopEntryServices::Current().purchaseManager)
        purchaseCompleted_ = purchases->PurchaseCompletedEvent.Subscribe(
            [this](const std::optional<std::string>&, const StoreProduct&, const std::vector<BaseItem*>&) {
                TryRefreshContent();
            });
}

void BaseShopOfferButton::OnDestroy() { purchaseCompleted_.Unsubscribe(); }

void BaseShopOfferButton::Refresh(ShopOfferItem* offer) {
    shopOfferItem = offer;
    if (offer == nullptr) return;
    if (analyticsEventButton != nullptr) analyticsEventButton->SetShopOfferItem(offer, UIAction::EntryTap, OfferUISource::Hud);
    if (const ShopOfferItemDescription* description = offer->shopOfferItemDescription()) {
        // Both containers are emptied before either is filled, because the new offer may use the
        // other one. The sprite icon is tried first, and the general icon is made only when that
        // yields nothing.
        if (spriteIconContainer != nullptr) GameObjectUtils::DestroyAllChildrenImmediate(spriteIconContainer);
        if (iconContainer != nullptr) GameObjectUtils::DestroyAllChildrenImmediate(iconContainer);
        const bool sprite = spriteIconContainer != nullptr && description->CreateSpriteIcon(*spriteIconContainer);
        if (!sprite && iconContainer != nullptr) description->CreateIcon(*iconContainer);
    }
    if (timeLeftText != nullptr) timeLeftText->SetAppointment(&offer->activeAppointment(shop_offer_entry::NowUtc()));
}

void BaseShopOfferButton::OnClick() {
    // The offer stored by the last Refresh is the one opened; with none, the tap does nothing.
    if (shopOfferItem != nullptr) ShopOfferMenu::Open(*shopOfferItem);
}

ShopOfferItem* ShopOfferButton::GetContent() {
    ShopOfferManager* offers = ShopEntryServices::Current().shopOfferManager;
    return offers != nullptr ? offers->GetPromotedOffer(false) : nullptr;
}

ShopOfferItem* ShopUpsellBundleButton::GetContent() {
    ShopOfferManager* offers = ShopEntryServices::Current().shopOfferManager;
    return offers != nullptr ? offers->GetTargetedOffer() : nullptr;
}

}  // namespace brenmoor
