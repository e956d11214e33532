#include "ui/menus/StandardMenus.h"

#include <map>

namespace brenmoor {
namespace {
std::map<const MenuBase*, std::string>& Labels() {
    static std::map<const MenuBase*, std::string> labels;
    return labels;
}
}  // namespace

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
