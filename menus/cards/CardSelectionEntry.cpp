/*
 * Drives one selectable card in a customization list, from an empty slot to an equipped item. An
 * entry gets a description link, waits until it is fully on screen, loads the description if
 * needed and then binds its card once. A click goes by ownership and price to equipping, buying or
 * the conditions menu, through methods that the snake entry replaces with its own screens.
 * Confirming the equip menu calls OnSelected, where each kind of entry marks itself and equips its
 * item on the player's profile.
 */
#include "menus/cards/CardSelectionEntry.h"

#include <string>

#include "backend/services/IValidationService.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/DescriptionLink.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemComponents.h"
#include "data/items/ItemDescriptionUtils.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/cards/CardEntry.h"
#include "menus/cards/CardMenus.h"
#include "menus/cards/CardSelectionMenu.h"
#include "menus/cards/ViewedItems.h"
#include "menus/shop/SnakePackMenu.h"
#include "ui/menus/MenuBase.h"
#include "meta/PurchaseManager.h"

namespace brenmoor {
namespace {

// The hook may be unset, in which case null is passed on to the profile's equip call.
IValidationService* EquipValidationService() {
    const auto& find = CardSelectionServices::Get().validationService;
    return find ? find() : nullptr;
}

PlayerProfileItem* LocalPlayerProfile() {
    BrenmoorLocalUser* user = CardEntryServices::localUser();
    return user != nullptr ? user->playerProfileItem() : nullptr;
}

}  // namespace

void CardSelectionEntry::SetDescriptionLink(const DescriptionLink* link) {
    // The link is kept as a plain pointer and must outlive the entry. The badge can be refreshed
    // at once because the basic version needs only the link's id, not the loaded description.
    descriptionLink_ = link;
    RefreshNewBadge();
}

const ItemDescription* CardSelectionEntry::itemDescription() const {
    // Null until the description is loaded, and also when the link leads to something that isn't
    // an item. Callers rely on this as their test for a card that is ready.
    return descriptionLink_ != nullptr ? dynamic_cast<const ItemDescription*>(descriptionLink_->description.get())
                                       : nullptr;
}

void CardSelectionEntry::selected(bool value) {
    selected_ = value;
    if (selectedBackground != nullptr) selectedBackground->SetActive(value);
    // The toggle is set without notifying, so marking an entry from code doesn't run the toggle's
    // change listeners as a tap would.
    if (auto* toggle = gameObject().GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(value);
}

bool CardSelectionEntry::IsUnlocked() const {
    const ItemDescription* description = itemDescription();
    const LocalUser* user = localUser != nullptr ? localUser : CardEntryServices::localUser();
    // Without a user ownership can't be checked, so a card counts as locked and an item with no
    // card component as unlocked. A description that isn't loaded yet counts as locked.
    if (description == nullptr || user == nullptr) return description != nullptr && !description->HasComponentDescription<CardComponentDescription>();
    return CardComponentDescription::IsItemUnlocked(*description, *user);
}

void CardSelectionEntry::RefreshNewBadge() {
    if (newBadge == nullptr || descriptionLink_ == nullptr) return;
    const bool isNew = localUser != nullptr && ViewedItemUtils::IsNewItem(*localUser, descriptionLink_->id);
    newBadge->SetActive(isNew);
}

void CardSelectionEntry::OnEnable() {
    // The setup runs on the first enable only. Later enables just redraw the badge, as the item
    // may have been viewed in the meantime.
    if (!activated_) FirstActivation();
    if (itemDescription() != nullptr) RefreshNewBadge();
}

void CardSelectionEntry::FirstActivation() {
    activated_ = true;
    cardEntry_ = gameObject().GetComponent<CardEntry>();
    button_ = gameObject().GetComponent<engine::Button>();
    if (button_ != nullptr) {
        // Earlier listeners are dropped so that a click has a single route, through
        // OnPointerClick.
        button_->onClick.Clear();
        button_->onClick.Add([this] { OnPointerClick(); });
    }
    TrySetCardEntry();
}

// Retried each frame because scrolling and loading finish at unknown times; once the card is
// filled the call returns at its first check.
void CardSelectionEntry::LateUpdate() { TrySetCardEntry(); }

void CardSelectionEntry::TrySetCardEntry() {
    if (filled_ || descriptionLink_ == nullptr) return;
    // Entries of a long list stay empty until they are scrolled into view.
    if (!ViewedItemUtils::IsFullyOnScreen(gameObject())) return;
    if (const ItemDescription* description = itemDescription()) {
        filled_ = true;
        // CardEntry binds to its card once, so an entry that already has an item is left alone.
        if (cardEntry_ != nullptr && cardEntry_->itemDescription() == nullptr) cardEntry_->SetItem(description);
        // The badge is drawn before the item is reported as viewed, so a new card still shows its
        // mark the first time it is seen.
        RefreshNewBadge();
        if (viewedItems != nullptr && localUser != nullptr && ViewedItemUtils::IsNewItem(*localUser, descriptionLink_->id))
            viewedItems->AddViewedItem(descriptionLink_->id);
        return;
    }
    // One request at a time: while the mark is set, later frames wait here instead of asking
    // again.
    if (isLoadingDescriptionLink_ || !DescriptionDatabase::HasInstance()) return;
    // Set before the request is made, so that a completion running inside the call clears it and
    // isn't overwritten afterwards.
    isLoadingDescriptionLink_ = true;
    // The completion only clears the mark (if the entry is still there); the next pass draws
    // the card.
    engine::WeakRef<CardSelectionEntry> self(this);
    auto request = DescriptionDatabase::instance().TryLoadDescriptionAsync<Description>(
        descriptionLink_->id, [self](Description*) {
            if (CardSelectionEntry* entry = self.Get()) entry->isLoadingDescriptionLink_ = false;
        });
    // No request and no description means nothing will call back, so the mark is cleared for a
    // retry next frame. If the description is already there the mark no longer matters, since the
    // next pass fills the card before reaching it.
    if (request == nullptr && itemDescription() == nullptr) isLoadingDescriptionLink_ = false;
}

// Ownership is tested before price: an owned card with a price goes to equipping, a locked one
// with a price to buying, and a locked one without a price to its conditions. Clicks before the
// description has loaded are ignored.
void CardSelectionEntry::OnPointerClick() {
    const ItemDescription* description = itemDescription();
    if (description == nullptr) return;
    if (IsUnlocked()) {
        OnUnlockedClick();
    } else if (description->IsPurchasable()) {
        ShowBuyCards();
    } else {
        ShowUnlockCardConditionsMenu();
    }
}

void CardSelectionEntry::OnUnlockedClick() {
    // The card in use needs no confirmation, so a click on it opens nothing.
    if (selected_) return;
    const ItemDescription* description = itemDescription();
    if (description == nullptr) return;
    // The confirm menu keeps this callback while the list beneath may be rebuilt, so a vanished
    // entry simply equips nothing.
    engine::WeakRef<CardSelectionEntry> self(this);
    EquipCardMenu::Create(*description, [self] {
        if (CardSelectionEntry* entry = self.Get()) entry->OnSelected();
    }, gameObject().GetComponentInParent<MenuBase>());
}

void CardSelectionEntry::ShowUnlockCardConditionsMenu() {
    const ItemDescription* description = itemDescription();
    if (description == nullptr) return;
    MenuBase* prevMenu = gameObject().GetComponentInParent<MenuBase>();
    // A snake that a pack on sale holds is sold there; anything else explains its conditions.
    if (!SnakePackMenu::TryCreate(*description, TransactionUISource::Snakes, prevMenu))
        UnlockCardConditionsMenu::Create(*description, prevMenu);
}

void CardSelectionEntry::ShowBuyCards() {
    if (const ItemDescription* description = itemDescription())
        BuyCardsAndUnlockMenu::Create(*description, gameObject().GetComponentInParent<MenuBase>(), nullptr);
}

void CardSelectionEntry::OnSelected() { selected(true); }

// ---------------------------------------------------------------- kinds

void DeathEffectEntry::OnSelected() {
    // The base call marks the entry as selected first. The profile is changed only if there is a
    // local user with a profile and the description is loaded; the other kinds below follow the
    // same pattern.
    CardSelectionEntry::OnSelected();
    if (PlayerProfileItem* profile = LocalPlayerProfile(); profile != nullptr && itemDescription() != nullptr)
        profile->EquipDeathEffect(itemDescription()->id, EquipValidationService());
}

void EggSkinEntry::OnSelected() {
    CardSelectionEntry::OnSelected();
    if (PlayerProfileItem* profile = LocalPlayerProfile(); profile != nullptr && itemDescription() != nullptr)
        profile->EquipEgg(itemDescription()->id, EquipValidationService());
}

void KillEmoteEntry::OnSelected() {
    CardSelectionEntry::OnSelected();
    if (PlayerProfileItem* profile = LocalPlayerProfile(); profile != nullptr && itemDescription() != nullptr)
        profile->EquipKillEmote(itemDescription()->id, EquipValidationService());
}

void PelletSkinEntry::OnSelected() {
    CardSelectionEntry::OnSelected();
    BrenmoorLocalUser* user = CardEntryServices::localUser();
    PlayerProfileItem* profile = user != nullptr ? user->playerProfileItem() : nullptr;
    // Each missing piece is logged separately. With no user the profile is null as well, so that
    // case writes two lines.
    if (user == nullptr) CrashlyticsLogger::Log("Local User is null PelletSkinEntry OnSelected");
    if (profile == nullptr) CrashlyticsLogger::Log("Player profile item is null PelletSkinEntry OnSelected");
    if (itemDescription() == nullptr) CrashlyticsLogger::Log("itemDescription is null PelletSkinEntry OnSelected");
    if (profile != nullptr && itemDescription() != nullptr) profile->EquipDeathPellet(itemDescription()->id, EquipValidationService());
}

void SpeedUpEffectEntry::OnSelected() {
    CardSelectionEntry::OnSelected();
    if (PlayerProfileItem* profile = LocalPlayerProfile(); profile != nullptr && itemDescription() != nullptr)
        profile->EquipSpeedUpEffect(itemDescription()->id, EquipValidationService());
}

void SelectAvatarEntry::OnSelected() {
    CardSelectionEntry::OnSelected();
    const auto& exists = CardSelectionServices::Get().mainControllerExists;
    // An unset hook doesn't block equipping; only a hook that answers false stops here, after the
    // entry has been marked.
    if (exists && !exists()) return;
    if (PlayerProfileItem* profile = LocalPlayerProfile(); profile != nullptr && itemDescription() != nullptr)
        profile->EquipAvatar(itemDescription()->id, EquipValidationService());
}

void SelectFlagEntry::OnSelected() {
    CardSelectionEntry::OnSelected();
    if (PlayerProfileItem* profile = LocalPlayerProfile(); profile != nullptr && itemDescription() != nullptr)
        profile->EquipFlag(itemDescription()->id, EquipValidationService());
}

// ---------------------------------------------------------------- snakes

void CharacterEntry::OnUnlockedClick() {
    // Replaces the confirm menu: an owned snake opens its overview, even when it is already
    // selected.
    const auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(itemDescription());
    if (skin != nullptr && ItemDescriptionUtils::menus() != nullptr) ItemDescriptionUtils::menus()->OpenSnakeOverview(*skin);
}

void CharacterEntry::ShowBuyCards() {
    const auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(itemDescription());
    if (skin != nullptr && ItemDescriptionUtils::menus() != nullptr) ItemDescriptionUtils::menus()->OpenSnakeUnlock(*skin);
}

// Reached for a locked snake that isn't purchasable. One with a battle pass goes to the unlock
// screen, others to the pack offer or conditions of the base version.
void CharacterEntry::ShowUnlockCardConditionsMenu() {
    const ItemDescription* description = itemDescription();
    // The unlock screen shows the battle pass the skin comes with.
    if (description != nullptr && description->HasComponentDescription<BattlePassComponentDescription>())
        ShowBuyCards();
    else
        CardSelectionEntry::ShowUnlockCardConditionsMenu();
}

void CharacterEntry::OnToggleValueChanged(bool) { RefreshNewBadge(); }

// Replaces the single new mark with a count. It needs the loaded skin as well as the user, so
// until both are there the badge stays as it was.
void CharacterEntry::RefreshNewBadge() {
    const auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(itemDescription());
    if (skin == nullptr || newBadge == nullptr || localUser == nullptr) return;
    // The snake's own new parts count even while it is locked; accessories are added only once it
    // is unlocked. With 2 new parts and 3 new accessories the badge shows 2 on a locked snake and
    // 5 on an unlocked one.
    int32_t count = ViewedItemUtils::CountNewCustomizableParts(*localUser, *skin);
    if (IsUnlocked()) {
        // New accessories count on every unlocked snake: any of them can wear them.
        for (const auto& item : localUser->items()) {
            const ItemDescription* d = item->itemDescription();
            if (dynamic_cast<const CustomizationItemDescription*>(d) == nullptr) continue;
            // Skins, colours, segments and avatars can pass the customization test above too, but
            // they aren't accessories that any snake can wear, so they are left out here.
            if (dynamic_cast<const SnakeSkinItemDescription*>(d) != nullptr ||
                dynamic_cast<const SnakeSkinColorDescription*>(d) != nullptr ||
                dynamic_cast<const SnakeSegmentDescription*>(d) != nullptr ||
                dynamic_cast<const AvatarDescription*>(d) != nullptr)
                continue;
            if (ViewedItemUtils::IsNewItem(*item)) ++count;
        }
    }
    newBadge->SetActive(count > 0);
    // The number is written only when the badge is visible; a hidden badge keeps its old text,
    // which is replaced before it shows again.
    if (count > 0 && badgeCountText != nullptr) badgeCountText->text = std::to_string(count);
}

}  // namespace brenmoor
