/*
 * Fills the segments and colours lists of the customise menu and lets their entries be tapped or
 * dragged out. When a panel is first enabled it collects the skin's parts, filters and sorts them
 * for the menu's user, and creates entries over one or more frames. Each entry then works out
 * whether its part is unlocked, for sale or held by a battle pass, and switches its overlays to
 * match. A mostly vertical pull turns into an icon given to the menu's StartDrag, while other
 * movement goes to the scroll rect. The panels follow the menu's drag events to keep the strip's
 * gaps and the segment limit notice current.
 */
#include "menus/customize/SnakeCustomizeShop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <utility>

#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemComponents.h"
#include "data/items/LocalUser.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/cards/CardEntry.h"
#include "menus/cards/ViewedItems.h"
#include "menus/customize/SnakeCustomizeMenu.h"
#include "presentation/preview/SnakePartRender.h"
#include "core/localization/ILocalization.h"
#include "core/time/DateTime.h"
#include "ui/localization/Localization.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace snake_customize_shop {
// Falls back to the raw key while no localization instance exists, so names are still filled in.
std::string LocalizedName(const std::string& key) {
    ILocalization* localization = Localization::instance();
    return localization != nullptr ? localization->Get(key) : key;
}
}  // namespace snake_customize_shop

// ---- part icons

namespace snake_customize_icons {

engine::GameObject* CreateIcon(engine::Transform& container, const std::string& iconTemplate) {
    return SnakePartRender::CreateModel(container, iconTemplate, nullptr);
}

// Takes a null icon because the result of CreateIcon is passed straight in, and that can be null.
void Tint(engine::GameObject* icon, const SnakeSkinColorDescription* colour) {
    if (icon != nullptr) SnakePartRender::Tint(*icon, colour);
}

}  // namespace snake_customize_icons

// The description is stored even when it is null, but the image and the name then keep their
// previous values. The drag icon of a colour entry is later filled from the stored pointer.
void SnakeCustomizeColorEntry::SetColor(const SnakeSkinColorDescription* colour) {
    colorDescription = colour;
    if (colorImage != nullptr && colour != nullptr)
        colorImage->color = {colour->color.r, colour->color.g, colour->color.b, colour->color.a};
    if (nameText != nullptr && colour != nullptr) nameText->text = snake_customize_shop::LocalizedName(colour->name);
}

// Both descriptions are stored before the early return, so an entry without an icon container
// still knows what it carries and can pass it on to a drag icon. The name is set after that
// return, so it too is left alone when there is no container.
void SnakeCustomizeSegmentEntry::SetSegment(const SnakeSegmentDescription* segment,
                                            const SnakeSkinColorDescription* colour) {
    segmentDescription = segment;
    colorDescription = colour;
    if (iconContainer == nullptr || segment == nullptr) return;
    // Destroy is deferred, so the child list does not change under this loop; the old icon remains
    // a child beside the new one until the end of the frame.
    for (engine::Transform* child : iconContainer->children()) engine::Destroy(&child->gameObject());
    engine::GameObject* icon = snake_customize_icons::CreateIcon(*iconContainer, segment->GetIconPrefab());
    snake_customize_icons::Tint(icon, colour);
    if (nameText != nullptr) nameText->text = snake_customize_shop::LocalizedName(segment->name);
}

// ---- tooltip

SnakeCustomizeToolTip* SnakeCustomizeToolTip::activeToolTip = nullptr;

// Keeps at most one tooltip open through the shared pointer: another one that is open is hidden
// first, which also clears the pointer before this one claims it. Calling Show again on the open
// tooltip just restarts its countdown.
void SnakeCustomizeToolTip::Show() {
    if (activeToolTip != nullptr && activeToolTip != this) activeToolTip->Hide();
    gameObject().SetActive(true);
    activeToolTip = this;
    remaining_ = duration;
}

void SnakeCustomizeToolTip::Hide() {
    gameObject().SetActive(false);
    remaining_ = 0.0f;
    // Cleared only by its current holder, so hiding an idle tooltip, as each entry does in Awake,
    // does not make the class forget another one that is open.
    if (activeToolTip == this) activeToolTip = nullptr;
}

bool SnakeCustomizeToolTip::shown() const { return gameObject().activeSelf(); }

