#pragma once
// The icons of a customisation screen that show what the player has equipped: one per
// accessory, which opens that accessory's chooser when tapped, and the equipped snake.
#include <cstdint>

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class Transform;
}
class BrenmoorLocalUser;
class ItemDescription;
class MenuBase;
class PlayerProfileItem;
class SnakeSkinItemDescription;

// Redrawn each time it is enabled: a chooser hides the screen below it while it is open, so
// the icons are drawn anew when it closes.
class SelectedAccessoryIcon : public engine::Component {
public:
    engine::Transform* iconContainer = nullptr;

    void OnEnable() override;

protected:
    virtual int32_t EquippedId(const PlayerProfileItem& profile) const = 0;
    // The menu that holds the icon, over which a chooser opens.
    MenuBase* HoldingMenu();
};

class SelectedDeathEffectIcon : public SelectedAccessoryIcon {
public:
    void OnDeathEffectClick();

protected:
    int32_t EquippedId(const PlayerProfileItem& profile) const override;
};
class SelectedEggSkinIcon : public SelectedAccessoryIcon {
public:
    void OnEggClick();

protected:
    int32_t EquippedId(const PlayerProfileItem& profile) const override;
};
class SelectedKillEmoteIcon : public SelectedAccessoryIcon {
public:
    void OnKillEmoteClick();

protected:
    int32_t EquippedId(const PlayerProfileItem& profile) const override;
};
class SelectedPelletSkinIcon : public SelectedAccessoryIcon {
public:
    void OnPelletSkinClick();

protected:
    int32_t EquippedId(const PlayerProfileItem& profile) const override;
};
class SelectedSpeedUpEffectIcon : public SelectedAccessoryIcon {
public:
    void OnSpeedUpEffectClick();

protected:
    int32_t EquippedId(const PlayerProfileItem& profile) const override;
};

// The equipped snake skin with the head colour of the player's item of it.
class PlayerSnakeIcon : public engine::Component {
public:
    engine::Transform* iconContainer = nullptr;

    void OnEnable() override;
    // Draws the equipped skin when it is not the one shown, then applies its head colour.
    void RefreshIcon();
    const SnakeSkinItemDescription* snakeSkinItemDescription() const { return snakeSkinItemDescription_; }

private:
    BrenmoorLocalUser* localUser_ = nullptr;
    const SnakeSkinItemDescription* snakeSkinItemDescription_ = nullptr;
};

}  // namespace brenmoor
