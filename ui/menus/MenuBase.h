#pragma once
// The least menu chain: a menu is a scene object made from a template address, shown over the
// previous menu (hiding it when asked); the top of the chain is `topMenu`. Fixed menus live
// outside the chain and survive scene loads. Until the menu framework draws templates, a menu
// is its address and its place in the chain.
#include <string>
#include <string_view>
#include <vector>

#include "core/app/FixedMenuHost.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

class MenuBase : public engine::Component {
public:
    // Raised with the menu when it is destroyed.
    engine::Event<MenuBase*> DestroyEvent;

    // The current top of the chain, or nullptr.
    static MenuBase* topMenu();
    static MenuBase* Create(std::string_view address, MenuBase* previousMenu, bool hidePreviousMenu);

    const std::string& address() const { return address_; }
    MenuBase* previousMenu() const { return previous_; }
    bool hidden() const { return hidden_; }
    bool isFixed() const { return fixed_; }

    // Closes the menu as its back button does (the one below shows again).
    void OnBackClick();
    // Destroys every menu above the root, shows the root and makes it the top.
    static void BackToRootMenu();
    // Every open menu, chain and fixed, oldest first.
    static std::vector<MenuBase*> OpenMenus();
    static MenuBase* FindOpen(std::string_view address);

    void OnDestroy() override;

protected:
    friend class FixedMenu;
    std::string address_;
    MenuBase* previous_ = nullptr;
    bool hidden_ = false;
    bool fixed_ = false;
    bool hidPrevious_ = false;
};

class FixedMenu final {
public:
    // Instantiates a menu outside the chain that survives scene loads.
    static MenuBase* Create(std::string_view address);
};

// Opens fixed menus for the code below the UI.
class FixedMenuHost final : public IFixedMenuHost {
public:
    bool OpenFixedMenu(std::string_view address, std::function<void()> destroyed) override;
    // The host the application installs.
    static FixedMenuHost& Instance();
};

}  // namespace brenmoor
