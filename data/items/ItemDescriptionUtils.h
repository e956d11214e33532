#pragma once
// Opening a cosmetic from anywhere (a reward, a shop entry): each cosmetic class has the
// menu that shows it. The menus belong to the menu layer, which installs its opener.
#include <functional>
#include <typeindex>
#include <unordered_map>

namespace brenmoor {

class ItemDescription;
class LocalUser;
class SnakeSkinItemDescription;
class SnakeDeathEffectDescription;
class DeathPelletSkinDescription;
class KillEmoteBubbleDescription;
class SnakeSpeedUpEffectDescription;
class SnakeEggSkinDescription;

// The menus that open on top of the current top menu.
class ICustomizationMenus {
public:
    virtual ~ICustomizationMenus() = default;
    virtual void OpenSnakeOverview(const SnakeSkinItemDescription& skin) = 0;
    virtual void OpenSnakeUnlock(const SnakeSkinItemDescription& skin) = 0;
    virtual void OpenDeathEffectSelection(const SnakeDeathEffectDescription& description) = 0;
    virtual void OpenDeathPelletSelection(const DeathPelletSkinDescription& description) = 0;
    virtual void OpenKillEmoteSelection(const KillEmoteBubbleDescription& description) = 0;
    virtual void OpenSpeedUpEffectSelection(const SnakeSpeedUpEffectDescription& description) = 0;
    virtual void OpenEggSelection(const SnakeEggSkinDescription& description) = 0;
};

class ItemDescriptionUtils {
public:
    using Action = std::function<void(const ItemDescription&, const LocalUser*)>;

    // The menus the actions open; none until the menu layer installs them.
    static void SetMenus(ICustomizationMenus* menus);
    static ICustomizationMenus* menus();

    // Runs the action of the description's exact class (the skin action asks `user` whether
    // the skin is owned); without one logs "No action found for itemDescription {0}:{1}".
    static void Open(const ItemDescription& itemDescription, const LocalUser* user = nullptr);
    // The table, filled on first use.
    static const std::unordered_map<std::type_index, Action>& actions();
};

}  // namespace brenmoor
