/*
 * Lets the player edit a snake by dragging segments and colours onto a strip of entries, then
 * saves the result to the player's skin item. The strip runs from tail to head with gaps around
 * the segments, and it is the edited state itself: checking for changes and saving both read the
 * entries back. A drag starts in StartDrag, after which the menu receives the pointer's moves; a
 * drop on an entry goes through ApplyDraggingEntry, and each way a drag can end during editing
 * leads to RemoveDraggingEntry. Entries removed one by one stay among the children until the end
 * of the frame, and the index arithmetic relies on that.
 */
#include "menus/customize/SnakeCustomizeMenu.h"

#include <algorithm>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "backend/services/IValidationService.h"
#include "core/collections/EnumUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/LocalUser.h"
#include "data/items/SnakeSkinItem.h"
#include "data/saves/Prefs.h"
#include "data/utils/PlayerSkinUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/cards/ViewedItems.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/customize/SnakeCustomizeShop.h"
#include "services/analytics/AnalyticsEventName.h"
#include "services/analytics/AnalyticsEventParameter.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

// One shared set of hooks, made on the first call. Hooks may be left empty, so the code here tests
// each before calling it.
SnakeCustomizeServices& SnakeCustomizeServices::Get() {
    static SnakeCustomizeServices services;
    return services;
}

// ---- floating icon

void SnakeCustomizeDraggingEntry::Awake() {
    if (rectTransform == nullptr) rectTransform = gameObject().GetComponent<engine::RectTransform>();
}
// The dragged icon carries its load as a component on the same object; this is null when it
// carries a colour instead.
SnakeCustomizeSegmentEntry* SnakeCustomizeDraggingEntry::segmentEntry() const {
    return gameObject().GetComponent<SnakeCustomizeSegmentEntry>();
}
SnakeCustomizeColorEntry* SnakeCustomizeDraggingEntry::colorEntry() const {
    return gameObject().GetComponent<SnakeCustomizeColorEntry>();
}

// ---- edit entries

SnakeCustomizeMenu* SnakeCustomizeEditEntry::menu() {
    // Only a successful search is remembered, so an entry asked before it hangs under a menu
    // searches again next time.
    if (!menuLookedUp_) {
        menu_ = gameObject().GetComponentInParent<SnakeCustomizeMenu>();
        menuLookedUp_ = menu_ != nullptr;
    }
    return menu_;
}

// The plain entry accepts nothing; each derived entry says which kind of load it takes.
bool SnakeCustomizeEditEntry::CanApply(const SnakeCustomizeDraggingEntry&) const { return false; }

void SnakeCustomizeEditEntry::CreateIcon(const std::string& iconTemplate) {
    if (iconContainer == nullptr) return;
    // Loops over a copy, because destroying a child at once changes the container's own list.
    for (engine::Transform* child : std::vector<engine::Transform*>(iconContainer->children()))
        engine::DestroyImmediate(&child->gameObject());
    icon = snake_customize_icons::CreateIcon(*iconContainer, iconTemplate);
    // The new icon takes the colour the entry already has, so a caller may set colorDescription
    // first and create the icon afterwards.
    snake_customize_icons::Tint(icon, colorDescription);
}

// Null is allowed and means no colour; GetEditEntryColorId then answers with the skin's default.
void SnakeCustomizeEditEntry::SetColor(const SnakeSkinColorDescription* color) {
    colorDescription = color;
    snake_customize_icons::Tint(icon, colorDescription);
}

// An entry that cannot take the current drag stops catching the pointer, so what lies beneath it
// can be hit.
void SnakeCustomizeEditEntry::SetReceivesPointerEvents(bool value) {
    receivesPointerEvents_ = value;
    for (engine::Graphic* collider : colliders)
        if (collider != nullptr) collider->raycastTarget = value;
}

// Goes through the menu and not straight to Apply, because the menu also handles the colour-all
// setting and ends the drag.
void SnakeCustomizeEditEntry::OnDrop(engine::PointerEventData&) {
    if (SnakeCustomizeMenu* m = menu()) m->ApplyDraggingEntry(*this);
}

void SnakeCustomizeEditEntry::ScaleTo(float scale) {
    if (scaleContainer == nullptr || scaleContainer->localScale().x == scale) return;
    // A tween still running would go on writing the scale against the new one.
    if (scaleTween_) scaleTween_->Kill();
    scaleTween_ = engine::Tweens::Scale(*scaleContainer, scale, HOVER_DURATION);
    scaleTween_->SetEase(engine::Ease::OutQuad);
}

// Grows only under a drag this entry would accept, so the hover effect tells the player where a
// drop will work.
void SnakeCustomizeEditEntry::OnPointerEnter(engine::PointerEventData&) {
    SnakeCustomizeMenu* m = menu();
    if (m != nullptr && m->draggingEntry != nullptr && CanApply(*m->draggingEntry)) ScaleTo(HOVER_SCALE);
}
void SnakeCustomizeEditEntry::OnPointerExit(engine::PointerEventData&) {
    SnakeCustomizeMenu* m = menu();
    if (m != nullptr && m->draggingEntry != nullptr && CanApply(*m->draggingEntry)) ScaleTo(1.0f);
}
void SnakeCustomizeEditEntry::OnDestroy() {
    // The tween writes to this entry's scale container and must not run on after it is destroyed.
    if (scaleTween_) scaleTween_->Kill();
    scaleTween_.reset();
}

