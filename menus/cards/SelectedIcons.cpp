/*
 * Draws the player's equipped cosmetics from the profile. An accessory icon asks its subclass for
 * the equipped id, finds the description in the database and lets it build the icon in the
 * container; the subclasses take that id from the matching selection menu's own EquippedId, so
 * icon and menu agree on what is equipped. A tap creates that menu over the one holding the icon.
 * The snake icon keeps the description it last drew and rebuilds its model only when the profile's
 * skin id differs.
 */
#include "menus/cards/SelectedIcons.h"

#include "core/utils/AsyncOperationAction.h"
#include "core/utils/GameObjectUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/PlayerItems.h"
#include "data/items/SnakeSkinItem.h"
#include "engine/GameObject.h"
#include "menus/cards/CardSelectionMenu.h"
#include "menus/cards/CardSelectionMenus.h"
#include "presentation/snake/SnakeSkinUtils.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace {
BrenmoorLocalUser* CosmeticsLocalUser() {
    const auto& find = CardSelectionServices::Get().localUser;
    return find ? find() : nullptr;
}
}  // namespace

void SelectedAccessoryIcon::OnEnable() {
    if (iconContainer == nullptr) return;
    // Cleared before the lookups, so a missing user, profile, database or description leaves an
    // empty container, not an outdated icon.
    GameObjectUtils::DestroyAllChildren(iconContainer);
    BrenmoorLocalUser* user = CosmeticsLocalUser();
    const PlayerProfileItem* profile = user != nullptr ? user->playerProfileItem() : nullptr;
    if (profile == nullptr || !DescriptionDatabase::HasInstance()) return;
    if (const auto* description = DescriptionDatabase::instance().FindDescription<ItemDescription>(EquippedId(*profile)))
        description->CreateIcon(*iconContainer);
}

MenuBase* SelectedAccessoryIcon::HoldingMenu() { return gameObject().GetComponentInParent<MenuBase>(); }

int32_t SelectedDeathEffectIcon::EquippedId(const PlayerProfileItem& profile) const {
    return DeathEffectSelectionMenu::EquippedId(profile);
}
int32_t SelectedEggSkinIcon::EquippedId(const PlayerProfileItem& profile) const {
    return EggSkinSelectionMenu::EquippedId(profile);
}
int32_t SelectedKillEmoteIcon::EquippedId(const PlayerProfileItem& profile) const {
    return KillEmoteSelectionMenu::EquippedId(profile);
}
int32_t SelectedPelletSkinIcon::EquippedId(const PlayerProfileItem& profile) const {
    return PelletSkinSelectionMenu::EquippedId(profile);
}
int32_t SelectedSpeedUpEffectIcon::EquippedId(const PlayerProfileItem& profile) const {
    return SpeedUpEffectSelectionMenu::EquippedId(profile);
}

void SelectedDeathEffectIcon::OnDeathEffectClick() { DeathEffectSelectionMenu::Create(HoldingMenu()); }
void SelectedEggSkinIcon::OnEggClick() { EggSkinSelectionMenu::Create(HoldingMenu()); }
void SelectedKillEmoteIcon::OnKillEmoteClick() { KillEmoteSelectionMenu::Create(HoldingMenu()); }
void SelectedPelletSkinIcon::OnPelletSkinClick() { PelletSkinSelectionMenu::Create(HoldingMenu()); }
void SelectedSpeedUpEffectIcon::OnSpeedUpEffectClick() { SpeedUpEffectSelectionMenu::Create(HoldingMenu()); }

void PlayerSnakeIcon::OnEnable() { RefreshIcon(); }

void PlayerSnakeIcon::RefreshIcon() {
    if (localUser_ == nullptr) localUser_ = CosmeticsLocalUser();
    const PlayerProfileItem* profile = localUser_ != nullptr ? localUser_->playerProfileItem() : nullptr;
    if (profile == nullptr || iconContainer == nullptr) return;
    if (snakeSkinItemDescription_ == nullptr || snakeSkinItemDescription_->id != profile->skinId) {
        const SnakeSkinItemDescription* skin =
            DescriptionDatabase::HasInstance()
                ? DescriptionDatabase::instance().FindDescription<SnakeSkinItemDescription>(profile->skinId)
                : nullptr;
        // An unknown skin id leaves the icon and the remembered description as they were, so the
        // next refresh tries the lookup again.
        if (skin == nullptr) return;
        // The previous icon's loads are released with their holders.
        for (auto* holder : iconContainer->gameObject().GetComponents<AsyncOperationActionBehaviour>())
            engine::DestroyImmediate(holder);
        // Removed at once, not at the end of the frame, because ApplyHeadColor below works on this
        // same container and should meet only the new icon.
        GameObjectUtils::DestroyAllChildrenImmediate(iconContainer);
        skin->CreateIcon(*iconContainer);
        snakeSkinItemDescription_ = skin;
    }
    // Runs even when the skin is unchanged: if skin 7 is already drawn and only its head colour
    // changed, the block above is skipped and the colour is still applied.
    SnakeSkinUtils::ApplyHeadColor(localUser_->FindItem<SnakeSkinItem>(snakeSkinItemDescription_->id), iconContainer);
}

}  // namespace brenmoor
