#pragma once
// The card choosers of each cosmetic kind, their templates, and the opener through which an
// accessory item opened anywhere in the game shows its chooser with that card selected.
#include <cstdint>

#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemDescriptionUtils.h"
#include "menus/cards/CardSelectionMenu.h"

namespace brenmoor {

class MenuBase;
class PlayerProfileItem;
namespace engine {
class GameObject;
}

// An accessory chooser opened as a menu of its own over another menu.
template <class Self, class T>
class AccessorySelectionMenu : public CardSelectionMenu<T> {
public:
    // Opens the chooser over `prevMenu` with the equipped card of its kind selected.
    static Self* Create(MenuBase* prevMenu);
    // Opens the chooser over `prevMenu`, hiding it, with the card of that id selected.
    static Self* Create(int32_t selectedId, MenuBase* prevMenu);
    static Self* Create(const T& selectedDescription, MenuBase* prevMenu) {
        return Create(selectedDescription.id, prevMenu);
    }
};

class DeathEffectSelectionMenu : public AccessorySelectionMenu<DeathEffectSelectionMenu, SnakeDeathEffectDescription> {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/DeathEffectSelectionMenu";
    // Its cards equip on a tap.
    static constexpr const char* ENTRY_PREFAB = "Prefabs/Customization/DeathEffectEntry";
    static int32_t EquippedId(const PlayerProfileItem& profile);
};
class EggSkinSelectionMenu : public AccessorySelectionMenu<EggSkinSelectionMenu, SnakeEggSkinDescription> {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/EggSkinSelectionMenu";
    // Its cards equip on a tap.
    static constexpr const char* ENTRY_PREFAB = "Prefabs/Customization/EggSkinEntry";
    static int32_t EquippedId(const PlayerProfileItem& profile);

protected:
    // Also listed when the player owns the egg's skin or any colour or segment of it.
    bool IsVisible(const DescriptionLink& link) override;
};
class KillEmoteSelectionMenu : public AccessorySelectionMenu<KillEmoteSelectionMenu, KillEmoteBubbleDescription> {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/KillEmoteSelectionMenu";
    // Its cards equip on a tap.
    static constexpr const char* ENTRY_PREFAB = "Prefabs/Customization/KillEmoteEntry";
    static int32_t EquippedId(const PlayerProfileItem& profile);
};
class PelletSkinSelectionMenu : public AccessorySelectionMenu<PelletSkinSelectionMenu, DeathPelletSkinDescription> {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/PelletSkinSelectionMenu";
    // Its cards equip on a tap.
    static constexpr const char* ENTRY_PREFAB = "Prefabs/Customization/PelletSkinEntry";
    static int32_t EquippedId(const PlayerProfileItem& profile);
};
class SpeedUpEffectSelectionMenu
    : public AccessorySelectionMenu<SpeedUpEffectSelectionMenu, SnakeSpeedUpEffectDescription> {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/SpeedUpEffectSelectionMenu";
    // Its cards equip on a tap.
    static constexpr const char* ENTRY_PREFAB = "Prefabs/Customization/SpeedUpEffectEntry";
    static int32_t EquippedId(const PlayerProfileItem& profile);
};

// Panels of the customisation and profile screens, which give them their own rules.
class CharacterMenu : public CardSelectionMenu<SnakeSkinItemDescription> {
public:
    // Any of the skin's colours or segments is a new item.
    bool HasNewParts(const DescriptionLink& link) const;
    // The equipped skin is selected before the list is first built.
    void Start() override;

protected:
    // A skin that left the card season stays listed for a player who collected a part of it.
    bool IsVisible(const DescriptionLink& link) override;
    // Unlocked and seen first, then skins with a new part, then rarity, order and id.
    int32_t CompareCardItemDescriptionLink(const DescriptionLink& a, const DescriptionLink& b) override;
};

// The entry template every chooser above deals: a toggle card with a new badge.
inline constexpr const char* CARD_SELECTION_ENTRY_PREFAB = "Prefabs/Customization/CardSelectionEntry";

// Gives a menu object a canvas, a toggle group and a horizontal scroll view of `rows` rows
// dealing the card entry template, and points the menu's fields at them.
void BuildCardSelectionLayout(engine::GameObject& root, CardSelectionMenuBase& menu, int rows);

// The entry template and the five chooser templates: a horizontal scroll view of `rows` rows.
void RegisterCardSelectionTemplates(int rows = 3);

// Opens the accessory choosers over the top menu; the skin screens are not part of this set.
class CardSelectionCustomizationMenus final : public ICustomizationMenus {
public:
    void OpenSnakeOverview(const SnakeSkinItemDescription& skin) override;
    void OpenSnakeUnlock(const SnakeSkinItemDescription& skin) override;
    void OpenDeathEffectSelection(const SnakeDeathEffectDescription& description) override;
    void OpenDeathPelletSelection(const DeathPelletSkinDescription& description) override;
    void OpenKillEmoteSelection(const KillEmoteBubbleDescription& description) override;
    void OpenSpeedUpEffectSelection(const SnakeSpeedUpEffectDescription& description) override;
    void OpenEggSelection(const SnakeEggSkinDescription& description) override;
};

}  // namespace brenmoor