// Head and tail are fixed parts: they can be recoloured, but a dragged segment cannot replace
// them.
bool SnakeCustomizeEndEditEntry::CanApply(const SnakeCustomizeDraggingEntry& d) const { return d.carriesColor(); }
void SnakeCustomizeEndEditEntry::Apply(SnakeCustomizeDraggingEntry& d) {
    if (SnakeCustomizeColorEntry* colour = d.colorEntry()) SetColor(colour->colorDescription);
}

// A segment in the strip takes a colour only; a dragged segment has to go into a gap.
bool SnakeCustomizeSegmentEditEntry::CanApply(const SnakeCustomizeDraggingEntry& d) const { return d.carriesColor(); }
void SnakeCustomizeSegmentEditEntry::Apply(SnakeCustomizeDraggingEntry& d) {
    if (SnakeCustomizeColorEntry* colour = d.colorEntry()) SetColor(colour->colorDescription);
}

engine::ScrollRect* SnakeCustomizeSegmentEditEntry::scrollRect() {
    if (!scrollLookedUp_) {
        scrollRect_ = gameObject().GetComponentInParent<engine::ScrollRect>();
        scrollLookedUp_ = scrollRect_ != nullptr;
    }
    return scrollRect_;
}

// This entry catches the drag events that the scroll view around it would need, so it passes them
// on by hand. Each new gesture starts undecided between scrolling and lifting.
void SnakeCustomizeSegmentEditEntry::OnBeginDrag(engine::PointerEventData& e) {
    isScrolling = false;
    if (engine::ScrollRect* scroll = scrollRect()) scroll->OnBeginDrag(e);
}

void SnakeCustomizeSegmentEditEntry::OnDrag(engine::PointerEventData& e) {
    SnakeCustomizeMenu* m = menu();
    // Until one threshold is passed the moves still scroll the strip. The vertical distance is
    // tested first, so a move that passes both thresholds at once lifts the segment.
    if (!isScrolling && m != nullptr && m->draggingEntry == nullptr) {
        const glm::vec2 moved = e.position - e.pressPosition;
        if (std::abs(moved.y) >= DRAG_THRESHOLD) {
            const int i = static_cast<int>(transform().GetSiblingIndex());
            // Segment and colour are copied before the entry is removed, since the drag icon is
            // dressed with them afterwards.
            const SnakeSegmentDescription* segment = segmentDescription;
            const SnakeSkinColorDescription* colour = colorDescription;
            // Takes out the segment with the gaps on both sides and puts one wide gap there. In
            // tail, gap, A, gap, B, gap, head, lifting A at i = 2 removes children 3, 2 and 1 and
            // makes the wide gap at 1, leaving tail, wide gap, B, gap, head.
            m->RemoveEditEntry(i + 1);
            m->RemoveEditEntry(i);
            m->RemoveEditEntry(i - 1);
            engine::GameObject* gap = m->CreateBigEmptyEditEntry(i - 1);
            // The scroll view was told of the drag's beginning, so it must be told of its end
            // before the menu takes the pointer over.
            if (engine::ScrollRect* scroll = scrollRect()) scroll->OnEndDrag(e);
            engine::GameObject* dragIcon =
                engine::Templates::Get().TryInstantiate(dragIconTemplate, &m->gameObject().transform());
            if (dragIcon == nullptr) return;
            if (auto* view = dragIcon->GetComponent<SnakeCustomizeSegmentEntry>()) view->SetSegment(segment, colour);
            // Remembers the wide gap as the way back: a drag dropped nowhere puts the segment in
            // there again.
            if (auto* dragging = dragIcon->GetComponent<SnakeCustomizeDraggingEntry>())
                dragging->revertEditEntry = gap != nullptr ? gap->GetComponent<SnakeCustomizeEditEntry>() : nullptr;
            m->ShowRemovePanel();
            m->StartDrag(*dragIcon, e);
            return;
        }
        // Once scrolling is settled, vertical movement no longer lifts the segment until the next
        // gesture.
        if (std::abs(moved.x) >= SCROLLING_THRESHOLD) isScrolling = true;
    }
    if (engine::ScrollRect* scroll = scrollRect()) scroll->OnDrag(e);
}

void SnakeCustomizeSegmentEditEntry::OnEndDrag(engine::PointerEventData& e) {
    isScrolling = false;
    if (engine::ScrollRect* scroll = scrollRect()) scroll->OnEndDrag(e);
}

// Set without animation, so a new gap has its resting width from the start.
void SnakeCustomizeEmptyEditEntry::Awake() { SetLook(Look::Inactive, false); }

// Gaps take segments only, since they have nothing to colour.
bool SnakeCustomizeEmptyEditEntry::CanApply(const SnakeCustomizeDraggingEntry& d) const { return d.carriesSegment(); }