void SnakeCustomizeToolTip::Update() {
    // Zero means no countdown is running. A tooltip shown with a duration of 0 therefore stays up
    // until something calls Hide.
    if (remaining_ <= 0.0f) return;
    // Unscaled time lets the tooltip expire even when the game's time scale is 0.
    remaining_ -= engine::Time::unscaledDeltaTime();
    if (remaining_ <= 0.0f) Hide();
}

// The pointer is static and outlives the menu, so it must not keep the address of a destroyed
// tooltip; the next Show would call Hide on it.
void SnakeCustomizeToolTip::OnDestroy() {
    if (activeToolTip == this) activeToolTip = nullptr;
}

// ---- lists

namespace snake_customize_shop {

// Free parts and parts the user owns are listed whatever their season; the season hook decides
// just for the rest. An owned part thus stays in the list even if the hook rejects it.
bool IsPartListed(const SnakeCustomizablePartDescription& part, const LocalUser* user) {
    const auto* card = part.FindComponentDescription<CardComponentDescription>();
    if (card != nullptr && card->isFree) return true;
    if (user != nullptr && user->HasItem(part.id)) return true;
    auto& inSeason = SnakeCustomizeServices::Get().isCurrentOrPastSeason;
    return inSeason ? inSeason(part) : true;
}

}  // namespace snake_customize_shop

// A failed lookup is not remembered, so the search is repeated on the next call until a parent
// menu is found.
SnakeCustomizeMenu* SnakeCustomizeShopPanel::menu() {
    if (menu_ == nullptr) menu_ = gameObject().GetComponentInParent<SnakeCustomizeMenu>();
    return menu_;
}

// Entries waiting for their end-of-frame removal are still children, so they are skipped here. The
// order is that of the siblings on screen, which ReorderEntry depends on.
std::vector<SnakeCustomizeShopEntry*> SnakeCustomizeShopPanel::Entries() const {
    std::vector<SnakeCustomizeShopEntry*> entries;
    if (entryPanel == nullptr) return entries;
    for (engine::Transform* child : entryPanel->children())
        if (!child->gameObject().IsPendingDestroy())
            if (auto* entry = child->gameObject().GetComponent<SnakeCustomizeShopEntry>()) entries.push_back(entry);
    return entries;
}

// Starts the list afresh: old entries go, and whatever was left of an earlier build is replaced.
// The sort is stable, so parts that compare equal keep the skin's order. With a sorted order A, B,
// C, pending_ holds C, B, A; taking from its end creates A first, and no remaining element has to
// be shifted.
void SnakeCustomizeShopPanel::CreateEntries(const std::vector<const SnakeCustomizablePartDescription*>& parts) {
    SnakeCustomizeMenu* m = menu();
    const LocalUser* user = m != nullptr ? m->user : nullptr;
    customizableParts.clear();
    for (const SnakeCustomizablePartDescription* part : parts)
        if (part != nullptr && snake_customize_shop::IsPartListed(*part, user)) customizableParts.push_back(part);
    // Loops over a copy because DestroyImmediate takes the child out of the panel at once, which
    // would change the list being walked.
    if (entryPanel != nullptr)
        for (engine::Transform* child : std::vector<engine::Transform*>(entryPanel->children()))
            engine::DestroyImmediate(&child->gameObject());
    std::vector<const SnakeCustomizablePartDescription*> sorted = customizableParts;
    std::stable_sort(sorted.begin(), sorted.end(), [user](const auto* a, const auto* b) { return a->CompareTo(*b, user) < 0; });
    // Built from the back of the list, so the next one is taken from its end.
    pending_.assign(sorted.rbegin(), sorted.rend());
    buildFrames_ = 0;
    BuildSome();
}

// Called once by CreateEntries and then on each Update, where it returns at once when nothing is
// pending. The time is checked after an entry is made, so a part that takes longer than the whole
// budget still gets built and the list always makes progress.
void SnakeCustomizeShopPanel::BuildSome() {
    if (pending_.empty()) return;
    ++buildFrames_;
    const auto start = std::chrono::steady_clock::now();
    // At least one entry a frame, then as many as fit in the frame's share of time.
    do {
        const SnakeCustomizablePartDescription* part = pending_.back();
        pending_.pop_back();
        CreateEntry(*part);
    } while (!pending_.empty() &&
             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < FRAME_BUDGET_SECONDS);
    // Reached with an empty list just in the call that made the last entry, so the scroll position
    // is reset once per build and later frames leave the player's scrolling alone.
    if (pending_.empty() && scrollRect != nullptr) scrollRect->SetNormalizedPosition({0.0f, 0.0f});
}

