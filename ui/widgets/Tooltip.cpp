/*
 * Opens, fills and closes the tooltips. Show closes the open tooltip, scrolls and activates its
 * own, registers it as the active one, and then wakes the background, which picks up that
 * registration as the tooltip to guard. Closing runs through Hide, from the timer, an outside
 * touch or another Show, and ends in FinishHide, whose deactivation triggers OnDisable and clears
 * the registration. The background blocks its tooltip through canShow while the closing touch is
 * down. TooltipEntry stands apart and drives its own clip and coroutine.
 */
#include "ui/widgets/Tooltip.h"

#include <algorithm>
#include <string_view>

#include "core/utils/AnimatorUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemDescription.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/snake/ClipAnimation.h"
#include "ui/localization/Localization.h"

namespace brenmoor {
namespace {

constexpr const char* HIDE_TRIGGER = "Hide";

// Held weakly, so a tooltip destroyed while it is open reads as none instead of leaving a dangling
// pointer.
engine::WeakRef<Tooltip>& ActiveTooltipRef() {
    static engine::WeakRef<Tooltip> active;
    return active;
}

engine::WeakRef<TooltipBackground>& BackgroundRef() {
    static engine::WeakRef<TooltipBackground> instance;
    return instance;
}

// Without a localization the key itself is shown, so callers always get a string to display.
std::string Localized(std::string_view key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : std::string(key);
}

// The rectangle an element would take on the screen under its parent's last layout. An element
// that was hidden at the last layout has a stale rectangle of its own, so it is placed here the
// way the canvas places it.
engine::Rect PlacedScreenRect(const engine::RectTransform& rect) {
    // Without a parent rectangle there is nothing to place it against, so its own last rectangle
    // has to do.
    const engine::RectTransform* parent = rect.parentRect();
    if (parent == nullptr) return rect.screenRect();
    const engine::Rect& parentLocal = parent->rect();
    const glm::vec2 parentScale = parent->screenScale();
    // The parent's pivot on the screen: its screen rectangle starts at pivot + local min × scale.
    const glm::vec2 parentOrigin = glm::vec2(parent->screenScale().x >= 0.0f ? parent->screenRect().min.x
                                                                             : parent->screenRect().max().x,
                                             parent->screenScale().y >= 0.0f ? parent->screenRect().min.y
                                                                             : parent->screenRect().max().y) -
                                   parentLocal.min * parentScale;
    glm::vec2 size{};
    glm::vec2 localMin{};
    for (int axis = 0; axis < 2; ++axis) {
        // Anchors 0 and 1 on a parent 400 wide with a sizeDelta of -20 give 380; equal anchors
        // leave sizeDelta alone as the size.
        size[axis] = (rect.anchorMax[axis] - rect.anchorMin[axis]) * parentLocal.size[axis] + rect.sizeDelta[axis];
        localMin[axis] = -rect.pivot[axis] * size[axis];
    }
    const glm::vec2 anchorLo = parentLocal.min + parentLocal.size * rect.anchorMin;
    const glm::vec2 anchorHi = parentLocal.min + parentLocal.size * rect.anchorMax;
    // With a local min of -200, a size of 400 and anchors 0.25 and 0.75, the anchor points are
    // -100 and 100; a pivot of 0.5 lands on 0, and an anchoredPosition of 30 moves it to 30.
    const glm::vec2 pivotInParent = anchorLo + (anchorHi - anchorLo) * rect.pivot + rect.anchoredPosition;
    const glm::vec3 local = rect.transform().localScale();
    const glm::vec2 scale = parentScale * glm::vec2(local.x, local.y);
    const glm::vec2 origin = parentOrigin + pivotInParent * parentScale;
    const glm::vec2 a = origin + localMin * scale;
    const glm::vec2 b = origin + (localMin + size) * scale;
    // A negative scale swaps the two corners, so the minimum and the absolute difference keep the
    // size from turning negative.
    return {glm::min(a, b), glm::abs(b - a)};
}

}  // namespace

// ---- Tooltip ----

Tooltip* Tooltip::activeToolTip() { return ActiveTooltipRef().Get(); }

void Tooltip::HideActiveTooltip() {
    if (Tooltip* active = activeToolTip()) active->Hide();
}

const ItemDescription* Tooltip::itemDescription() {
    // The flag is set before the lookup, so a missing description is searched for and warned about
    // once, not on every call.
    if (itemDescription_ == nullptr && !descriptionRead_ && itemDescriptionReference != 0) {
        descriptionRead_ = true;
        if (DescriptionDatabase::HasInstance()) itemDescription_ = FindItemDescription(itemDescriptionReference);
        if (itemDescription_ == nullptr)
            engine::Log::Warning(engine::Log::Format("Tooltip: no item description {0}", itemDescriptionReference));
    }
    return itemDescription_;
}

// Marks the description as read even for null, so the reference id no longer replaces what was set
// here. Texts are refilled at once only on an active tooltip; otherwise the next OnEnable does it.
void Tooltip::itemDescription(const ItemDescription* value) {
    itemDescription_ = value;
    descriptionRead_ = true;
    // New texts for the new item.
    initialized_ = false;
    if (isActiveAndEnabled()) FillTexts();
}

void Tooltip::Awake() {
    localization_ = dynamic_cast<Localization*>(Localization::instance());
    // A language load only clears the flag; the texts are rebuilt when FillTexts next runs.
    if (localization_ != nullptr)
        languageLoaded_ = localization_->LanguageLoadedEvent.Subscribe([this] { initialized_ = false; });
    animator_ = gameObject().GetComponent<engine::Animator>();
    if (setInactiveOnAwake) gameObject().SetActive(false);
}

void Tooltip::OnEnable() { FillTexts(); }

// Fills the texts once per item and language. Without an item it returns with the flag still
// clear, so a later enable tries again.
void Tooltip::FillTexts() {
    if (initialized_) return;
    const ItemDescription* item = itemDescription();
    if (item == nullptr) return;
    if (title != nullptr) title->text = Localized(item->tooltipTitle());
    std::string label;
    // The label stays empty for items that are not customizations; a part joins its type and its
    // skin, so "A" and "B" become "A - B".
    if (const auto* customization = dynamic_cast<const CustomizationItemDescription*>(item)) {
        label = Localized(engine::EnumName(customization->customizationType()));
        if (const auto* part = dynamic_cast<const SnakeCustomizablePartDescription*>(item)) {
            std::string skinName;
            if (DescriptionDatabase::HasInstance()) {
                auto skins = DescriptionDatabase::instance().FindDescriptions<SnakeSkinItemDescription>();
                std::vector<const SnakeSkinItemDescription*> all;
                for (SnakeSkinItemDescription& skin : skins) all.push_back(&skin);
                if (const SnakeSkinItemDescription* skin = part->FindParentSnake(all)) skinName = Localized(skin->name);
            }
            label = label + " - " + skinName;
        }
    }
    if (description != nullptr) {
        if (ILocalization* localization = ILocalization::instance()) {
            // Must be set before the description is fetched, since that call fills the tokens in.
            // It is set for an empty label too, so the label of an earlier tooltip does not
            // linger.
            localization->SetReplacementToken("customizationType", label);
            description->text = localization->GetWithReplacementTokens(item->tooltipDescription());
        } else {
            description->text = item->tooltipDescription();
        }
    }
    initialized_ = true;
}

void Tooltip::Show() {
    if (!canShow) return;
    // Runs before this tooltip registers itself, otherwise it would close the one being opened.
    HideActiveTooltip();
    if (!gameObject().activeSelf()) {
        // The activation below may be the first, and so run Awake; with the flag still set, Awake
        // would deactivate the object again.
        setInactiveOnAwake = false;
        // Done while the object is still hidden, which is why the position is computed instead of
        // read from its own rectangle.
        ScrollIntoView();
        gameObject().SetActive(true);
    }
    // An inactive ancestor keeps the tooltip invisible; it must then not count as the active one
    // or start a timer.
    if (!gameObject().activeInHierarchy()) return;
    SortAboveParent();
    // Registered before Activate, which reads the active tooltip to learn which one to guard.
    ActiveTooltipRef() = this;
    TooltipBackground::Activate();
    // Ends a timer or a hide wait left from an earlier showing, so that it cannot close this one
    // early.
    StopAllCoroutines();
    StartCoroutine(HideAfter(duration));
}

engine::Routine Tooltip::HideAfter(float seconds) {
    // Scaled time: the timer stands still while the game is paused.
    co_await engine::WaitSeconds{seconds};
    Hide();
    TooltipBackground::Deactivate();
}

void Tooltip::ScrollIntoView() {
    engine::Transform* parent = transform().parent();
    engine::ScrollRect* scroll = parent != nullptr ? parent->gameObject().GetComponentInParent<engine::ScrollRect>()
                                                   : nullptr;
    // Stored even when null, so that Hide does not restore settings on a list found at an earlier
    // showing.
    parentScrollRect_ = scroll;
    if (scroll == nullptr || !scroll->horizontal) return;
    // Saved before anything is changed; Hide writes these values back.
    parentScrollRectOriginalInertia_ = scroll->inertia;
    parentScrollRectOriginalMovementType_ = scroll->movementType;
    scrollSettingsSaved_ = true;
    engine::RectTransform* viewport = scroll->viewport != nullptr ? scroll->viewport
                                                                  : scroll->gameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform* own = gameObject().GetComponent<engine::RectTransform>();
    if (viewport == nullptr || own == nullptr || scroll->content == nullptr) return;
    const engine::Rect view = viewport->screenRect();
    const engine::Rect tip = PlacedScreenRect(*own);
    const float vMin = view.min.x, vMax = view.max().x;
    const float tMin = tip.min.x, tMax = tip.max().x;
    float shift = 0.0f;
    // With a view of 0 to 1000, a tooltip at 900 to 1100 gives a shift of -100, and one at -50 to
    // 150 gives 50. If it sticks out on both sides, the right edge decides.
    if (vMax < tMax)
        shift = vMax - tMax;
    else if (vMin > tMin)
        shift = vMin - tMin;
    else
        return;
    // Unrestricted and without inertia, so that the list does not spring back.
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    // Speed left from a drag would otherwise carry the content on from its new place.
    scroll->StopMovement();
    const float perUnit = scroll->content->parentScreenScale().x;
    // The shift is in screen pixels, the position in units of the content's parent: -100 pixels at
    // a scale of 2 move it by -50. A zero scale skips the division.
    scroll->content->anchoredPosition.x += perUnit != 0.0f ? shift / perUnit : shift;
}

void Tooltip::SortAboveParent() {
    if (!syncCanvasSortOrder) return;
    engine::Transform* parent = transform().parent();
    engine::Canvas* parentCanvas = parent != nullptr ? parent->gameObject().GetComponentInParent<engine::Canvas>()
                                                     : nullptr;
    if (parentCanvas == nullptr) return;
    engine::Canvas* own = gameObject().GetComponent<engine::Canvas>();
    // The added canvas stays on the object and is found again at the next Show.
    if (own == nullptr) own = gameObject().AddComponent<engine::Canvas>();
    // Without the override a nested canvas follows its parent's sorting, and the order below would
    // have no effect.
    own->overrideSorting = true;
    own->sortingLayerID = parentCanvas->sortingLayerID;
    own->sortingOrder = parentCanvas->sortingOrder + 1;
}

void Tooltip::Hide() {
    // Stops the running timer and any earlier hide wait, so FinishHide is not reached twice for
    // one closing.
    StopAllCoroutines();
    engine::ScrollRect* scroll = parentScrollRect_.Get();
    if (scroll != nullptr && scroll->horizontal && scrollSettingsSaved_) {
        scroll->inertia = parentScrollRectOriginalInertia_;
        scroll->movementType = parentScrollRectOriginalMovementType_;
    }
    // Coroutines and animations do not run in an inactive hierarchy, so the closing is finished at
    // once.
    if (!gameObject().activeInHierarchy()) {
        FinishHide();
        return;
    }
    // Without an animator that knows the trigger nothing would ever end the wait.
    if (animator_ == nullptr || !animator_->IsAlive() || !animator_->HasParameter(HIDE_TRIGGER)) {
        FinishHide();
        return;
    }
    StartCoroutine(PlayHide());
}

engine::Routine Tooltip::PlayHide() {
    animator_->SetTrigger(HIDE_TRIGGER);
    // The wait gets a weak reference, because the animator may be destroyed before its animation
    // stops.
    co_await AnimatorUtils::WaitForAnimationToStop(engine::WeakRef<engine::Animator>(animator_), HIDE_TRIGGER, 0);
    FinishHide();
}

void Tooltip::FinishHide() {
    // The scale is reset so that the next showing does not begin with whatever the hide animation
    // left behind.
    transform().SetLocalScale(glm::vec3(1.0f));
    gameObject().SetActive(false);
}

void Tooltip::OnDisable() {
    // A parent was deactivated: hide this one too, so that it starts hidden next time.
    if (gameObject().activeSelf() && !gameObject().activeInHierarchy()) gameObject().SetActive(false);
    // Cleared only while it still names this tooltip; another one may have registered since.
    if (ActiveTooltipRef().Get() == this) ActiveTooltipRef().Reset();
}

void Tooltip::OnDestroy() {
    languageLoaded_.Unsubscribe();
    if (ActiveTooltipRef().Get() == this) ActiveTooltipRef().Reset();
}

// ---- TooltipBackground ----

TooltipBackground* TooltipBackground::instance() { return BackgroundRef().Get(); }

void TooltipBackground::Awake() {
    // A second background, for example from a scene loaded again, destroys itself and leaves the
    // first in place.
    if (instance() != nullptr && instance() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    BackgroundRef() = this;
    // Registered first, then switched off: Activate finds it through the reference while it is
    // inactive, and Update costs nothing until a tooltip opens.
    gameObject().SetActive(false);
    engine::DontDestroyOnLoad(&gameObject());
}

void TooltipBackground::OnDestroy() {
    if (BackgroundRef().Get() == this) BackgroundRef().Reset();
}

void TooltipBackground::Activate() {
    TooltipBackground* background = instance();
    if (background == nullptr) return;
    // The tooltip guarded so far gets its permission back before the guard moves on; otherwise it
    // could stay blocked.
    if (Tooltip* guarded = background->tooltip_.Get()) guarded->canShow = true;
    background->gameObject().SetActive(true);
    background->pointerDown_ = false;
    background->tooltip_ = Tooltip::activeToolTip();
}

void TooltipBackground::Deactivate() {
    if (TooltipBackground* background = instance()) background->gameObject().SetActive(false);
}

bool TooltipBackground::IsOutside(const Tooltip& tooltip, glm::vec2 screenPoint) {
    const engine::RectTransform* rect = tooltip.gameObject().GetComponent<engine::RectTransform>();
    // A tooltip without a rectangle has no inside, so a touch anywhere closes it.
    if (rect == nullptr) return true;
    return !rect->screenRect().Contains(screenPoint);
}

// Works in two phases told apart by pointerDown_: first it waits for a touch that begins outside
// the tooltip, then, with the tooltip closing, it stays on until a touch ends or is cancelled.
void TooltipBackground::Update() {
    Tooltip* guarded = tooltip_.Get();
    if (guarded == nullptr) {
        gameObject().SetActive(false);
        return;
    }
    const auto& touches = engine::Input::touches();
    if (!pointerDown_) {
        for (const engine::Touch& touch : touches) {
            if (touch.phase != engine::TouchPhase::Began || !IsOutside(*guarded, touch.position)) continue;
            // The finger that closes the tooltip cannot open it (or another) before it is lifted.
            guarded->canShow = false;
            Tooltip::HideActiveTooltip();
            pointerDown_ = true;
            break;
        }
        return;
    }
    for (const engine::Touch& touch : touches) {
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) continue;
        guarded->canShow = true;
        gameObject().SetActive(false);
        return;
    }
}

// Covers every way of being switched off, the timer's Deactivate included, so a guarded tooltip is
// not left blocked.
void TooltipBackground::OnDisable() {
    if (Tooltip* guarded = tooltip_.Get()) guarded->canShow = true;
}

// ---- TooltipEntry ----

ClipAnimation* TooltipEntry::animation() const { return gameObject().GetComponent<ClipAnimation>(); }

void TooltipEntry::OnEnable() {
    if (content != nullptr) content->SetActive(false);
}

void TooltipEntry::SetTooltip(const std::string& text) {
    if (tooltip != nullptr) tooltip->text = text;
}

void TooltipEntry::Show() {
    // A repeated Show drops the pending hide and starts a new wait.
    hideRoutine_.Stop();
    if (content != nullptr) content->SetActive(true);
    if (ClipAnimation* clips = animation(); clips != nullptr && !clips->states().empty()) {
        ClipAnimationState state = clips->states().front();
        state.SetSpeed(1.0f);
        // Backward play can leave the time outside the clip, so it is brought into range before
        // playing forward.
        state.SetTime(std::clamp(state.time(), 0.0f, state.length()));
        // Playing on from where it stands: showing again does not restart the appear clip.
        clips->Resume(state.name());
    }
    hideRoutine_ = StartCoroutine(HideRoutine());
}

engine::Routine TooltipEntry::HideRoutine() {
    ClipAnimation* clips = animation();
    const bool hasState = clips != nullptr && !clips->states().empty();
    const float length = hasState ? clips->states().front().length() : 0.0f;
    const float current = hasState ? clips->states().front().time() : 0.0f;
    // Waits for the rest of the appear clip and then the stay: a length of 0.5 at time 0.2 with an
    // appearDuration of 2 gives 2.3 seconds. Without a clip only appearDuration counts.
    co_await engine::WaitSeconds{length - current + appearDuration};
    // Asked again after the wait: a state is a view of its animation, valid while it lives.
    if (hasState && animation() == clips) {
        ClipAnimationState state = clips->states().front();
        state.SetSpeed(-1.0f);
        // Starts at the end, so the backward run takes the full length that is waited for below.
        state.SetTime(length);
        clips->Resume(state.name());
    }
    co_await engine::WaitSeconds{length};
    if (content != nullptr) content->SetActive(false);
}

}  // namespace brenmoor