void SnakeCustomizeEmptyEditEntry::Apply(SnakeCustomizeDraggingEntry& d) {
    SnakeCustomizeMenu* m = menu();
    SnakeCustomizeSegmentEntry* dragged = d.segmentEntry();
    if (m == nullptr || dragged == nullptr || dragged->segmentDescription == nullptr) return;
    const int i = static_cast<int>(transform().GetSiblingIndex());
    // Done before the new entries are made, while index i still means this gap.
    m->RemoveEditEntry(i);
    // Each made at `i`: the strip then reads gap, segment, gap where this gap was.
    m->CreateSmallEmptyEditEntry(i);
    // With i = 1 the first small gap lands at 1, the segment pushes it to 2, and the second gap
    // pushes both on to 2 and 3. The removed gap waits at 4 until the frame ends.
    m->CreateSegmentEditEntry(*dragged->segmentDescription, dragged->colorDescription, i);
    m->CreateSmallEmptyEditEntry(i);
}

// Called on the gap a segment was lifted from once that segment is not coming back: the wide gap
// is exchanged for a small one.
void SnakeCustomizeEmptyEditEntry::CancelRevert() {
    SnakeCustomizeMenu* m = menu();
    if (m == nullptr) return;
    // Tail, this gap and head are a snake with no segment left: its wide gap stays.
    if (m->EditEntries().size() <= 3) return;
    const int i = static_cast<int>(transform().GetSiblingIndex());
    m->RemoveEditEntry(i);
    m->CreateSmallEmptyEditEntry(i);
}

// Shows the background of the look and brings the gap to that background's width. A missing
// background leaves the width as it was.
void SnakeCustomizeEmptyEditEntry::SetLook(Look look, bool animated) {
    look_ = look;
    engine::GameObject* shown = look == Look::Active ? activeBg : look == Look::Empty ? emptyBg : inactiveBg;
    for (engine::GameObject* bg : {activeBg, inactiveBg, emptyBg})
        if (bg != nullptr) bg->SetActive(bg == shown);
    auto* layout = gameObject().GetComponent<engine::LayoutElement>();
    if (layout == nullptr || shown == nullptr) return;
    const float width = engine::RectOf(*shown).sizeDelta.x;
    if (widthTween_) widthTween_->Kill();
    widthTween_.reset();
    if (!animated || scaleAnimationDuration <= 0.0f) {
        // Minimum and preferred width change together, so the layout cannot squeeze the gap below
        // its look's width.
        layout->minWidth = layout->preferredWidth = width;
        return;
    }
    // Starts from the present width, so a change of look halfway through an animation goes on
    // without a jump. The callback keeps the layout's address, which is why OnDestroy kills the
    // tween.
    widthTween_ = engine::Tweens::Value(layout->preferredWidth, width, scaleAnimationDuration, [layout](float w) {
        layout->minWidth = layout->preferredWidth = w;
    });
    widthTween_->SetEase(engine::Ease::OutQuad);
}

void SnakeCustomizeEmptyEditEntry::Update() {
    SnakeCustomizeMenu* m = menu();
    // OnPointerExit ignores the pointer when no drag is running, so a gap left open by a drag that
    // ended over it is closed here.
    if (look_ == Look::Active && (m == nullptr || m->draggingEntry == nullptr)) SetLook(Look::Inactive, true);
}
void SnakeCustomizeEmptyEditEntry::OnPointerEnter(engine::PointerEventData&) {
    SnakeCustomizeMenu* m = menu();
    if (m != nullptr && m->draggingEntry != nullptr && m->draggingEntry->carriesSegment()) SetLook(Look::Active, true);
}
void SnakeCustomizeEmptyEditEntry::OnPointerExit(engine::PointerEventData&) {
    SnakeCustomizeMenu* m = menu();
    if (m != nullptr && m->draggingEntry != nullptr && m->draggingEntry->carriesSegment())
        SetLook(Look::Inactive, true);
}
void SnakeCustomizeEmptyEditEntry::OnDestroy() {
    if (widthTween_) widthTween_->Kill();
    widthTween_.reset();
    SnakeCustomizeEditEntry::OnDestroy();
}

void SnakeCustomizeRemovePanel::OnDrop(engine::PointerEventData&) {
    // Dropping on the panel skips the way back, so a segment lifted from the strip is gone and its
    // wide gap is closed.
    if (auto* m = gameObject().GetComponentInParent<SnakeCustomizeMenu>()) m->RemoveDraggingEntry();
}

// ---- the menu

SnakeCustomizeMenu* SnakeCustomizeMenu::Create(const SnakeSkinItemDescription& skin, MenuBase* prevMenu) {
    auto* menu = MenuBase::Create<SnakeCustomizeMenu>(PREFAB, prevMenu, true);
    // The skin is known only from this call on; until then ShowTab and the badges do nothing.
    if (menu != nullptr) menu->Show(skin);
    return menu;
}

void SnakeCustomizeMenu::Awake() {
    if (rectTransform == nullptr) rectTransform = gameObject().GetComponent<engine::RectTransform>();
    if (auto& trigger = SnakeCustomizeServices::Get().triggerTutorial) trigger();
}