void SnakeCustomizeShopPanel::Update() { BuildSome(); }

// The shared half of creating an entry; the two panels call it first and then fill in their own
// segment or colour view. Returns null without an entry panel or a usable template, which they
// check for.
engine::GameObject* SnakeCustomizeShopPanel::CreateEntry(const SnakeCustomizablePartDescription& part) {
    if (entryPanel == nullptr) return nullptr;
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(entryTemplate, entryPanel);
    if (object == nullptr) return nullptr;
    if (auto* entry = object->GetComponent<SnakeCustomizeShopEntry>()) {
        SnakeCustomizeMenu* m = menu();
        // Must come before SetPart, which reads localUser to decide whether the part is unlocked
        // and whether to listen for its purchase.
        entry->localUser = m != nullptr ? m->user : nullptr;
        entry->SetPart(&part, m != nullptr ? m->viewedItems.get() : nullptr);
    }
    return object;
}

// The entries are created on the first enable alone. Coming back to the tab repeats just
// EnableStep, so existing entries are kept, and a build cut short by leaving the tab goes on in
// Update.
void SnakeCustomizeShopPanel::OnEnable() {
    if (!isStarted) {
        isStarted = true;
        EnableStep();
        CreateEntries(PartsOfSkin());
        return;
    }
    EnableStep();
}

// The subscriptions are dropped here as well as in DisableStep, so a panel that is off does not
// react to the menu's events whatever its own step does.
void SnakeCustomizeShopPanel::OnDisable() {
    if (isStarted) DisableStep();
    menuEvents_.clear();
}

// Moves one entry in front of the first other entry it does not sort after, leaving the rest in
// place. Used when ownership changes, since the comparison takes the user into account. An entry
// that ties with others goes ahead of them.
void SnakeCustomizeShopPanel::ReorderEntry(SnakeCustomizeShopEntry& entry) {
    if (entry.part == nullptr) return;
    SnakeCustomizeMenu* m = menu();
    const LocalUser* user = m != nullptr ? m->user : nullptr;
    for (SnakeCustomizeShopEntry* other : Entries()) {
        if (other == &entry || other->part == nullptr) continue;
        if (entry.part->CompareTo(*other->part, user) <= 0) {
            std::size_t target = other->transform().GetSiblingIndex();
            // Taking the entry out shifts later siblings down by one. Moving from index 1 to just
            // before index 4 needs target 3, whereas moving from index 5 to before index 2 keeps
            // target 2.
            if (entry.transform().GetSiblingIndex() < target) --target;
            entry.transform().SetSiblingIndex(target);
            return;
        }
    }
}

// The segments list.

std::vector<const SnakeCustomizablePartDescription*> SnakeCustomizeSegmentPanel::PartsOfSkin() const {
    std::vector<const SnakeCustomizablePartDescription*> parts;
    // The cast is needed because menu() stores its lookup and so is not const.
    auto* m = const_cast<SnakeCustomizeSegmentPanel*>(this)->menu();
    if (m != nullptr && m->snakeSkinItemDescription != nullptr)
        for (const SnakeSegmentDescription* s : m->snakeSkinItemDescription->segmentDescriptions) parts.push_back(s);
    return parts;
}

engine::GameObject* SnakeCustomizeSegmentPanel::CreateEntry(const SnakeCustomizablePartDescription& part) {
    engine::GameObject* object = SnakeCustomizeShopPanel::CreateEntry(part);
    SnakeCustomizeMenu* m = menu();
    if (object != nullptr)
        if (auto* entry = object->GetComponent<SnakeCustomizeSegmentShopEntry>();
            entry != nullptr && entry->snakeCustomizeSegmentEntry != nullptr)
            entry->snakeCustomizeSegmentEntry->SetSegment(dynamic_cast<const SnakeSegmentDescription*>(&part),
                                                          m != nullptr ? m->defaultColorDescription : nullptr);
    return object;
}

// Shows the notice once the strip is full: with a maximum of 10 it is hidden at 9 segments and
// shown at 10. The comparison also covers a strip that already holds more than the maximum.
void SnakeCustomizeSegmentPanel::RefreshMaxPartsPanel() {
    SnakeCustomizeMenu* m = menu();
    if (maxPartsPanel == nullptr || m == nullptr || m->snakeSkinItemDescription == nullptr) return;
    maxPartsPanel->SetActive(m->SegmentEntryCount() >= m->snakeSkinItemDescription->maxSegmentCount);
}

