#include "ui/menus/StandardMenus.h"

#include <map>

#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "ui/menus/MenuGameActions.h"

namespace brenmoor {
namespace {
std::map<const MenuBase*, std::string>& Labels() {
    static std::map<const MenuBase*, std::string> labels;
    return labels;
}
}  // namespace

void RegisterPlainMenuTemplate(std::string_view address) {
    engine::Templates& templates = engine::Templates::Get();
    if (templates.Contains(address)) return;
    templates.Register(std::string(address), [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
    });
}

void RegisterStandardMenuTemplates() {
    for (const char* address :
         {LoadingMenu::PREFAB, GameCenterUnavailableMenu::PREFAB, GooglePlayUnavailableMenu::PREFAB,
          ShowJoinFriendConnectionErrorMenuGameAction::SERVER_FULL_PREFAB,
          ShowJoinFriendConnectionErrorMenuGameAction::CONNECTION_ERROR_PREFAB})
        RegisterPlainMenuTemplate(address);
}

MenuBase* PlatformUnavailableMenu::Create(std::string_view prefab, const std::string& label) {
    MenuBase* menu = MenuBase::Create(prefab, MenuBase::topMenu(), true);
    Labels()[menu] = label;
    menu->DestroyEvent.Add([](MenuBase* gone) { Labels().erase(gone); });
    return menu;
}

std::string PlatformUnavailableMenu::labelOf(const MenuBase* menu) {
    auto it = Labels().find(menu);
    return it == Labels().end() ? std::string() : it->second;
}

}  // namespace brenmoor