void SnakeCustomizeMenu::Show(const SnakeSkinItemDescription& skin) {
    SnakeCustomizeServices& services = SnakeCustomizeServices::Get();
    // The skin is kept by address and must outlive the menu; the entries point into its segments
    // and colours as well.
    snakeSkinItemDescription = &skin;
    user = services.localUser ? services.localUser() : nullptr;
    viewedItems = std::make_unique<ViewedItems>(user, services.validationService ? services.validationService() : nullptr);
    snakeSkinItem = user != nullptr ? user->FindOrCreateItem<SnakeSkinItem>(skin) : nullptr;
    // Must be set before the strip is built, because FindColor falls back to it.
    defaultColorDescription = skin.GetDefaultColor();
    SetCustomizablePartsBadges();
    if (removePanel != nullptr) removePanel->gameObject().SetActive(false);
    if (battlePass != nullptr) battlePass->SetActive(false);
    if (snakeSkinItem != nullptr) {
        CreateEditEntries(*snakeSkinItem);
    } else {
        // Without a user there is no item to edit, so a temporary one supplies the strip. It is
        // only read while the entries are made, and since snakeSkinItem stays null nothing counts
        // as modified or gets saved.
        SnakeSkinItem bare(&skin);
        CreateEditEntries(bare);
    }
    ShowTab();
}

void SnakeCustomizeMenu::ShowTab() {
    // The lists fill themselves from the skin: nothing is shown before it is known.
    if (snakeSkinItemDescription == nullptr) return;
    // A menu without the parts tab shows the segment list, and OnRandomizeClick makes the same
    // choice.
    const bool segments = partsTab == nullptr || partsTab->isOn();
    // The list going away first, so that the gaps end in the look of the list shown.
    engine::GameObject* shown = segments ? segmentsTabPanel : colorsTabPanel;
    engine::GameObject* hidden = segments ? colorsTabPanel : segmentsTabPanel;
    if (hidden != nullptr) hidden->SetActive(false);
    if (shown != nullptr) shown->SetActive(true);
}

void SnakeCustomizeMenu::SetCustomizablePartsBadges() {
    if (snakeSkinItemDescription == nullptr) return;
    // Without a user both counts stay 0 and are still sent, which clears a number shown earlier.
    int32_t segments = 0, colours = 0;
    if (user != nullptr) {
        for (const SnakeSegmentDescription* s : snakeSkinItemDescription->segmentDescriptions)
            if (s != nullptr && ViewedItemUtils::IsNewItem(*user, s->id)) ++segments;
        for (const SnakeSkinColorDescription* c : snakeSkinItemDescription->colors)
            if (c != nullptr && ViewedItemUtils::IsNewItem(*user, c->id)) ++colours;
    }
    if (newSegmentsBadge != nullptr) newSegmentsBadge->SetCounter(segments);
    if (newColorsBadge != nullptr) newColorsBadge->SetCounter(colours);
}

const std::string& SnakeCustomizeMenu::SegmentIcon(const SnakeSegmentDescription& segment) {
    return segment.GetIconPrefab();
}

const SnakeSkinColorDescription* SnakeCustomizeMenu::FindColor(int32_t colorId) const {
    const SnakeSkinColorDescription* found =
        snakeSkinItemDescription != nullptr ? snakeSkinItemDescription->FindColor(colorId) : nullptr;
    // An id the skin does not know gives the default colour, which may itself be null.
    return found != nullptr ? found : defaultColorDescription;
}

// Turns an entry's colour into the id that is saved and compared. An entry without a colour counts
// as the default one, and as 0 when the skin has no default.
int32_t SnakeCustomizeMenu::GetEditEntryColorId(const SnakeCustomizeEditEntry& entry) const {
    if (entry.colorDescription != nullptr) return entry.colorDescription->id;
    return defaultColorDescription != nullptr ? defaultColorDescription->id : 0;
}

// Destroys at once, unlike RemoveEditEntry, because the new strip is built in the same call and
// must not stand behind the old entries.
void SnakeCustomizeMenu::ClearStrip() {
    if (snakePanel == nullptr) return;
    for (engine::Transform* child : std::vector<engine::Transform*>(snakePanel->children()))
        engine::DestroyImmediate(&child->gameObject());
}

engine::GameObject* SnakeCustomizeMenu::Instantiate(const std::string& templateName, int index) {
    if (snakePanel == nullptr) return nullptr;
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(templateName, snakePanel);
    if (object == nullptr) {
        engine::Log::Warning("No template " + templateName);
        return nullptr;
    }
    // A negative index leaves the entry where it was added; CreateEditEntries uses -1 to build the
    // strip in order.
    if (index >= 0) object->transform().SetSiblingIndex(static_cast<std::size_t>(index));
    // A drag in progress decides whether the new entry takes pointer events.
    if (draggingEntry != nullptr)
        if (auto* entry = object->GetComponent<SnakeCustomizeEditEntry>())
            entry->SetReceivesPointerEvents(entry->CanApply(*draggingEntry));
    return object;
}