// Refreshes straight away because the strip may have changed while this tab was off and no
// subscription was held. Later changes arrive when a drag ends or the snake is reset.
void SnakeCustomizeSegmentPanel::EnableStep() {
    RefreshMaxPartsPanel();
    SnakeCustomizeMenu* m = menu();
    if (m == nullptr) return;
    // Emptied before subscribing so that enabling again cannot leave two handlers for one event.
    menuEvents_.clear();
    menuEvents_.push_back(m->DraggingEntryRemovedEvent.Subscribe([this] { RefreshMaxPartsPanel(); }));
    menuEvents_.push_back(m->ResetSnakeEvent.Subscribe([this] { RefreshMaxPartsPanel(); }));
}

void SnakeCustomizeSegmentPanel::DisableStep() { menuEvents_.clear(); }

// The colours list.

std::vector<const SnakeCustomizablePartDescription*> SnakeCustomizeColorPanel::PartsOfSkin() const {
    std::vector<const SnakeCustomizablePartDescription*> parts;
    auto* m = const_cast<SnakeCustomizeColorPanel*>(this)->menu();
    if (m != nullptr && m->snakeSkinItemDescription != nullptr)
        for (const SnakeSkinColorDescription* c : m->snakeSkinItemDescription->colors) parts.push_back(c);
    return parts;
}

engine::GameObject* SnakeCustomizeColorPanel::CreateEntry(const SnakeCustomizablePartDescription& part) {
    engine::GameObject* object = SnakeCustomizeShopPanel::CreateEntry(part);
    if (object != nullptr)
        if (auto* entry = object->GetComponent<SnakeCustomizeColorShopEntry>(); entry != nullptr && entry->colorEntry)
            entry->colorEntry->SetColor(dynamic_cast<const SnakeSkinColorDescription*>(&part));
    return object;
}

namespace snake_customize_shop {
// Takes the gaps from the strip at the moment of the call, so gaps added or removed by an edit are
// accounted for the next time a look is set.
void SetGapLooks(SnakeCustomizeMenu& menu, SnakeCustomizeEmptyEditEntry::Look look) {
    for (SnakeCustomizeEmptyEditEntry* gap : menu.EmptyEditEntries()) gap->SetLook(look, true);
}
}  // namespace snake_customize_shop

// Gaps take segments, not colours, so they show the Empty look while this tab is on. A segment can
// still be picked up from the strip; the gaps then turn Inactive for that drag and return to Empty
// when the dragged icon is removed. Dragging a colour leaves them as they are.
void SnakeCustomizeColorPanel::EnableStep() {
    SnakeCustomizeMenu* m = menu();
    if (colorAllTogglePanel != nullptr) colorAllTogglePanel->SetActive(true);
    if (m == nullptr) return;
    snake_customize_shop::SetGapLooks(*m, SnakeCustomizeEmptyEditEntry::Look::Empty);
    menuEvents_.clear();
    menuEvents_.push_back(m->DraggingEntryStartedEvent.Subscribe([m] {
        if (m->draggingEntry != nullptr && m->draggingEntry->carriesSegment())
            snake_customize_shop::SetGapLooks(*m, SnakeCustomizeEmptyEditEntry::Look::Inactive);
    }));
    menuEvents_.push_back(
        m->DraggingEntryRemovedEvent.Subscribe([m] { snake_customize_shop::SetGapLooks(*m, SnakeCustomizeEmptyEditEntry::Look::Empty); }));
}

void SnakeCustomizeColorPanel::DisableStep() {
    if (colorAllTogglePanel != nullptr) colorAllTogglePanel->SetActive(false);
    menuEvents_.clear();
    // Undoes the Empty look so the gaps are ready for segments again once this tab is left.
    if (SnakeCustomizeMenu* m = menu()) snake_customize_shop::SetGapLooks(*m, SnakeCustomizeEmptyEditEntry::Look::Inactive);
}

// ---- shop entries

void SnakeCustomizeShopEntry::Awake() {
    if (button == nullptr) button = gameObject().GetComponent<engine::Button>();
    if (button != nullptr) button->onClick.Add(this, [this] { OnClick(); });
    if (toolTip != nullptr) toolTip->Hide();
}

