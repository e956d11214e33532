/*
 * Builds the shop's offer panels by clearing their old entries and creating new ones from the
 * templates named by the current offers. The panels share one static purchase event: CreateEntry
 * hands each entry a callback that raises it, and each panel subscribed in Awake then refreshes
 * itself. The special and targeted panels show at most one offer, while the universal and combined
 * panels list several and size themselves to the entries made. Awake must run before the base
 * Refresh, which relies on the transform cached there.
 */
#include "menus/shop/ShopOfferPanels.h"

#include "core/localization/ILocalization.h"
#include "core/utils/GameObjectUtils.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "menus/shop/ShopOfferEntry.h"
#include "meta/PurchaseManager.h"
#include "meta/ShopOfferManager.h"
#include "meta/shop/ShopOffers.h"

namespace brenmoor {
namespace shop_offer_panels {
namespace {

// The layout group of the panel's parent lays the panel out again.
void RebuildParentLayout(engine::Component& panel) {
    // Called after the panel's own size has changed, since the parent places its children by their
    // sizes. A parent without a layout group needs nothing.
    engine::Transform* parent = panel.transform().parent();
    if (parent == nullptr) return;
    if (auto* group = parent->gameObject().GetComponent<engine::LayoutGroup>())
        group->SetLayout(engine::RectOf(parent->gameObject()));
}

}  // namespace
}  // namespace shop_offer_panels

engine::Event<>& BaseOfferPanel::ShopOfferPurchasedEvent() {
    // A function-local static gives all panels the same event, created on first use, so a purchase
    // in one panel refreshes the others too.
    static engine::Event<> event;
    return event;
}

ShopOfferManager* BaseOfferPanel::shopOfferManager() { return ShopEntryServices::Current().shopOfferManager; }

void BaseOfferPanel::Awake() {
    cachedTransform = &transform();
    // The lambda holds this, so the subscription must end in OnDestroy. Refresh is virtual, so the
    // derived panel's version runs.
    purchased_ = ShopOfferPurchasedEvent().Subscribe([this] { Refresh(); });
}

void BaseOfferPanel::OnDestroy() { purchased_.Unsubscribe(); }

void BaseOfferPanel::Refresh() { GameObjectUtils::DestroyAllChildrenImmediate(cachedTransform); }

void BaseOfferPanel::OnShopOfferPurchased(const std::vector<BaseItem*>&) { ShopOfferPurchasedEvent().Invoke(); }

// Null means that the template could not be made or holds no ShopOfferEntry; in the second case
// the object made still stays under the parent. The uiSource is set last because SetShopOfferItem
// may be what adds the IapShopEntry.
ShopOfferEntry* BaseOfferPanel::CreateEntry(ShopOfferItem& offer, const std::string& entryTemplate,
                                            engine::Transform& parent) {
    engine::GameObject* made = engine::Templates::Get().TryInstantiate(entryTemplate, &parent);
    if (made == nullptr) return nullptr;
    auto* entry = made->GetComponentInChildren<ShopOfferEntry>(true);
    if (entry != nullptr) entry->SetShopOfferItem(&offer, OfferUISource::Shop, OnShopOfferPurchased);
    if (auto* iap = made->GetComponentInChildren<IapShopEntry>(true)) iap->uiSource = uiSource;
    return entry;
}

void SpecialOfferPanel::Refresh() {
    BaseOfferPanel::Refresh();
    ShopOfferManager* offers = shopOfferManager();
    ShopOfferItem* offer = offers != nullptr ? offers->GetOffer() : nullptr;
    // An offer whose template is not registered counts as no offer, so the placeholder panel
    // appears for it as well.
    if (offer != nullptr && engine::Templates::Get().Contains(offer->shopEntryPrefab()))
        CreateEntry(*offer, offer->shopEntryPrefab(), transform());
    else if (!noOfferPanelTemplate.empty())
        engine::Templates::Get().TryInstantiate(noOfferPanelTemplate, &transform());
}

void TargetedOfferPanel::Refresh() {
    BaseOfferPanel::Refresh();
    ShopOfferManager* offers = shopOfferManager();
    ShopOfferItem* current = offers != nullptr ? offers->GetOffer() : nullptr;
    ShopOfferItem* targeted = offers != nullptr ? offers->GetTargetedOffer() : nullptr;
    // Hides the panel when the targeted offer is missing, has no list template or is already the
    // current offer. Descriptions are compared rather than items, so two items of the same offer
    // count as equal.
    if (targeted == nullptr || !engine::Templates::Get().Contains(targeted->shopListEntryPrefab()) ||
        (current != nullptr && current->shopOfferItemDescription() == targeted->shopOfferItemDescription())) {
        gameObject().SetActive(false);
        return;
    }
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    CreateEntry(*targeted, targeted->shopListEntryPrefab(), transform());
}

std::string UniversalOfferPanel::TitleKey(ShopOfferType type) {
    // For a type whose EnumName is "Timed" the key is "shopOffer_header_Timed"; renaming an
    // enumerator therefore changes the key looked up.
    return "shopOffer_header_" + std::string(engine::EnumName(type));
}

void UniversalOfferPanel::OnEnabled() {
    Refresh();
    Localize();
}

void UniversalOfferPanel::Localize() {
    if (title == nullptr) return;
    ILocalization* localization = ILocalization::instance();
    title->text = localization != nullptr ? localization->Get(TitleKey(shopOfferType)) : TitleKey(shopOfferType);
}

void UniversalOfferPanel::Refresh() {
    if (container == nullptr) return;
    GameObjectUtils::DestroyAllChildrenImmediate(container);
    height = 0.0f;
    ShopOfferManager* offers = shopOfferManager();
    std::optional<std::vector<ShopOfferItem*>> list =
        offers != nullptr ? offers->GetUniversalOffers(shopOfferType) : std::nullopt;
    // No list and an empty list are treated alike: the loop does not run and the panel is hidden
    // below.
    for (ShopOfferItem* offer : list.value_or(std::vector<ShopOfferItem*>{})) {
        if (offer == nullptr || !engine::Templates::Get().Contains(offer->shopListEntryPrefab())) continue;
        ShopOfferEntry* entry = CreateEntry(*offer, offer->shopListEntryPrefab(), *container);
        if (entry == nullptr) continue;
        height += engine::RectOf(entry->gameObject()).sizeDelta.y;
        if (height != 0.0f) {
            // The size is recomputed from minHeight plus the running sum, not added to the old
            // size, so repeated refreshes do not make the panel grow. With minHeight 100 and
            // entries of 200 and 250 it becomes 300, then 550.
            engine::RectOf(gameObject()).sizeDelta.y = minHeight + height;
            shop_offer_panels::RebuildParentLayout(*this);
        }
    }
    if (height == 0.0f) gameObject().SetActive(false);
}

void CombinedOfferPanel::Refresh() {
    if (container == nullptr) return;
    GameObjectUtils::DestroyAllChildrenImmediate(container);
    width = 0.0f;
    count = 0;
    ShopOfferManager* offers = shopOfferManager();
    std::vector<ShopOfferItem*> shown;
    if (offers != nullptr) {
        // This order is the display order: event offers, timed offers, then the targeted one. The
        // targeted offer may be null, which the loop below skips.
        for (ShopOfferType type : {ShopOfferType::Event, ShopOfferType::Timed})
            for (ShopOfferItem* offer : offers->GetUniversalOffers(type).value_or(std::vector<ShopOfferItem*>{}))
                shown.push_back(offer);
        shown.push_back(offers->GetTargetedOffer());
    }
    for (ShopOfferItem* offer : shown) {
        if (offer == nullptr || !engine::Templates::Get().Contains(offer->shopListEntryPrefab())) continue;
        ShopOfferEntry* entry = CreateEntry(*offer, offer->shopListEntryPrefab(), *container);
        if (entry == nullptr) continue;
        width += engine::RectOf(entry->gameObject()).sizeDelta.x;
        ++count;
    }
    // Returning here also keeps count at 1 or more for the spacing below, as the width only grows
    // together with the count.
    if (width == 0.0f) {
        gameObject().SetActive(false);
        return;
    }
    const float spacing = layoutGroup != nullptr ? layoutGroup->spacing : 0.0f;
    // Spacing lies between entries only: three entries of 300 with spacing 20 give 900 + 2 * 20 =
    // 940. The container's width is set before the layouts run, inner group first and then the
    // parent, so that they work with the new size.
    engine::RectOf(container->gameObject()).sizeDelta.x = width + spacing * static_cast<float>(count - 1);
    if (layoutGroup != nullptr) layoutGroup->SetLayout(engine::RectOf(layoutGroup->gameObject()));
    shop_offer_panels::RebuildParentLayout(*this);
}

}  // namespace brenmoor