engine::GameObject* SnakeCustomizeMenu::CreateEmptyEditEntry(const std::string& templateName, int index) {
    return Instantiate(templateName, index);
}

engine::GameObject* SnakeCustomizeMenu::CreateSegmentEditEntry(const SnakeSegmentDescription& segment,
                                                                const SnakeSkinColorDescription* color, int index) {
    engine::GameObject* object = Instantiate(editSegmentEntryTemplate, index);
    auto* entry = object != nullptr ? object->GetComponent<SnakeCustomizeSegmentEditEntry>() : nullptr;
    if (entry == nullptr) return object;
    entry->segmentDescription = &segment;
    entry->CreateIcon(SegmentIcon(segment));
    // With a null colour the entry keeps the one from its template, where SetColor would clear it.
    if (color != nullptr) entry->SetColor(color);
    return object;
}

void SnakeCustomizeMenu::RemoveEditEntry(int index) {
    // Negative indices are refused before the cast to an unsigned type, which would turn -1 into a
    // huge number.
    if (snakePanel == nullptr || index < 0) return;
    // Removed at the end of the frame, so the other children keep their positions till then.
    if (engine::Transform* child = snakePanel->GetChild(static_cast<std::size_t>(index)))
        engine::Destroy(&child->gameObject());
}

void SnakeCustomizeMenu::CreateEditEntries(const SnakeSkinItem& item) {
    ClearStrip();
    const SnakeSkinItemDescription& skin = *snakeSkinItemDescription;
    if (engine::GameObject* tail = Instantiate(tailEditEntryTemplate, -1))
        if (auto* entry = tail->GetComponent<SnakeCustomizeEditEntry>()) {
            // Assigned directly, since CreateIcon below applies the tint to the icon it makes.
            entry->colorDescription = FindColor(item.tailColorId);
            if (skin.tailSegmentDescription != nullptr) entry->CreateIcon(SegmentIcon(*skin.tailSegmentDescription));
        }
    if (!item.segments.empty()) {
        CreateSmallEmptyEditEntry(-1);
        // The item lists its segments from the head and the strip begins at the tail, so the list
        // is read backwards. Saved segments A, B become tail, gap, B, gap, A, gap, head.
        for (auto it = item.segments.rbegin(); it != item.segments.rend(); ++it) {
            const SnakeSegmentDescription* segment = skin.FindSegment(it->segmentId);
            if (segment == nullptr) {
                engine::Log::Warning("The skin has no segment " + std::to_string(it->segmentId));
                // Skips the segment together with its gap, so two gaps never end up side by side.
                continue;
            }
            CreateSegmentEditEntry(*segment, FindColor(it->colorId), -1);
            CreateSmallEmptyEditEntry(-1);
        }
    } else {
        // A snake without segments gets one wide gap as its single place for a drop.
        CreateBigEmptyEditEntry(-1);
    }
    if (engine::GameObject* head = Instantiate(headEditEntryTemplate, -1))
        if (auto* entry = head->GetComponent<SnakeCustomizeEditEntry>()) {
            entry->colorDescription = FindColor(item.headColorId);
            entry->CreateIcon(skin.prefabReference);
        }
    ScrollToHead();
}

void SnakeCustomizeMenu::ScrollToHead() {
    // The head is the last child, so it lies at the right end of the strip, where x is 1.
    if (snakeScrollRect != nullptr) snakeScrollRect->SetNormalizedPosition({1.0f, 0.0f});
    // The strip's width is known after its next layout.
    scrollToHeadPending_ = true;
}

void SnakeCustomizeMenu::LateUpdate() {
    if (!scrollToHeadPending_ || snakeScrollRect == nullptr) return;
    // Cleared first, so the repeat happens once and later scrolling by the player is left alone.
    scrollToHeadPending_ = false;
    snakeScrollRect->SetNormalizedPosition({1.0f, 0.0f});
}

std::vector<SnakeCustomizeEditEntry*> SnakeCustomizeMenu::EditEntries() const {
    std::vector<SnakeCustomizeEditEntry*> entries;
    if (snakePanel == nullptr) return entries;
    for (engine::Transform* child : snakePanel->children()) {
        // Removed entries are still children until the frame ends; passing over them gives the
        // strip as it will be. The order stays tail first, head last, and callers rely on this.
        if (child->gameObject().IsPendingDestroy()) continue;
        if (auto* entry = child->gameObject().GetComponent<SnakeCustomizeEditEntry>()) entries.push_back(entry);
    }
    return entries;
}

std::vector<SnakeCustomizeEmptyEditEntry*> SnakeCustomizeMenu::EmptyEditEntries() const {
    std::vector<SnakeCustomizeEmptyEditEntry*> gaps;
    for (SnakeCustomizeEditEntry* entry : EditEntries())
        if (auto* gap = dynamic_cast<SnakeCustomizeEmptyEditEntry*>(entry)) gaps.push_back(gap);
    return gaps;
}

int32_t SnakeCustomizeMenu::SegmentEntryCount() const {
    int32_t count = 0;
    for (SnakeCustomizeEditEntry* entry : EditEntries())
        if (dynamic_cast<SnakeCustomizeSegmentEditEntry*>(entry) != nullptr) ++count;
    return count;
}

