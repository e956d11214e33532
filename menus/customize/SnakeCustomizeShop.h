#pragma once
// The two lists under the customisation strip: the skin's segments and its colours, owned ones
// first. An entry shows its rarity, a lock or a price and a new mark; dragged upwards it lifts
// a floating copy onto the strip, tapped it opens the buy menu (priced) or its tooltip (owned).
// A long list is built over several frames, about 100 ms of work a frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace brenmoor {

namespace engine {
class Button;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
class CardRarityFrames;
class LocalUser;
class NewItemBadge;
class SnakeCustomizablePartDescription;
class SnakeCustomizeMenu;
class SnakeCustomizeShopEntry;
class SnakeSegmentDescription;
class SnakeSkinColorDescription;
class ViewedItems;

// A colour swatch (shop entries, floating copies).
class SnakeCustomizeColorEntry : public engine::Component {
public:
    engine::Image* colorImage = nullptr;
    engine::Text* nameText = nullptr;
    const SnakeSkinColorDescription* colorDescription = nullptr;
    void SetColor(const SnakeSkinColorDescription* colour);
};

// A segment's icon in a colour (shop entries, floating copies).
class SnakeCustomizeSegmentEntry : public engine::Component {
public:
    engine::Transform* iconContainer = nullptr;
    engine::Text* nameText = nullptr;
    const SnakeSegmentDescription* segmentDescription = nullptr;
    const SnakeSkinColorDescription* colorDescription = nullptr;
    void SetSegment(const SnakeSegmentDescription* segment, const SnakeSkinColorDescription* colour);
};

// Part icons of the menu: the part's model instantiated under an icon container (one that a
// part render shows) and tinted with a colour.
namespace snake_customize_icons {
engine::GameObject* CreateIcon(engine::Transform& container, const std::string& iconTemplate);
void Tint(engine::GameObject* icon, const SnakeSkinColorDescription* colour);
}  // namespace snake_customize_icons

class SnakeCustomizeToolTip : public engine::Component {
public:
    static SnakeCustomizeToolTip* activeToolTip;
    float duration = 2.0f;
    void Show();
    void Hide();
    bool shown() const;
    void Update() override;
    void OnDestroy() override;

private:
    float remaining_ = 0.0f;
};

class SnakeCustomizeShopPanel : public engine::Component {
public:
    // Entries made in one frame stop once this much time has gone.
    static constexpr double FRAME_BUDGET_SECONDS = 0.1;

    std::string entryTemplate;
    engine::Transform* entryPanel = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    std::vector<const SnakeCustomizablePartDescription*> customizableParts;
    bool isStarted = false;

    void CreateEntries(const std::vector<const SnakeCustomizablePartDescription*>& parts);
    void ReorderEntry(SnakeCustomizeShopEntry& entry);
    // True once every part of the last fill has its entry.
    bool entriesBuilt() const { return pending_.empty(); }
    // Frames the last fill took (the frame it started counts).
    int32_t buildFrames() const { return buildFrames_; }
    std::vector<SnakeCustomizeShopEntry*> Entries() const;
    SnakeCustomizeMenu* menu();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    virtual engine::GameObject* CreateEntry(const SnakeCustomizablePartDescription& part);
    virtual void EnableStep() {}
    virtual void DisableStep() {}
    virtual std::vector<const SnakeCustomizablePartDescription*> PartsOfSkin() const = 0;
    std::vector<engine::Subscription> menuEvents_;

private:
    void BuildSome();
    std::vector<const SnakeCustomizablePartDescription*> pending_;
    int32_t buildFrames_ = 0;
    SnakeCustomizeMenu* menu_ = nullptr;
};

class SnakeCustomizeSegmentPanel : public SnakeCustomizeShopPanel {
public:
    engine::GameObject* maxPartsPanel = nullptr;
    void RefreshMaxPartsPanel();

protected:
    engine::GameObject* CreateEntry(const SnakeCustomizablePartDescription& part) override;
    void EnableStep() override;
    void DisableStep() override;
    std::vector<const SnakeCustomizablePartDescription*> PartsOfSkin() const override;
};

class SnakeCustomizeColorPanel : public SnakeCustomizeShopPanel {
public:
    engine::GameObject* colorAllTogglePanel = nullptr;

protected:
    engine::GameObject* CreateEntry(const SnakeCustomizablePartDescription& part) override;
    void EnableStep() override;
    void DisableStep() override;
    std::vector<const SnakeCustomizablePartDescription*> PartsOfSkin() const override;
};

class SnakeCustomizeShopEntry : public engine::Component,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
public:
    static constexpr float DRAG_THRESHOLD = 50.0f;
    static constexpr float FLING_SPEED = 0.1f;

    engine::GameObject* lockedPanel = nullptr;
    engine::GameObject* purchasePanel = nullptr;
    SnakeCustomizeToolTip* toolTip = nullptr;
    CardRarityFrames* cardRarityFrames = nullptr;
    // The new mark; optional.
    NewItemBadge* newItemBadge = nullptr;
    engine::Button* button = nullptr;
    const SnakeCustomizablePartDescription* part = nullptr;
    LocalUser* localUser = nullptr;
    ViewedItems* viewedItems = nullptr;
    bool dragging = false;

    void SetPart(const SnakeCustomizablePartDescription* part, ViewedItems* viewedItems);
    void SetNewItemBadge();
    virtual engine::GameObject* CreateDragIcon(engine::Transform& parent) = 0;
    void OnClick();

    SnakeCustomizeMenu* menu();
    engine::ScrollRect* scrollRect();

    void Awake() override;
    void OnDestroy() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    void OnAddItem(const class ItemDescription* description, int count);
    void StopListening();
    engine::HandlerId addItemHandler_ = 0;
    LocalUser* listeningTo_ = nullptr;
    SnakeCustomizeMenu* menu_ = nullptr;
    engine::ScrollRect* scrollRect_ = nullptr;
    bool lookedUp_ = false;
};

class SnakeCustomizeSegmentShopEntry : public SnakeCustomizeShopEntry {
public:
    std::string dragIconTemplate;
    SnakeCustomizeSegmentEntry* snakeCustomizeSegmentEntry = nullptr;
    engine::GameObject* CreateDragIcon(engine::Transform& parent) override;
};

class SnakeCustomizeColorShopEntry : public SnakeCustomizeShopEntry {
public:
    std::string dragIconTemplate;
    SnakeCustomizeColorEntry* colorEntry = nullptr;
    engine::GameObject* CreateDragIcon(engine::Transform& parent) override;
};

}  // namespace brenmoor