SnakeCustomizeMenu* SnakeCustomizeShopEntry::menu() {
    // Both parents are searched for once and the outcome is kept, even a null one. The entry must
    // therefore already sit under its panel when this is first called, as it does when created
    // from the template with a parent.
    if (!lookedUp_) {
        lookedUp_ = true;
        menu_ = gameObject().GetComponentInParent<SnakeCustomizeMenu>();
        scrollRect_ = gameObject().GetComponentInParent<engine::ScrollRect>();
    }
    return menu_;
}
engine::ScrollRect* SnakeCustomizeShopEntry::scrollRect() {
    // Called for its side effect: the lookup in menu() also fills scrollRect_.
    menu();
    return scrollRect_;
}

// Chooses one of three states. Unlocked: no overlay, and the button works. Locked in a current or
// future pass: the locked panel shows and the button is off. Locked outside a pass: the purchase
// panel shows, the button opens the buy menu, and the entry waits for the item to arrive.
void SnakeCustomizeShopEntry::SetPart(const SnakeCustomizablePartDescription* part_, ViewedItems* viewedItems_) {
    // Has to run before the part is replaced, or a handler added for the previous part would stay
    // registered and a second one could be added on top.
    StopListening();
    part = part_;
    viewedItems = viewedItems_;
    if (part == nullptr) return;
    const auto* card = part->FindComponentDescription<CardComponentDescription>();
    // Without a user, ownership cannot be asked, so a part counts as unlocked if it is free or has
    // no card data.
    const bool unlocked = localUser != nullptr ? CardComponentDescription::IsItemUnlocked(*part, *localUser)
                                               : card == nullptr || card->isFree;
    bool inBattlePass = false;
    if (const auto* pass = part->FindComponentDescription<BattlePassComponentDescription>()) {
        auto& now = SnakeCustomizeServices::Get().utcNow;
        inBattlePass = pass->IsCurrentOrFuture(now ? now() : DateTime::UtcNow());
    }
    if (lockedPanel != nullptr) lockedPanel->SetActive(inBattlePass && !unlocked);
    if (purchasePanel != nullptr) purchasePanel->SetActive(!inBattlePass && !unlocked);
    if (cardRarityFrames != nullptr) cardRarityFrames->SetCard(card);
    if (!inBattlePass && !unlocked && localUser != nullptr) {
        listeningTo_ = localUser;
        addItemHandler_ = localUser->AddItemEvent.Add(
            [this](const ItemDescription* description, int count) { OnAddItem(description, count); });
    }
    if (button != nullptr) button->interactable = unlocked || !inBattlePass;
    SetNewItemBadge();
}

void SnakeCustomizeShopEntry::SetNewItemBadge() {
    // A new part counts as seen once its mark has been fully on screen.
    if (newItemBadge != nullptr && part != nullptr) newItemBadge->SetItem(part, viewedItems);
}

// Fires for every item the user gains, so other ids are ignored. Once the awaited part arrives,
// the entry switches to the unlocked state by itself, stops listening and asks its panel for a new
// place in the order.
void SnakeCustomizeShopEntry::OnAddItem(const ItemDescription* description, int) {
    if (part == nullptr || description == nullptr || description->id != part->id) return;
    StopListening();
    if (lockedPanel != nullptr) lockedPanel->SetActive(false);
    if (purchasePanel != nullptr) purchasePanel->SetActive(false);
    if (button != nullptr) button->interactable = true;
    if (auto* panel = gameObject().GetComponentInParent<SnakeCustomizeShopPanel>()) panel->ReorderEntry(*this);
}

// Unsubscribes from the user that was actually subscribed to, not from localUser, which may have
// been reassigned since. Safe to repeat: a null listeningTo_ means nothing is registered.
void SnakeCustomizeShopEntry::StopListening() {
    if (listeningTo_ != nullptr) listeningTo_->AddItemEvent.Remove(addItemHandler_);
    listeningTo_ = nullptr;
    addItemHandler_ = 0;
}

// The handler captures this entry, so it has to be removed before the entry is gone.
void SnakeCustomizeShopEntry::OnDestroy() { StopListening(); }

// The gesture starts out as a scroll; OnDrag may later turn it into a part drag. Until then the
// flag keeps OnClick from treating it as a tap.
void SnakeCustomizeShopEntry::OnBeginDrag(engine::PointerEventData& e) {
    dragging = true;
    if (engine::ScrollRect* scroll = scrollRect()) scroll->OnBeginDrag(e);
}