// ---- dragging

void SnakeCustomizeMenu::SetEntriesReceivePointerEvents() {
    // With no drag running each entry takes the pointer again, so segments can be lifted.
    for (SnakeCustomizeEditEntry* entry : EditEntries())
        entry->SetReceivesPointerEvents(draggingEntry == nullptr || entry->CanApply(*draggingEntry));
}

void SnakeCustomizeMenu::MoveIcon(engine::PointerEventData& e) {
    if (draggingEntry == nullptr || draggingEntry->rectTransform == nullptr || rectTransform == nullptr) return;
    const engine::Rect& screen = rectTransform->screenRect();
    const glm::vec2 scale = rectTransform->screenScale();
    engine::RectTransform& icon = *draggingEntry->rectTransform;
    icon.anchorMin = icon.anchorMax = {0.0f, 0.0f};
    // Turns the pointer's screen position into the menu's own units, counted from the corner the
    // anchors were set to. With the menu's left edge at 100 and a scale of 2, a pointer at x = 500
    // gives (500 - 100) / 2 = 200. A scale of 0 is replaced by 1 to avoid dividing by zero.
    icon.anchoredPosition = {(e.position.x - screen.min.x) / (scale.x != 0.0f ? scale.x : 1.0f),
                             (e.position.y - screen.min.y) / (scale.y != 0.0f ? scale.y : 1.0f)};
}

void SnakeCustomizeMenu::StartDrag(engine::GameObject& draggingIcon, engine::PointerEventData& eventData) {
    if (draggingEntry != nullptr) {
        // Only one drag at a time: the old one ends as if dropped nowhere.
        if (SnakeCustomizeEditEntry* revert = draggingEntry->revertEditEntry) {
            // Cleared before the segment goes back, or RemoveDraggingEntry would treat the gap
            // just filled as abandoned and call CancelRevert on it.
            draggingEntry->revertEditEntry = nullptr;
            revert->Apply(*draggingEntry);
        }
        RemoveDraggingEntry();
    }
    draggingEntry = draggingIcon.GetComponent<SnakeCustomizeDraggingEntry>();
    // An icon without the dragging component is accepted and given one; it then has no gap to go
    // back to.
    if (draggingEntry == nullptr) draggingEntry = draggingIcon.AddComponent<SnakeCustomizeDraggingEntry>();
    if (draggingEntry->rectTransform == nullptr) draggingEntry->rectTransform = &engine::RectOf(draggingIcon);
    // The icon follows the pointer but never hides what lies under it.
    for (engine::Graphic* graphic : draggingIcon.GetComponentsInChildren<engine::Graphic>(true))
        graphic->raycastTarget = false;
    // Sends the rest of the gesture to the menu, because the entry that began it may be removed by
    // the end of this frame.
    eventData.pointerDrag = &gameObject();
    // Needs draggingEntry to be set already, as it asks each entry whether it accepts that icon.
    SetEntriesReceivePointerEvents();
    // Places the icon under the pointer now; otherwise it would stay at its template's position
    // until the next move.
    MoveIcon(eventData);
    DraggingEntryStartedEvent.Invoke();
}

void SnakeCustomizeMenu::OnDrag(engine::PointerEventData& e) { MoveIcon(e); }

void SnakeCustomizeMenu::OnEndDrag(engine::PointerEventData&) {
    // Null when a drop target has already dealt with the icon, so nothing is left to undo.
    if (draggingEntry == nullptr) return;
    // Dropped nowhere: a segment lifted from the strip returns to its gap, while an icon without
    // such a gap just disappears.
    if (SnakeCustomizeEditEntry* revert = draggingEntry->revertEditEntry) {
        draggingEntry->revertEditEntry = nullptr;
        revert->Apply(*draggingEntry);
    }
    RemoveDraggingEntry();
}

void SnakeCustomizeMenu::ApplyDraggingEntry(SnakeCustomizeEditEntry& editEntry) {
    if (draggingEntry == nullptr) return;
    if (draggingEntry->carriesColor()) {
        ApplyColorDraggingEntry(editEntry);
    } else {
        editEntry.Apply(*draggingEntry);
        // Dropped back into its own gap, the segment has used that gap up and no closing is
        // wanted. After a drop on another gap the link stays, and RemoveDraggingEntry closes the
        // wide gap left behind.
        if (draggingEntry->revertEditEntry == &editEntry) draggingEntry->revertEditEntry = nullptr;
    }
    RemoveDraggingEntry();
}

void SnakeCustomizeMenu::ApplyColorDraggingEntry(SnakeCustomizeEditEntry& editEntry) {
    SnakeCustomizeColorEntry* colour = draggingEntry->colorEntry();
    if (colour == nullptr) return;
    // With this setting on, a colour dropped on one entry paints the head, the tail and each
    // segment; it is off unless the player has chosen it.
    if (!Prefs::Is(PrefName::CustomizeSnakeColorAll, false)) {
        editEntry.SetColor(colour->colorDescription);
        return;
    }
    for (SnakeCustomizeEditEntry* entry : EditEntries())
        if (dynamic_cast<SnakeCustomizeEmptyEditEntry*>(entry) == nullptr) entry->SetColor(colour->colorDescription);
}

