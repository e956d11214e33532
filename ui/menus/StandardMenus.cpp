/*
 * Registers builders for the plain menus and message dialogs, and opens the menus that report an
 * unavailable platform. A builder adds its components to the root object it is given, so an
 * address has to be registered before a menu is created from it. The label of an opened platform
 * menu is kept in a shared map from creation until the menu's destroy event.
 */
#include "ui/menus/StandardMenus.h"

#include <map>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuGameActions.h"

namespace brenmoor {
namespace {
// The menu pointers serve as keys only and are not dereferenced through this map.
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

void RegisterMessageDialogTemplate(std::string address, std::string titleKey, std::string messageKey) {
    // The keys are captured by copy because the builder is kept by the registry and runs after the
    // arguments are gone.
    engine::Templates::Get().Register(std::move(address), [titleKey, messageKey](engine::GameObject& root) {
        auto* menu = root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root);
        dialog_look::Title(root, "TitleText", titleKey);
        dialog_look::Message(root, "MessageText", messageKey);
        dialog_look::ButtonRow({dialog_look::Button(root, "CloseButton", "OkButton", [menu] { menu->OnBackClick(); })});
    });
}

void ShowLocalizedMessage(MenuBase* menu, const std::string& key) {
    if (menu == nullptr) return;
    // Only direct children of the menu's root are examined; a MessageText object nested deeper is
    // not found.
    for (engine::Transform* child : menu->gameObject().transform().children())
        if (child->gameObject().name() == "MessageText")
            if (auto* text = child->gameObject().GetComponent<engine::Text>()) dialog_look::Localized(text, key);
}

void RegisterStandardMenuTemplates() {
    RegisterPlainMenuTemplate(LoadingMenu::PREFAB);
    // The message of these is the one the menu is opened with.
    RegisterMessageDialogTemplate(GameCenterUnavailableMenu::PREFAB, "GameCenterUnavailableMenuTitle", "");
    RegisterMessageDialogTemplate(GooglePlayUnavailableMenu::PREFAB, "GooglePlayUnavailableMenuTitle", "");
    RegisterMessageDialogTemplate(ShowJoinFriendConnectionErrorMenuGameAction::SERVER_FULL_PREFAB,
                                  "JoinFriendConnectionErrorMenuTitle", "");
    RegisterMessageDialogTemplate(ShowJoinFriendConnectionErrorMenuGameAction::CONNECTION_ERROR_PREFAB,
                                  "JoinFriendConnectionErrorMenuTitle", "");
}

MenuBase* PlatformUnavailableMenu::Create(std::string_view prefab, const std::string& label) {
    MenuBase* menu = MenuBase::Create(prefab, MenuBase::topMenu(), true);
    Labels()[menu] = label;
    ShowLocalizedMessage(menu, label);
    // Without this, the map would keep growing, and a new menu allocated at the same address could
    // be found with an old label.
    menu->DestroyEvent.Add([](MenuBase* gone) { Labels().erase(gone); });
    return menu;
}

// Uses find instead of operator[], so asking about an unknown menu gives an empty string and adds
// no entry.
std::string PlatformUnavailableMenu::labelOf(const MenuBase* menu) {
    auto it = Labels().find(menu);
    return it == Labels().end() ? std::string() : it->second;
}

}  // namespace brenmoor
