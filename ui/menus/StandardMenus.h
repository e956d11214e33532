#pragma once
// The menus the application core opens by address, and the templates of the plain message
// dialogs (RegisterStandardMenuTemplates).
#include <string>
#include <string_view>

#include "ui/menus/MenuBase.h"

namespace brenmoor {

// Registers, in the current engine, a plain menu template (a MenuBase root with one canvas)
// at `address`, replacing nothing already registered there.
void RegisterPlainMenuTemplate(std::string_view address);
// Registers, in the current engine, a dialog of the shared look at `address`: the title and
// the message of these keys (an empty message key leaves it to ShowLocalizedMessage) and an OK
// button that closes it.
void RegisterMessageDialogTemplate(std::string address, std::string titleKey, std::string messageKey);
// Shows the localised text of `key` as the message of a menu made from such a template.
void ShowLocalizedMessage(MenuBase* menu, const std::string& key);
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
