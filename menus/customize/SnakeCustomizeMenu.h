#pragma once
// The snake customisation menu: the skin's body laid out on a horizontal strip (tail, the
// segments with their colours, head), edited by dragging segments and colours onto it, by
// picking strip segments up to move or remove them, by randomising and by resetting. Nothing
// is stored while editing; Done writes the strip into the skin item and sends it once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "menus/cards/ViewedItems.h"

namespace brenmoor {

namespace engine {
class Graphic;
class RectTransform;
class ScrollRect;
class Text;
class Toggle;
class Transform;
}  // namespace engine
class IValidationService;
class LocalUser;
class MenuBase;
class SnakeCustomizablePartDescription;
class SnakeCustomizeColorEntry;
class SnakeCustomizeMenu;
class SnakeCustomizeSegmentEntry;
class SnakeSegmentDescription;
class SnakeSkinColorDescription;
class SnakeSkinItem;
class SnakeSkinItemDescription;

// What the menu needs from the running game; the root installs it.
struct SnakeCustomizeServices {
    std::function<LocalUser*()> localUser;
    std::function<IValidationService*()> validationService;
    // The buy menu of a part over `menu`; the callback runs after a purchase. False when it
    // could not open.
    std::function<bool(const SnakeCustomizablePartDescription& part, MenuBase* menu, std::function<void()> bought)>
        openBuyMenu;
    // Asks the tutorial for the menu's tutorial.
    std::function<void()> triggerTutorial;
    // Whether the main controller still exists (viewed items are applied only then).
    std::function<bool()> mainControllerExists;
    // The attribution hook of leaving the menu after a save.
    std::function<void()> onCustomiseSnakeExit;
    // Whether a part belongs to the current or a past card season (every part without it).
    std::function<bool(const SnakeCustomizablePartDescription& part)> isCurrentOrPastSeason;
    // The game clock's UTC now (the device's without it).
    std::function<DateTime()> utcNow;
    static SnakeCustomizeServices& Get();
};

class SnakeCustomizeEditEntry;

// The floating icon of a drag: it carries a segment (with its colour) or a colour.
class SnakeCustomizeDraggingEntry : public engine::Component {
public:
    SnakeCustomizeEditEntry* revertEditEntry = nullptr;
    engine::RectTransform* rectTransform = nullptr;

