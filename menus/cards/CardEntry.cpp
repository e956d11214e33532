/*
 * Draws a collection card: its icon, rarity frame, lock, buy or view button, and its battle pass
 * and season marks. SetItem on the entry finds the item's components, builds the icon and calls
 * Refresh, which looks up the owned item and derives lock, buttons and icon material from it. A
 * locked card then waits for the item to be added and refreshes itself. The season marks ask the
 * season manager whether a card is leaving and share one countdown binding. Services are searched
 * on each use, and a missing one leaves the related part out.
 */
#include "menus/cards/CardEntry.h"

#include "core/time/GameDateTime.h"
#include "core/utils/GameObjectUtils.h"
#include "data/costs/CardSeasonDescription.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemComponents.h"
#include "data/items/SnakeSkinItem.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "menus/cards/CardSelectionMenu.h"
#include "meta/CardSeasonManager.h"
#include "presentation/snake/SnakeSkinUtils.h"
#include "ui/widgets/AppointmentTimers.h"

namespace brenmoor {
namespace {

// The season countdown on the timer; false when no season with an end is current.
bool BindSeasonCountdown(AppointmentTimeLeftText* timer) {
    // The result depends on the appointment alone: with a null timer and a season that has an end
    // it still gives true.
    const CardSeasonManager* seasons = CardEntryServices::cardSeasonManager();
    const CardSeasonDescription* season = seasons != nullptr ? seasons->season() : nullptr;
    const Appointment* appointment = season != nullptr ? season->appointment() : nullptr;
    if (timer != nullptr && appointment != nullptr) timer->SetAppointment(appointment);
    return appointment != nullptr;
}

// Without a season manager no card counts as leaving, so no warning is shown.
bool CardLeavesWithSeason(const ItemDescription& description) {
    const CardSeasonManager* seasons = CardEntryServices::cardSeasonManager();
    return seasons != nullptr && seasons->ShouldShowWarning(description);
}

}  // namespace

// Falls back to the device's clock while no GameDateTime instance exists.
DateTime CardEntryServices::NowUtc() {
    return GameDateTime::instance != nullptr ? GameDateTime::instance->NowUtc() : DateTime::UtcNow();
}

BrenmoorLocalUser* CardEntryServices::localUser() {
    const auto& find = CardSelectionServices::Get().localUser;
    return find ? find() : nullptr;
}

const CardSeasonManager* CardEntryServices::cardSeasonManager() {
    const auto& find = CardSelectionServices::Get().cardSeasonManager;
    // The cast gives null when the registered service is of another type, so callers treat that
    // like having no season manager.
    return find ? dynamic_cast<const CardSeasonManager*>(find()) : nullptr;
}

// ---------------------------------------------------------------- icon

void CardIcon::SetItem(const ItemDescription* description) { itemDescription = description; }

// The old icon is destroyed at once, so it never stands beside the new one. With no item the
// container is left empty but active. The head colour comes last because it is applied to the
// objects just made.
void CardIcon::CreateIcon() {
    if (iconContainer == nullptr) return;
    GameObjectUtils::DestroyAllChildrenImmediate(iconContainer);
    iconContainer->gameObject().SetActive(true);
    if (itemDescription != nullptr) itemDescription->CreateIcon(*iconContainer);
    TryApplySnakeSkinHeadColor();
}

// Applied again here so that a head colour changed while the icon was off shows when it returns.
void CardIcon::OnEnable() { TryApplySnakeSkinHeadColor(); }

// Acts only for a snake skin the local user owns, since the colour belongs to the owned item;
// other icons keep the look CreateIcon gave them.
void CardIcon::TryApplySnakeSkinHeadColor() {
    if (iconContainer == nullptr || dynamic_cast<const SnakeSkinItemDescription*>(itemDescription) == nullptr) return;
    BrenmoorLocalUser* user = CardEntryServices::localUser();
    if (user == nullptr) return;
    if (const auto* owned = user->FindItem<SnakeSkinItem>(itemDescription->id))
        SnakeSkinUtils::ApplyHeadColor(owned, iconContainer);
}

void CardIcon::SetMaterial(const std::shared_ptr<engine::Material>& material,
                           const std::shared_ptr<engine::Material>& transparentMaterial) {
    // Asking for the material already in use does nothing, which spares repeated refreshes from
    // copying a material for each renderer again.
    if (material == activeMaterial_) return;
    activeMaterial_ = material;
    if (iconContainer == nullptr) return;
    // An Image on the container itself takes the material directly and the renderers below are not
    // visited. Otherwise all child renderers are changed, inactive ones included.
    if (auto* image = iconContainer->gameObject().GetComponent<engine::Image>()) {
        image->material = material;
        return;
    }
    for (engine::Renderer* renderer : iconContainer->gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
        const std::shared_ptr<engine::Material> existing = renderer->material;
        // Transparent queues (3000 and up) take the transparent variant when there is one.
        const std::shared_ptr<engine::Material>& replacement =
            existing != nullptr && existing->renderQueue > 2999 && transparentMaterial != nullptr ? transparentMaterial
                                                                                                  : material;
        // With a transparent variant set, a renderer at queue 3000 takes it and one at 2000 takes
        // the plain material; without the variant both take the plain one. A renderer whose choice
        // is null keeps what it has.
        if (replacement == nullptr) continue;
        // A copy, so the shared material of the template stays as it is.
        auto copy = std::make_shared<engine::Material>(*replacement);
        // The icon's own texture is carried over, so the item's picture stays and only the shading
        // changes.
        if (existing != nullptr) copy->mainTexture = existing->mainTexture;
        renderer->material = std::move(copy);
    }
}

void CardIcon::ShowGrayscale() { SetMaterial(grayscaleMaterial, grayscaleTransparentMaterial); }

// One material is passed twice, so opaque and transparent renderers get the same one.
void CardIcon::ShowLocked() { SetMaterial(lockedMaterial, lockedMaterial); }

// Does nothing when no material was put on. The mark is cleared before the rebuild, so a later
// SetMaterial with the same material is applied again.
void CardIcon::ShowNormal() {
    if (activeMaterial_ == nullptr) return;
    activeMaterial_ = nullptr;
    if (iconContainer != nullptr)
        if (auto* image = iconContainer->gameObject().GetComponent<engine::Image>()) {
            image->material = nullptr;
            return;
        }
    // The renderers hold copies now: the icon is made again with its own materials.
    CreateIcon();
}

// ---------------------------------------------------------------- frames and marks

void CardRarityFrames::SetCard(const CardComponentDescription* card) {
    // A missing card counts as rarity 0. With four frames and rarity 2 only the frame at index 2
    // is active; a rarity past the last frame turns them all off.
    const int rarity = card != nullptr ? static_cast<int>(card->rarityType) : 0;
    for (size_t i = 0; i < rarityFrames.size(); ++i)
        if (rarityFrames[i] != nullptr) rarityFrames[i]->SetActive(static_cast<int>(i) == rarity);
}

void CardExpireIndication::Awake() { gameObject().SetActive(false); }

// Awake hides the object, and it is shown only for a card the season manager warns about.
void CardExpireIndication::Initialize(const ItemDescription* itemDescription) {
    if (itemDescription == nullptr || !CardLeavesWithSeason(*itemDescription)) return;
    gameObject().SetActive(true);
    BindSeasonCountdown(appointmentText);
}

void CardEntryBattlePass::Awake() { gameObject().SetActive(false); }

void CardEntryBattlePass::Initialize(const ItemDescription* itemDescription) {
    const auto* component =
        itemDescription != nullptr ? itemDescription->FindComponentDescription<BattlePassComponentDescription>() : nullptr;
    if (component == nullptr) return;
    gameObject().SetActive(true);
    if (component->battlePass != nullptr && iconContainer != nullptr) {
        GameObjectUtils::DestroyAllChildrenImmediate(iconContainer);
        component->battlePass->CreateIcon(*iconContainer);
    }
}

// Sets the object and its warning in both directions, unlike CardEntryBattlePass, so it can be
// given one item after another.
void SnakeBattlePass::Initialize(const ItemDescription* itemDescription) {
    const auto* component =
        itemDescription != nullptr ? itemDescription->FindComponentDescription<BattlePassComponentDescription>() : nullptr;
    if (component == nullptr) {
        gameObject().SetActive(false);
        if (expires != nullptr) expires->SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (component->battlePass != nullptr && iconContainer != nullptr) {
        GameObjectUtils::DestroyAllChildrenImmediate(iconContainer);
        component->battlePass->CreateIcon(*iconContainer);
    }
    // The dereference relies on the early return above: a component was found, so itemDescription
    // is not null.
    const bool warn = CardLeavesWithSeason(*itemDescription);
    if (expires != nullptr) expires->SetActive(warn);
    if (warn) BindSeasonCountdown(appointmentText);
}

void SnakeExpireIndication::Awake() {
    if (expires != nullptr) expires->SetActive(false);
    if (expired != nullptr) expired->SetActive(false);
}

// Shows at most one mark per call: an item out of season returns with "expired" before the leaving
// warning is considered. Without a season manager neither is shown.
void SnakeExpireIndication::Initialize(const ItemDescription* itemDescription) {
    if (itemDescription == nullptr) return;
    const CardSeasonManager* seasons = CardEntryServices::cardSeasonManager();
    if (seasons != nullptr && !seasons->IsInSeason(*itemDescription)) {
        if (expired != nullptr) expired->SetActive(true);
        return;
    }
    if (CardLeavesWithSeason(*itemDescription)) {
        if (expires != nullptr) expires->SetActive(true);
        BindSeasonCountdown(appointmentText);
    }
}

// ---------------------------------------------------------------- entry

bool CardEntry::isLocked() const {
    return cardComponentDescription_ != nullptr && !cardComponentDescription_->isFree && item_ == nullptr;
}

// A card of a current or coming battle pass cannot be bought here; once that pass is over this
// rule no longer blocks it.
bool CardEntry::isPurchasable() const {
    return battlePassComponentDescription_ == nullptr || !battlePassComponentDescription_->IsCurrentOrFuture(CardEntryServices::NowUtc());
}

// The order matters: the components come first because Refresh reads them, and the icon is built
// before Refresh because Refresh puts the locked or normal material on it.
void CardEntry::SetItem(const ItemDescription* description) {
    itemDescription_ = description;
    if (description == nullptr) return;
    cardComponentDescription_ = description->FindComponentDescription<CardComponentDescription>();
    battlePassComponentDescription_ = description->FindComponentDescription<BattlePassComponentDescription>();
    const int rarity = cardComponentDescription_ != nullptr ? static_cast<int>(cardComponentDescription_->rarityType) : 0;
    for (size_t i = 0; i < rarityFrames.size(); ++i)
        if (rarityFrames[i] != nullptr) rarityFrames[i]->SetActive(static_cast<int>(i) == rarity);
    if (cardIcon != nullptr) {
        cardIcon->SetItem(description);
        cardIcon->CreateIcon();
    }
    Refresh();
    // Only meaningful after Refresh has looked up the owned item. The subscription serves to
    // unlock the card in place and ends itself at the first added item with the same id.
    if (isLocked())
        if (BrenmoorLocalUser* user = CardEntryServices::localUser())
            itemAdded_ = user->AddItemEvent.Subscribe([this](const ItemDescription* added, int) {
                if (added == nullptr || itemDescription_ == nullptr || added->id != itemDescription_->id) return;
                itemAdded_.Unsubscribe();
                Refresh();
            });
    if (expireIndicator != nullptr) expireIndicator->Initialize(description);
    if (battlePass != nullptr) battlePass->Initialize(description);
}

void CardEntry::Refresh() {
    if (itemDescription_ == nullptr) return;
    if (cardComponentDescription_ != nullptr) {
        BrenmoorLocalUser* user = CardEntryServices::localUser();
        // With no local user the item is null, so a card that is not free shows as locked.
        item_ = user != nullptr ? user->FindItem(itemDescription_->id) : nullptr;
    }
    // The item's own rule and the battle pass rule must both allow buying. Exactly one of the two
    // buttons is shown, independent of the lock: an unowned card of the current pass is locked and
    // offers viewing.
    const bool purchasable = itemDescription_->IsPurchasable() && isPurchasable();
    const bool locked = isLocked();
    if (lockPanel != nullptr) lockPanel->SetActive(locked);
    if (buyButton != nullptr) buyButton->SetActive(purchasable);
    if (viewButton != nullptr) viewButton->SetActive(!purchasable);
    if (cardIcon != nullptr) {
        if (locked)
            cardIcon->SetMaterial(cardIcon->grayscaleMaterial, cardIcon->grayscaleTransparentMaterial);
        else
            cardIcon->ShowNormal();
    }
}

void CardEntry::OnDestroy() {
    // Safe when the user went first: the subscription only holds a weak link to the event.
    itemAdded_.Unsubscribe();
}

// The colour follows the base refresh because that one may rebuild the icon through ShowNormal,
// which would discard a colour applied earlier. It covers the entry's whole object, not just the
// icon container.
void CharacterCardEntry::Refresh() {
    CardEntry::Refresh();
    BrenmoorLocalUser* user = CardEntryServices::localUser();
    if (user == nullptr || itemDescription() == nullptr) return;
    if (const auto* owned = user->FindItem<SnakeSkinItem>(itemDescription()->id))
        SnakeSkinUtils::ApplyHeadColor(owned, &gameObject());
}

// The check is needed because the entry can be enabled before it has been given an item.
void CharacterCardEntry::OnEnable() {
    if (itemDescription() != nullptr) Refresh();
}

}  // namespace brenmoor
