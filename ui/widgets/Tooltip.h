#pragma once
// Tooltips. The item tooltip (`Tooltip`) is a small panel inside the card it explains: it names
// the item and describes it, only one is open at a time, it closes by itself after `duration`
// seconds of game time or when a touch goes down outside it, and it scrolls itself into view in
// a horizontal list. `TooltipBackground` is the one full-screen catcher that sees that outside
// touch. `TooltipEntry` is the simpler bubble with a fixed text that plays its appear clip,
// stays for a while and plays the clip backwards (the locked mode tiles of the main menu).

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/ScrollRect.h"

namespace brenmoor {

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class ClipAnimation;
class ItemDescription;
class Localization;

class Tooltip : public engine::Component {
public:
    // Draw above the parent canvas while shown.
    bool syncCanvasSortOrder = true;
    engine::Text* title = nullptr;
    engine::Text* description = nullptr;  // may be none
    // The id of the item description explained (0: none); read on first use of itemDescription.
    int32_t itemDescriptionReference = 0;
    float duration = 2.0f;
    bool canShow = true;
    // Whether the tooltip's own object is deactivated when it wakes (a tooltip starts hidden).
    bool setInactiveOnAwake = true;

    // The tooltip shown now, or none.
    static Tooltip* activeToolTip();
    // Closes the open tooltip, if any.
    static void HideActiveTooltip();

    const ItemDescription* itemDescription();
    void itemDescription(const ItemDescription* value);

    void Show();
    void Hide();

    bool initialized() const { return initialized_; }
    engine::ScrollRect* parentScrollRect() const { return parentScrollRect_.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FillTexts();
    void ScrollIntoView();
    void SortAboveParent();
    engine::Routine HideAfter(float seconds);
    engine::Routine PlayHide();
    void FinishHide();

    engine::Animator* animator_ = nullptr;
    bool initialized_ = false;
    const ItemDescription* itemDescription_ = nullptr;
    bool descriptionRead_ = false;
    engine::WeakRef<engine::ScrollRect> parentScrollRect_;
    bool parentScrollRectOriginalInertia_ = true;
    engine::ScrollRect::MovementType parentScrollRectOriginalMovementType_ = engine::ScrollRect::MovementType::Elastic;
    bool scrollSettingsSaved_ = false;
    Localization* localization_ = nullptr;
    engine::Subscription languageLoaded_;
};

// Marks a card that opens a tooltip; no behaviour of its own.
class TooltipTrigger : public engine::Component {
public:
    Tooltip* tooltip = nullptr;
};

// The full-screen catcher of the touch outside the open tooltip; one per application.
class TooltipBackground : public engine::Component {
public:
    static TooltipBackground* instance();
    static void Activate();
    static void Deactivate();

    Tooltip* tooltip() const { return tooltip_.Get(); }
    bool pointerDown() const { return pointerDown_; }

    // Whether the screen point lies outside the tooltip's rectangle. Rectangles are laid out in
    // screen pixels on overlay and camera canvases alike, so the test holds with or without a
    // registered UI camera.
    static bool IsOutside(const Tooltip& tooltip, glm::vec2 screenPoint);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::WeakRef<Tooltip> tooltip_;
    bool pointerDown_ = false;
};

class TooltipEntry : public engine::Component {
public:
    engine::GameObject* content = nullptr;
    engine::Text* tooltip = nullptr;
    float appearDuration = 2.0f;

    void Show();
    void SetTooltip(const std::string& text);

    void OnEnable() override;

private:
    ClipAnimation* animation() const;
    engine::Routine HideRoutine();

    engine::RoutineHandle hideRoutine_;
};

}  // namespace brenmoor