    SnakeCustomizeSegmentEntry* segmentEntry() const;
    SnakeCustomizeColorEntry* colorEntry() const;
    bool carriesSegment() const { return segmentEntry() != nullptr; }
    bool carriesColor() const { return segmentEntry() == nullptr && colorEntry() != nullptr; }
    void Awake() override;
};

// A child of the strip and a drop target.
class SnakeCustomizeEditEntry : public engine::Component,
                                public engine::IDropHandler,
                                public engine::IPointerEnterHandler,
                                public engine::IPointerExitHandler {
public:
    static constexpr float HOVER_SCALE = 2.0f;
    static constexpr float HOVER_DURATION = 0.6f;

    engine::Transform* iconContainer = nullptr;
    engine::Transform* scaleContainer = nullptr;
    std::vector<engine::Graphic*> colliders;
    const SnakeSkinColorDescription* colorDescription = nullptr;
    engine::GameObject* icon = nullptr;

    virtual bool CanApply(const SnakeCustomizeDraggingEntry& draggingEntry) const;
    virtual void CancelRevert() {}
    virtual void Apply(SnakeCustomizeDraggingEntry& draggingEntry) = 0;

    // The icon made from a part's template address, tinted with the entry's colour.
    void CreateIcon(const std::string& iconTemplate);
    void SetColor(const SnakeSkinColorDescription* color);
    void SetReceivesPointerEvents(bool value);
    bool receivesPointerEvents() const { return receivesPointerEvents_; }
    SnakeCustomizeMenu* menu();

    void OnDrop(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnDestroy() override;

protected:
    void ScaleTo(float scale);

private:
    SnakeCustomizeMenu* menu_ = nullptr;
    bool menuLookedUp_ = false;
    bool receivesPointerEvents_ = true;
    engine::TweenPtr scaleTween_;
};

// Head or tail: takes colours.
class SnakeCustomizeEndEditEntry : public SnakeCustomizeEditEntry {
public:
    bool CanApply(const SnakeCustomizeDraggingEntry& draggingEntry) const override;
    void Apply(SnakeCustomizeDraggingEntry& draggingEntry) override;
};

// A body segment: takes colours, and can be picked up.
class SnakeCustomizeSegmentEditEntry : public SnakeCustomizeEditEntry,
                                       public engine::IBeginDragHandler,
                                       public engine::IDragHandler,
                                       public engine::IEndDragHandler {
public:
    static constexpr float DRAG_THRESHOLD = 50.0f;
    static constexpr float SCROLLING_THRESHOLD = 100.0f;

    std::string dragIconTemplate;
    const SnakeSegmentDescription* segmentDescription = nullptr;
    bool isScrolling = false;

    bool CanApply(const SnakeCustomizeDraggingEntry& draggingEntry) const override;
    void Apply(SnakeCustomizeDraggingEntry& draggingEntry) override;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    engine::ScrollRect* scrollRect();
    engine::ScrollRect* scrollRect_ = nullptr;
    bool scrollLookedUp_ = false;
};

// A gap: takes segments.
class SnakeCustomizeEmptyEditEntry : public SnakeCustomizeEditEntry {
public:
    enum class Look { Inactive, Active, Empty };
    engine::GameObject* activeBg = nullptr;
    engine::GameObject* inactiveBg = nullptr;
    engine::GameObject* emptyBg = nullptr;
    float scaleAnimationDuration = 0.6f;

    bool CanApply(const SnakeCustomizeDraggingEntry& draggingEntry) const override;
    void Apply(SnakeCustomizeDraggingEntry& draggingEntry) override;
    void CancelRevert() override;

    void SetLook(Look look, bool animated);
    Look look() const { return look_; }

    void Awake() override;
    void Update() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnDestroy() override;

private:
    Look look_ = Look::Inactive;
    engine::TweenPtr widthTween_;
};

// Dropping a dragged strip segment here deletes it.
class SnakeCustomizeRemovePanel : public engine::Component, public engine::IDropHandler {
public:
    void OnDrop(engine::PointerEventData& e) override;
};

class SnakeCustomizeMenu : public engine::Component,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/SnakeCustomizeMenu";
    static constexpr const char* RESET_CONFIRM_PREFAB = "Prefabs/Customization/ResetSnakeConfirmMenu";
    static constexpr const char* EXIT_CONFIRM_PREFAB = "Prefabs/Customization/SnakeCustomizeExitConfirmMenu";

    engine::Event<> DraggingEntryStartedEvent;
    engine::Event<> DraggingEntryRemovedEvent;
    engine::Event<> ResetSnakeEvent;

    std::string headEditEntryTemplate;
    std::string tailEditEntryTemplate;
    std::string editSegmentEntryTemplate;
    std::string bigEmptyEditEntryTemplate;
    std::string smallEmptyEditEntryTemplate;
    SnakeCustomizeRemovePanel* removePanel = nullptr;
    engine::Transform* snakePanel = nullptr;
    engine::ScrollRect* snakeScrollRect = nullptr;
    NewItemsBadge* newSegmentsBadge = nullptr;
    NewItemsBadge* newColorsBadge = nullptr;
    SnakeCustomizeDraggingEntry* draggingEntry = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    const SnakeSkinItemDescription* snakeSkinItemDescription = nullptr;
    const SnakeSkinColorDescription* defaultColorDescription = nullptr;
    engine::Toggle* partsTab = nullptr;
    LocalUser* user = nullptr;
    std::unique_ptr<ViewedItems> viewedItems;
    // The battle-pass mark of the skin: shown while the skin belongs to a current or upcoming pass.
    engine::GameObject* battlePass = nullptr;
    SnakeSkinItem* snakeSkinItem = nullptr;
    int32_t randomizedColors = 0;
    int32_t randomizedSegments = 0;
    // The two lists under the tabs; the one of the tab that is on is shown once the skin is set.
    engine::GameObject* segmentsTabPanel = nullptr;
    engine::GameObject* colorsTabPanel = nullptr;

    // Over `prevMenu`, hiding it; none without the template.
    static SnakeCustomizeMenu* Create(const SnakeSkinItemDescription& snakeSkinItemDescription, MenuBase* prevMenu);
    void Show(const SnakeSkinItemDescription& snakeSkinItemDescription);

    void StartDrag(engine::GameObject& draggingIcon, engine::PointerEventData& eventData);
    void ApplyDraggingEntry(SnakeCustomizeEditEntry& editEntry);
    void RemoveDraggingEntry();
    void ShowRemovePanel();

    engine::GameObject* CreateEmptyEditEntry(const std::string& templateName, int index);
    engine::GameObject* CreateSmallEmptyEditEntry(int index) { return CreateEmptyEditEntry(smallEmptyEditEntryTemplate, index); }
    engine::GameObject* CreateBigEmptyEditEntry(int index) { return CreateEmptyEditEntry(bigEmptyEditEntryTemplate, index); }
    engine::GameObject* CreateSegmentEditEntry(const SnakeSegmentDescription& segment,
                                               const SnakeSkinColorDescription* color, int index);
    void RemoveEditEntry(int index);

    void OnDoneClick();
    void OnBackClick();
    void OnResetClick();
    void OnRandomizeClick();
    void ResetSnake();
    void RandomizeSegments();
    void RandomizeColors();
    void SetCustomizablePartsBadges();
    void ShowTab();

    bool IsModified() const;
    void SaveSnakeSkinItem();

    // The strip's live children (those not waiting for their end-of-frame removal), in order.
    std::vector<SnakeCustomizeEditEntry*> EditEntries() const;
    std::vector<SnakeCustomizeEmptyEditEntry*> EmptyEditEntries() const;
    int32_t SegmentEntryCount() const;
    // The template address of a segment's icon: its own icon when it has one, else its model.
    static const std::string& SegmentIcon(const SnakeSegmentDescription& segment);
    const SnakeSkinColorDescription* FindColor(int32_t colorId) const;
    int32_t GetEditEntryColorId(const SnakeCustomizeEditEntry& entry) const;

    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateEditEntries(const SnakeSkinItem& item);
    engine::GameObject* Instantiate(const std::string& templateName, int index);
    void ApplyColorDraggingEntry(SnakeCustomizeEditEntry& editEntry);
    void MoveIcon(engine::PointerEventData& e);
    void SetEntriesReceivePointerEvents();
    void ClearStrip();
    void ScrollToHead();
    bool scrollToHeadPending_ = false;

public:
    void LateUpdate() override;
};

}  // namespace brenmoor
