/*
 * Turns a description class's links into a scrolling grid of cards and keeps that grid in step
 * with the player's items and the filter. Awake takes the user and services, then Start or a later
 * OnEnable starts Build, a coroutine that filters, sorts and instantiates cards, pausing when the
 * frame's budget is spent. Build fills entries_, which OnItemAdded re-sorts and the centring code
 * searches. OnDisable keeps the scroll position, stops the build and applies the viewed items, so
 * the next opening returns to the same place.
 */
#include "menus/cards/CardSelectionMenu.h"

#include <algorithm>
#include <chrono>

#include "core/time/GameDateTime.h"
#include "data/descriptions/ICardSeasonManager.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemComponents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "menus/cards/CardSelectionEntry.h"

namespace brenmoor {
namespace {

// Microseconds from a monotonic clock, so a change of the system time cannot distort the build's
// budget. Only differences between two readings mean anything.
int64_t SteadyTicks() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Seasons judged by their own dates when no card-season manager is installed.
class DatedCardSeasons final : public ICardSeasonManager {
public:
    bool IsInSeason(const ISeasonal& seasonal) const override { return ISeasonalExtesions::IsInSeason(seasonal, Now()); }
    bool IsCurrentOrPastSeason(const ISeasonal& seasonal) const override {
        return ISeasonalExtesions::IsCurrentOrPastSeason(seasonal, Now());
    }

private:
    static DateTime Now() { return GameDateTime::instance ? GameDateTime::instance->NowUtc() : DateTime::UtcNow(); }
};

// Lays out the outermost canvas above the object, so screen rectangles are current. Twice: a
// fitted parent reads its children's sizes as the previous layout left them.
void LayOutAt(engine::Transform& transform) {
    // Each enabled canvas found on the way up replaces the one before, so the last match is the
    // one nearest the root.
    engine::Canvas* outermost = nullptr;
    for (engine::Transform* t = &transform; t != nullptr; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>(); canvas != nullptr && canvas->enabled())
            outermost = canvas;
    if (outermost != nullptr) {
        outermost->Layout();
        outermost->Layout();
    }
}

}  // namespace

// Created on first use and shared by all menus. The localUser, cardSeasonManager and
// validationService functions must be set before a menu's Awake, which calls them once and keeps
// the results.
CardSelectionServices& CardSelectionServices::Get() {
    static CardSelectionServices services;
    return services;
}

// The position is the distance the content must move left, divided by the distance it can move.
// With a 400 wide viewport and 1000 wide content the range is 600: an entry centred 500 from the
// content's left gives (500 - 200) / 600 = 0.5, while one centred at 100 gives a negative value
// and is clamped to 0.
void CenterHorizontallyOnScrollRect(engine::Transform& entry, engine::ScrollRect& scrollRect) {
    if (scrollRect.content == nullptr) return;
    LayOutAt(scrollRect.transform());
    const auto* entryRect = entry.gameObject().GetComponent<engine::RectTransform>();
    const engine::RectTransform* viewport =
        scrollRect.viewport != nullptr ? scrollRect.viewport : scrollRect.gameObject().GetComponent<engine::RectTransform>();
    if (entryRect == nullptr || viewport == nullptr) return;
    const engine::Rect& content = scrollRect.content->screenRect();
    const float viewWidth = viewport->screenRect().size.x;
    const float range = content.size.x - viewWidth;
    float position = 0.0f;
    // Content no wider than the viewport cannot scroll; it stays at 0 and the division by a zero
    // range is avoided.
    if (range > 0.0f) {
        position = (entryRect->screenRect().center().x - content.min.x - viewWidth * 0.5f) / range;
        position = std::clamp(position, 0.0f, 1.0f);
    }
    scrollRect.SetNormalizedPosition({position, scrollRect.verticalNormalizedPosition()});
}

// ---------------------------------------------------------------- life

void CardSelectionMenuBase::Awake() {
    const CardSelectionServices& services = CardSelectionServices::Get();
    localUser_ = services.localUser ? services.localUser() : nullptr;
    if (localUser_ != nullptr) {
        itemAdded_ = localUser_->AddItemEvent.Subscribe(
            [this](const ItemDescription* itemDescription, int count) { OnItemAdded(itemDescription, count); });
    }
    cardSeasonManager_ = services.cardSeasonManager ? services.cardSeasonManager() : nullptr;
    // Built even without a user, so every entry can be given a ViewedItems pointer.
    viewedItems_ = std::make_unique<ViewedItems>(localUser_,
                                                 services.validationService ? services.validationService() : nullptr);
}

void CardSelectionMenuBase::Start() {
    started_ = true;
    Activate();
}

// An enable that comes before Start does nothing here, because Start activates the menu itself.
// Without the flag the first opening would build twice and subscribe twice.
void CardSelectionMenuBase::OnEnable() {
    if (started_) Activate();
}

void CardSelectionMenuBase::Activate() {
    TryRefresh();
    if (customizationFilter != nullptr)
        filterChanged_ = customizationFilter->FilterChangedEvent.Subscribe([this](int32_t) { TryRefresh(); });
}

// The position is read before anything else changes. Once it is stored, CenterOnTransform restores
// it instead of centring on an entry. An unset mainControllerExists counts as yes.
void CardSelectionMenuBase::OnDisable() {
    filterChanged_.Unsubscribe();
    if (scrollRect != nullptr) scrollPosition_ = scrollRect->horizontalNormalizedPosition();
    StopBuild();
    const auto& exists = CardSelectionServices::Get().mainControllerExists;
    if ((!exists || exists()) && viewedItems_ != nullptr) viewedItems_->ApplyViewedItems();
}

// Held from Awake to destruction, not per enable, so items gained while the menu is disabled still
// reorder its entries. The callback captures this and must not outlive the menu.
void CardSelectionMenuBase::OnDestroy() { itemAdded_.Unsubscribe(); }

// ---------------------------------------------------------------- listing

const ICardSeasonManager& CardSelectionMenuBase::cardSeasonManager() const {
    static const DatedCardSeasons dated;
    return cardSeasonManager_ != nullptr ? *cardSeasonManager_ : dated;
}

bool CardSelectionMenuBase::HasItem(const DescriptionLink& link) const {
    return localUser_ != nullptr && localUser_->HasItem(link.id);
}

// Ownership comes first: a card the player has stays listed even when its link is not visible now.
bool CardSelectionMenuBase::IsVisible(const DescriptionLink& link) {
    return HasItem(link) || link.IsVisible(cardSeasonManager());
}

// The customization filter applies to owned cards as well; canFilter false or a missing filter
// lets every visible card through.
bool CardSelectionMenuBase::Filter(const DescriptionLink& link) {
    if (!IsVisible(link)) return false;
    return !canFilter || customizationFilter == nullptr || customizationFilter->IsVisible(link);
}

// The keys in order are unlocked before locked, seen before new, then lower rarity, lower order
// and lower id. An unlocked card of rarity 3 therefore precedes a locked one of rarity 1. Only
// equal ids compare as 0. Without a user, isFree decides what is unlocked and nothing is new.
int32_t CardSelectionMenuBase::CompareCardItemDescriptionLink(const DescriptionLink& a, const DescriptionLink& b) {
    const bool unlockedA = localUser_ != nullptr ? CardComponentDescription::IsItemUnlocked(a, *localUser_) : a.isFree;
    const bool unlockedB = localUser_ != nullptr ? CardComponentDescription::IsItemUnlocked(b, *localUser_) : b.isFree;
    if (unlockedA != unlockedB) return unlockedA ? -1 : 1;
    const bool newA = localUser_ != nullptr && ViewedItemUtils::IsNewItem(*localUser_, a.id);
    const bool newB = localUser_ != nullptr && ViewedItemUtils::IsNewItem(*localUser_, b.id);
    if (newA != newB) return newA ? 1 : -1;
    if (a.rarity != b.rarity) return a.rarity < b.rarity ? -1 : 1;
    if (a.order != b.order) return a.order < b.order ? -1 : 1;
    if (a.id != b.id) return a.id < b.id ? -1 : 1;
    return 0;
}

// ---------------------------------------------------------------- building

void CardSelectionMenuBase::TryRefresh() {
    StopBuild();
    buildRoutine_ = StartCoroutine(Build());
}

void CardSelectionMenuBase::StopBuild() {
    if (buildRoutine_) StopCoroutine(buildRoutine_);
    buildRoutine_ = {};
}

// The fallback drops fractions: 100,999 microseconds count as 100, which is not above the budget,
// so the build continues.
int64_t CardSelectionMenuBase::ElapsedMilliseconds() const {
    const auto& elapsed = CardSelectionServices::Get().frameElapsedMilliseconds;
    if (elapsed)
        if (const int64_t milliseconds = elapsed(); milliseconds >= 0) return milliseconds;
    return (SteadyTicks() - resumedAtTicks_) / 1000;
}

// The loop ends only because DestroyImmediate removes the child at once; a deferred destroy would
// leave childCount unchanged. The list is cleared with it, since its pointers refer to the
// destroyed objects.
void CardSelectionMenuBase::RemoveAllEntries() {
    for (engine::Transform* panel : entryPanels) {
        if (panel == nullptr) continue;
        while (panel->childCount() > 0) engine::DestroyImmediate(&panel->GetChild(panel->childCount() - 1)->gameObject());
    }
    entries_.clear();
}

engine::Routine CardSelectionMenuBase::Build() {
    buildFrames_ = 1;
    resumedAtTicks_ = SteadyTicks();
    RemoveAllEntries();

    // Filtering and sorting happen once, before the first pause. Later changes to the filter take
    // effect through TryRefresh, which starts over.
    std::vector<DescriptionLink*> links;
    for (DescriptionLink* link : FindLinks())
        if (link != nullptr && Filter(*link)) links.push_back(link);
    std::stable_sort(links.begin(), links.end(), [this](const DescriptionLink* a, const DescriptionLink* b) {
        return CompareCardItemDescriptionLink(*a, *b) < 0;
    });

    engine::Transform* selectedEntry = nullptr;
    const int32_t otherCount = std::max(0, CreateOtherEntries(selectedEntry));
    // Only cards made below belong in entries_. OnItemAdded dereferences every entry's description
    // link, which a derived menu's extra entries need not have.
    entries_.clear();
    const size_t rows = entryPanels.size();
    if (rows == 0) {
        CenterOnTransform(selectedEntry);
        co_return;
    }
    // Dealing continues after the extra entries: 5 of them over 3 rows make the first card go to
    // row 2.
    size_t row = static_cast<size_t>(otherCount) % rows;

    for (DescriptionLink* link : links) {
        // The check comes before each card but is not repeated after resuming, so every frame adds
        // at least one card even if the timer always reports too much. Centring before the pause
        // keeps the selected card in view while the rest arrive.
        if (ElapsedMilliseconds() > FRAME_BUDGET_MILLISECONDS) {
            if (selectedEntry != nullptr) CenterOnTransform(selectedEntry);
            co_await engine::NextFrame{};
            ++buildFrames_;
            resumedAtTicks_ = SteadyTicks();
        }
        engine::GameObject* object = engine::Templates::Get().TryInstantiate(entryPrefab, entryPanels[row]);
        // All cards share one template, so a failure would repeat for each link. The loop stops,
        // and the cards already made are still centred.
        if (object == nullptr) {
            engine::Log::Warning("[CardSelectionMenu.Build] no card entry template at '" + entryPrefab + "'");
            break;
        }
        auto* entry = object->GetComponent<CardSelectionEntry>();
        if (entry == nullptr) {
            engine::Log::Warning("[CardSelectionMenu.Build] the template '" + entryPrefab + "' has no card entry");
            // Removed at once so that no object without a card entry is left in the row.
            engine::DestroyImmediate(object);
            break;
        }
        row = (row + 1) % rows;
        if (toggleGroup != nullptr)
            if (auto* toggle = object->GetComponent<engine::Toggle>()) toggle->SetGroup(toggleGroup);
        // The user and viewed items are handed over before the link, so a SetDescriptionLink
        // override can already use them.
        entry->localUser = localUser_;
        entry->viewedItems = viewedItems_.get();
        entry->SetDescriptionLink(link);
        // At most one card is selected. A selection made by CreateOtherEntries wins over
        // selectedItemId_.
        const bool selected = selectedEntry == nullptr && link->id == selectedItemId_;
        entry->selected(selected);
        if (selected) selectedEntry = &object->transform();
        entries_.push_back(entry);
    }
    CenterOnTransform(selectedEntry);
}

// ---------------------------------------------------------------- selection and centring

void CardSelectionMenuBase::Show(int32_t selectedItemId) {
    selectedItemId_ = selectedItemId;
    TryCenterOnSelectedItem();
}

void CardSelectionMenuBase::TryCenterOnSelectedItem() {
    if (selectedItemId_ < 1 || entries_.empty()) return;
    engine::Transform* found = nullptr;
    for (CardSelectionEntry* entry : entries_) {
        if (entry->descriptionLink() != nullptr && entry->descriptionLink()->id == selectedItemId_) {
            found = &entry->transform();
            break;
        }
    }
    CenterOnTransform(found);
}

// With a stored scroll position the entry only decides whether to scroll at all; where to is the
// stored value.
void CardSelectionMenuBase::CenterOnTransform(engine::Transform* entry) {
    if (entry == nullptr || scrollRect == nullptr) return;
    if (scrollPosition_.has_value()) {
        LayOutAt(scrollRect->transform());
        scrollRect->SetNormalizedPosition({*scrollPosition_, scrollRect->verticalNormalizedPosition()});
        return;
    }
    CenterHorizontallyOnScrollRect(*entry, *scrollRect);
}

// Owning the item can unlock its card and move it forward, so the existing entries are sorted and
// dealt again. No entry is created here: an item without a listed card changes only what the sort
// sees.
void CardSelectionMenuBase::OnItemAdded(const ItemDescription* itemDescription, int count) {
    (void)count;
    const size_t rows = entryPanels.size();
    if (rows == 0 || entries_.empty()) return;
    std::stable_sort(entries_.begin(), entries_.end(), [this](CardSelectionEntry* a, CardSelectionEntry* b) {
        return CompareCardItemDescriptionLink(*a->descriptionLink(), *b->descriptionLink()) < 0;
    });
    // Dealt again from row 0; extra entries of a derived menu stay where they are, before the cards.
    size_t row = 0;
    for (CardSelectionEntry* entry : entries_) {
        entry->transform().SetParent(entryPanels[row], false);
        // Moving each entry to the end in sorted order makes every row read correctly. Five cards
        // over two rows become 1, 3, 5 and 2, 4.
        entry->transform().SetAsLastSibling();
        row = (row + 1) % rows;
    }
    engine::Transform* added = nullptr;
    if (itemDescription != nullptr) {
        for (CardSelectionEntry* entry : entries_) {
            if (entry->descriptionLink()->id != itemDescription->id) continue;
            // The badge is refreshed before the id is noted as viewed; the noted ids are applied
            // in OnDisable.
            entry->RefreshNewBadge();
            viewedItems_->AddViewedItem(itemDescription->id);
            added = &entry->transform();
        }
    }
    CenterOnTransform(added);
}

}  // namespace brenmoor
