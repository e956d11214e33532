#pragma once
// A snake the player can buy, or that comes with a battle pass: its icon, rarity, price, its
// segments and colours, and its battle-pass or season marks. Buying it shows the unlocked
// screen, whose OK leads to the new snake's overview.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "menus/cards/CardMenus.h"

namespace brenmoor {

namespace engine {
class GameObject;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
class BuyCosmeticButton;
class CardRarityFrames;
class NewItemBadge;
class NewItemsBadge;
class SnakeBattlePass;
class SnakeCustomizablePartDescription;
class SnakeCustomizeColorEntry;
class SnakeCustomizeSegmentEntry;
class SnakeExpireIndication;
class SnakeSkinItemDescription;
class ViewedItems;

class SnakeUnlockMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/SnakeUnlockMenu";

    engine::Transform* iconContainer = nullptr;
    engine::Text* nameText = nullptr;
    CardRarityFrames* cardRarityFrames = nullptr;
    BuyCosmeticButton* buyButton = nullptr;
    NewItemsBadge* newSegmentsBadge = nullptr;
    NewItemsBadge* newColorsBadge = nullptr;
    std::unique_ptr<ViewedItems> viewedItems;
    SnakeBattlePass* battlePass = nullptr;
    SnakeExpireIndication* season = nullptr;
    const SnakeSkinItemDescription* snakeSkinItemDescription = nullptr;

    // Over `prevMenu`, hiding it.
    static SnakeUnlockMenu* Create(const SnakeSkinItemDescription& skin, MenuBase* prevMenu);
    void Show(const SnakeSkinItemDescription& skin);
    // Closes and celebrates the snake over the menu that was below.
    void OnPurchased();

    SnakeUnlockMenu();
    ~SnakeUnlockMenu() override;
    void OnDisable() override;
};

// One part of the snake in the unlock menu's lists: its rarity, a lock while not unlocked, and
// its new mark.
class SnakeUnlockMenuEntry : public engine::Component {
public:
    engine::GameObject* lockIcon = nullptr;
    CardRarityFrames* cardRarityFrames = nullptr;
    NewItemBadge* newItemBadge = nullptr;  // may be none

    virtual void SetItem(const SnakeSkinItemDescription& skin, const SnakeCustomizablePartDescription& part,
                         ViewedItems* viewedItems);
};

class SnakeUnlockMenuSegmentEntry : public SnakeUnlockMenuEntry {
public:
    SnakeCustomizeSegmentEntry* segmentEntry = nullptr;
    // In the skin's default colour.
    void SetItem(const SnakeSkinItemDescription& skin, const SnakeCustomizablePartDescription& part,
                 ViewedItems* viewedItems) override;
};

class SnakeUnlockMenuColorEntry : public SnakeUnlockMenuEntry {
public:
    SnakeCustomizeColorEntry* colorEntry = nullptr;
    void SetItem(const SnakeSkinItemDescription& skin, const SnakeCustomizablePartDescription& part,
                 ViewedItems* viewedItems) override;
};

// A list of the skin's parts; it fills itself the first time it is active with a skin shown.
class SnakeUnlockMenuPartPanel : public engine::Component {
public:
    std::string entryTemplate;
    engine::ScrollRect* scrollRect = nullptr;

    // The parts of the current or a past season, in their own order.
    void CreateEntries(const std::vector<const SnakeCustomizablePartDescription*>& parts);
    // Once, when active and the menu shows a skin.
    void TryFill();
    SnakeUnlockMenu* menu();

    void OnEnable() override;

protected:
    virtual std::vector<const SnakeCustomizablePartDescription*> PartsOf(const SnakeSkinItemDescription& skin) const = 0;

private:
    SnakeUnlockMenu* menu_ = nullptr;
    bool lookedUp_ = false;
    bool filled_ = false;
};

class SnakeUnlockMenuSegmentPanel : public SnakeUnlockMenuPartPanel {
protected:
    std::vector<const SnakeCustomizablePartDescription*> PartsOf(const SnakeSkinItemDescription& skin) const override;
};

class SnakeUnlockMenuColorPanel : public SnakeUnlockMenuPartPanel {
protected:
    std::vector<const SnakeCustomizablePartDescription*> PartsOf(const SnakeSkinItemDescription& skin) const override;
};

class SnakeUnlockedMenu : public CardUnlockedMenu {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/SnakeUnlockedMenu";

    const SnakeSkinItemDescription* snakeSkinItemDescription = nullptr;

    static SnakeUnlockedMenu* Create(const SnakeSkinItemDescription& skin, MenuBase* prevMenu);
    void Show(const SnakeSkinItemDescription& skin);
    // Leaves for the snake's overview over the menu this one was opened on.
    void OnOkClick();
};

// Opens the customisation menu of its skin over the menu that holds it.
class CreateSnakeCustomizeMenuButton : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/CreateSnakeCustomizeMenuButton";

    const SnakeSkinItemDescription* skin = nullptr;
    void OnClick();
};

// The unlock, unlocked and customise-button templates (with an engine current).
void RegisterSnakeUnlockTemplates();

}  // namespace brenmoor
