#pragma once
// The menus the application core opens by address. Their templates are a MenuBase over one
// canvas until the menus' own content is built (RegisterStandardMenuTemplates).
#include <string>
#include <string_view>

#include "ui/menus/MenuBase.h"

namespace brenmoor {

// Registers, in the current engine, a plain menu template (a MenuBase root with one canvas)
// at `address`, replacing nothing already registered there.
void RegisterPlainMenuTemplate(std::string_view address);
// The templates of the menus of this file and of the menu game actions.
void RegisterStandardMenuTemplates();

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