void SnakeCustomizeShopEntry::OnDrag(engine::PointerEventData& e) {
    SnakeCustomizeMenu* m = menu();
    const bool locked = (lockedPanel != nullptr && lockedPanel->activeSelf()) ||
                        (purchasePanel != nullptr && purchasePanel->activeSelf());
    // The list keeps the gesture while the part is locked, another icon is being dragged, or the
    // pointer has not moved far enough vertically from where it was pressed. Sideways distance
    // does not count, so a long horizontal swipe just scrolls.
    if (locked || m == nullptr || m->draggingEntry != nullptr ||
        std::abs(e.position.y - e.pressPosition.y) < DRAG_THRESHOLD) {
        if (engine::ScrollRect* scroll = scrollRect()) scroll->OnDrag(e);
        return;
    }
    dragging = false;
    // Ends the scroll before the icon takes over; otherwise the list would still consider itself
    // dragged by this pointer.
    if (engine::ScrollRect* scroll = scrollRect()) scroll->OnEndDrag(e);
    // The icon is made under the menu's own object rather than in the list, so it does not belong
    // to the scrolling content. If its template is missing, no drag is started.
    if (engine::GameObject* icon = CreateDragIcon(m->gameObject().transform())) m->StartDrag(*icon, e);
}

void SnakeCustomizeShopEntry::OnEndDrag(engine::PointerEventData& e) {
    dragging = false;
    if (engine::ScrollRect* scroll = scrollRect()) scroll->OnEndDrag(e);
}

void SnakeCustomizeShopEntry::OnClick() {
    engine::ScrollRect* scroll = scrollRect();
    // A press that ends a scroll, or lands while the list is still coasting sideways faster than
    // FLING_SPEED, is not taken as a tap.
    if (dragging || (scroll != nullptr && std::abs(scroll->velocity().x) > FLING_SPEED)) return;
    if (purchasePanel != nullptr && purchasePanel->activeSelf()) {
        SnakeCustomizeMenu* m = menu();
        auto& open = SnakeCustomizeServices::Get().openBuyMenu;
        if (open && part != nullptr) {
            // The buy menu may outlive this entry, for example if the list is rebuilt meanwhile,
            // so the callback holds a weak reference and does nothing once the entry is gone. It
            // updates the new-item marks; the overlays are switched by OnAddItem.
            engine::WeakRef<SnakeCustomizeShopEntry> self(this);
            open(*part, m != nullptr ? m->gameObject().GetComponent<MenuBase>() : nullptr, [self] {
                SnakeCustomizeShopEntry* entry = self.Get();
                if (entry == nullptr) return;
                entry->SetNewItemBadge();
                if (SnakeCustomizeMenu* menu = entry->menu()) menu->SetCustomizablePartsBadges();
            });
        }
        // Returns even if no buy menu could be requested, so a part for sale does not show its
        // tooltip.
        return;
    }
    if ((lockedPanel == nullptr || !lockedPanel->activeSelf()) && toolTip != nullptr) toolTip->Show();
}

// Copies the segment and its colour from the list's view, so the dragged piece carries both and
// the menu can read them from the icon. Null when the template cannot be instantiated, which
// OnDrag takes as no drag.
engine::GameObject* SnakeCustomizeSegmentShopEntry::CreateDragIcon(engine::Transform& parent) {
    engine::GameObject* icon = engine::Templates::Get().TryInstantiate(dragIconTemplate, &parent);
    if (icon == nullptr) return nullptr;
    if (auto* view = icon->GetComponent<SnakeCustomizeSegmentEntry>(); view != nullptr && snakeCustomizeSegmentEntry)
        view->SetSegment(snakeCustomizeSegmentEntry->segmentDescription, snakeCustomizeSegmentEntry->colorDescription);
    return icon;
}

// The icon carries a colour view in place of a segment view, which is how the menu's dragging
// entry tells a colour from a segment.
engine::GameObject* SnakeCustomizeColorShopEntry::CreateDragIcon(engine::Transform& parent) {
    engine::GameObject* icon = engine::Templates::Get().TryInstantiate(dragIconTemplate, &parent);
    if (icon == nullptr) return nullptr;
    if (auto* view = icon->GetComponent<SnakeCustomizeColorEntry>(); view != nullptr && colorEntry != nullptr)
        view->SetColor(colorEntry->colorDescription);
    return icon;
}

}  // namespace brenmoor
