#pragma once
// The menus the application core opens by address. Each is a MenuBase of that template
// address until the menu framework draws it.
#include <string>
#include <string_view>

#include "ui/menus/MenuBase.h"

namespace brenmoor {

class LoadingMenu {
public:
    static constexpr const char* PREFAB = "Prefabs/LoadingMenu";
    // Over the previous menu, not hiding it.
    static MenuBase* Create(MenuBase* prevMenu) { return MenuBase::Create(PREFAB, prevMenu, false); }
};

// A menu saying a sign-in platform is not available, with its label text.
class PlatformUnavailableMenu {
public:
    static MenuBase* Create(std::string_view prefab, const std::string& label);
    static std::string labelOf(const MenuBase* menu);
};

class GameCenterUnavailableMenu {
public:
    static constexpr const char* PREFAB = "Prefabs/GameCenterUnavailableMenu";
    static MenuBase* Create(const std::string& label) { return PlatformUnavailableMenu::Create(PREFAB, label); }
};

class GooglePlayUnavailableMenu {
public:
    static constexpr const char* PREFAB = "Prefabs/GooglePlayUnavailableMenu";
    static MenuBase* Create(const std::string& label) { return PlatformUnavailableMenu::Create(PREFAB, label); }
};

}  // namespace brenmoor