// The common end of a drag, also safe to call with none running, when it only hides the panel.
void SnakeCustomizeMenu::RemoveDraggingEntry() {
    if (removePanel != nullptr) removePanel->gameObject().SetActive(false);
    if (draggingEntry == nullptr) return;
    // A link still set here means the segment went elsewhere or was thrown away, so its old gap
    // closes. The small gap made by this is created while the drag still counts, and the pointer
    // settings are renewed below.
    if (SnakeCustomizeEditEntry* revert = draggingEntry->revertEditEntry) {
        draggingEntry->revertEditEntry = nullptr;
        revert->CancelRevert();
    }
    engine::Destroy(&draggingEntry->gameObject());
    // Cleared before the pointer settings are renewed, so that they are worked out for no drag.
    draggingEntry = nullptr;
    SetEntriesReceivePointerEvents();
    DraggingEntryRemovedEvent.Invoke();
}

void SnakeCustomizeMenu::ShowRemovePanel() {
    if (removePanel != nullptr) removePanel->gameObject().SetActive(true);
}

// ---- buttons

void SnakeCustomizeMenu::OnResetClick() {
    // The question can outlive this menu, so the weak reference is tested before `this` is used.
    ConfirmMenu::Create(RESET_CONFIRM_PREFAB, [this, self = engine::WeakRef<SnakeCustomizeMenu>(this)] {
        if (self) ResetSnake();
    }, nullptr);
}

void SnakeCustomizeMenu::ResetSnake() {
    if (snakeSkinItemDescription == nullptr) return;
    // Works on a temporary item: the strip changes, while the saved item stays as it was until the
    // player confirms with Done.
    SnakeSkinItem bare(snakeSkinItemDescription);
    bare.Reset();
    CreateEditEntries(bare);
    // The bare snake wears the default colour, also when the skin has none (no colour at all).
    for (SnakeCustomizeEditEntry* entry : EditEntries())
        if (dynamic_cast<SnakeCustomizeEmptyEditEntry*>(entry) == nullptr) entry->SetColor(defaultColorDescription);
    ResetSnakeEvent.Invoke();
}

void SnakeCustomizeMenu::OnRandomizeClick() {
    if (partsTab == nullptr || partsTab->isOn()) {
        RandomizeSegments();
    } else {
        RandomizeColors();
    }
}

void SnakeCustomizeMenu::RandomizeSegments() {
    if (snakeSkinItemDescription == nullptr || user == nullptr) return;
    const bool ownsOne = std::any_of(snakeSkinItemDescription->segmentDescriptions.begin(),
                                     snakeSkinItemDescription->segmentDescriptions.end(),
                                     [this](const SnakeSegmentDescription* s) { return s != nullptr && user->HasItem(s->id); });
    // Nothing to draw from: the strip stays as it is.
    if (!ownsOne) return;
    std::shared_ptr<SnakeSkinItem> random = PlayerSkinUtils::RandomizeSnakeSkinItem(*snakeSkinItemDescription, *user);
    CreateEditEntries(*random);
    // Counts the rearrangements since the last save, for the event sent when saving.
    ++randomizedSegments;
}

void SnakeCustomizeMenu::RandomizeColors() {
    if (snakeSkinItemDescription == nullptr || user == nullptr) return;
    std::vector<const SnakeSkinColorDescription*> owned;
    for (const SnakeSkinColorDescription* c : snakeSkinItemDescription->colors)
        if (c != nullptr && user->HasItem(c->id)) owned.push_back(c);
    // Nothing to draw from: the colours stay as they are.
    if (owned.empty()) return;
    for (SnakeCustomizeEditEntry* entry : EditEntries()) {
        if (dynamic_cast<SnakeCustomizeEmptyEditEntry*>(entry) != nullptr) continue;
        // Each entry draws for itself, so neighbours may get the same colour.
        entry->SetColor(owned[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(owned.size())))]);
    }
    ++randomizedColors;
}

// Compares the strip with the saved item: the two ends first, then the number of segments, then
// each one in order.
bool SnakeCustomizeMenu::IsModified() const {
    if (snakeSkinItem == nullptr) return false;
    const std::vector<SnakeCustomizeEditEntry*> entries = EditEntries();
    // The ends are read from the first and last entry, so a strip without both cannot be compared
    // and counts as changed.
    if (entries.size() < 2) return true;
    if (GetEditEntryColorId(*entries.front()) != snakeSkinItem->tailColorId) return true;
    if (GetEditEntryColorId(*entries.back()) != snakeSkinItem->headColorId) return true;
    std::vector<SnakeCustomizeSegmentEditEntry*> segments;
    // Collected backwards to get the item's order, from the head to the tail.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (auto* s = dynamic_cast<SnakeCustomizeSegmentEditEntry*>(*it)) segments.push_back(s);
    if (segments.size() != snakeSkinItem->segments.size()) return true;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SnakeSkinSegment& saved = snakeSkinItem->segments[i];
        const int32_t id = segments[i]->segmentDescription != nullptr ? segments[i]->segmentDescription->id : 0;
        if (id != saved.segmentId || GetEditEntryColorId(*segments[i]) != saved.colorId) return true;
    }
    return false;
}

void SnakeCustomizeMenu::OnBackClick() {
    MenuBase* base = gameObject().GetComponent<MenuBase>();
    // With nothing to lose the menu closes without asking.
    if (!IsModified()) {
        if (base != nullptr) base->OnBackClick();
        return;
    }
    engine::WeakRef<SnakeCustomizeMenu> self(this);
    // The first answer saves and leaves, the second leaves without saving. Either may come after
    // this menu is gone, hence the weak reference.
    ConfirmMenu::Create(
        EXIT_CONFIRM_PREFAB,
        [self] {
            if (SnakeCustomizeMenu* menu = self.Get()) menu->OnDoneClick();
        },
        [self] {
            if (SnakeCustomizeMenu* menu = self.Get())
                if (MenuBase* b = menu->gameObject().GetComponent<MenuBase>()) b->OnBackClick();
        });
}

// Leaves the menu even when there was no item to save.
void SnakeCustomizeMenu::OnDoneClick() {
    SaveSnakeSkinItem();
    if (MenuBase* base = gameObject().GetComponent<MenuBase>()) base->OnBackClick();
}

void SnakeCustomizeMenu::SaveSnakeSkinItem() {
    if (snakeSkinItem == nullptr || snakeSkinItemDescription == nullptr) return;
    const std::vector<SnakeCustomizeEditEntry*> entries = EditEntries();
    // front() and back() below need at least one entry.
    if (entries.empty()) return;
    std::vector<SnakeSkinSegment> segments;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (auto* s = dynamic_cast<SnakeCustomizeSegmentEditEntry*>(*it); s != nullptr && s->segmentDescription)
            segments.push_back({GetEditEntryColorId(*s), s->segmentDescription->id});
    const int32_t tailColorId = GetEditEntryColorId(*entries.front());
    const int32_t headColorId = GetEditEntryColorId(*entries.back());
    snakeSkinItem->SaveCustomization(headColorId, tailColorId, segments);

    if (auto& attribution = SnakeCustomizeServices::Get().onCustomiseSnakeExit) attribution();

    DeltaDnaAnalyticsEvent event(AnalyticsEventName::customiseSnakeExit);
    event.AddParam(AnalyticsEventParameter::snakeType, snakeSkinItemDescription->name);
    // Looks in the skin first and then among all descriptions, and gives an empty name for an id
    // found in neither.
    auto colourName = [this](int32_t id) {
        const SnakeSkinColorDescription* c = snakeSkinItemDescription->FindColor(id);
        if (c == nullptr && DescriptionDatabase::HasInstance())
            c = DescriptionDatabase::instance().FindDescription<SnakeSkinColorDescription>(id);
        return c != nullptr ? c->name : std::string();
    };
    event.AddParam(AnalyticsEventParameter::snakeHeadColour, colourName(headColorId));
    event.AddParam(AnalyticsEventParameter::snakeTailColour, colourName(tailColorId));
    // The parameter names count from 1, so n = 1 fills snake1Type and snake1Colour from
    // segments[0], the segment next to the head.
    for (std::size_t n = 1; n <= segments.size(); ++n) {
        const auto type = EnumUtils::Parse<AnalyticsEventParameter>("snake" + std::to_string(n) + "Type");
        const auto colour = EnumUtils::Parse<AnalyticsEventParameter>("snake" + std::to_string(n) + "Colour");
        // Only as many segments as the parameter names go (twenty).
        if (!type || !colour) continue;
        const SnakeSegmentDescription* segment = snakeSkinItemDescription->FindSegment(segments[n - 1].segmentId);
        event.AddParam(*type, segment != nullptr ? segment->name : std::string());
        event.AddParam(*colour, colourName(segments[n - 1].colorId));
    }
    event.AddParam(AnalyticsEventParameter::randomiseUsed, AnalyticsEvent::Value(randomizedSegments));
    event.AddParam(AnalyticsEventParameter::colourAllUsed, AnalyticsEvent::Value(randomizedColors));
    AnalyticsUtils::SendAndRecord(event);

    // Back to zero after sending, so another save from the same menu reports only what was done
    // since.
    randomizedColors = 0;
    randomizedSegments = 0;
}

void SnakeCustomizeMenu::OnDisable() {
    SnakeCustomizeServices& services = SnakeCustomizeServices::Get();
    // Viewed items are recorded when the menu is hidden, unless the hook reports that the main
    // controller is gone; with no hook set it is taken to exist.
    if (viewedItems && (!services.mainControllerExists || services.mainControllerExists()))
        viewedItems->ApplyViewedItems();
}

void SnakeCustomizeMenu::OnDestroy() {
    // Destroys the icon directly, because RemoveDraggingEntry would also edit the strip and raise
    // its event while the menu is being taken down.
    if (draggingEntry != nullptr) engine::Destroy(&draggingEntry->gameObject());
    draggingEntry = nullptr;
}

}  // namespace brenmoor
