#include "ui/menus/MenuBase.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace brenmoor {
namespace {

std::vector<MenuBase*>& Open() {
    static std::vector<MenuBase*> open;
    return open;
}

MenuBase* MakeMenu(std::string_view address) {
    engine::GameObject* object = engine::GameObject::Create(std::string(address));
    return object->AddComponent<MenuBase>();
}

}  // namespace

MenuBase* MenuBase::topMenu() {
    auto& open = Open();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (!(*it)->fixed_) return *it;
    return nullptr;
}

MenuBase* MenuBase::Create(std::string_view address, MenuBase* previousMenu, bool hidePreviousMenu) {
    if (previousMenu != nullptr && hidePreviousMenu) previousMenu->hidden_ = true;
    MenuBase* menu = MakeMenu(address);
    menu->address_ = std::string(address);
    menu->previous_ = previousMenu;
    menu->hidPrevious_ = hidePreviousMenu;
    Open().push_back(menu);
    return menu;
}

void MenuBase::OnBackClick() { engine::DestroyImmediate(&gameObject()); }

void MenuBase::BackToRootMenu() {
    MenuBase* top = topMenu();
    if (top == nullptr) return;
    MenuBase* root = top;
    while (root->previous_ != nullptr) root = root->previous_;
    while ((top = topMenu()) != nullptr && top != root) engine::DestroyImmediate(&top->gameObject());
    root->hidden_ = false;
}

std::vector<MenuBase*> MenuBase::OpenMenus() { return Open(); }

MenuBase* MenuBase::FindOpen(std::string_view address) {
    for (MenuBase* menu : Open())
        if (menu->address_ == address) return menu;
    return nullptr;
}

void MenuBase::OnDestroy() {
    auto& open = Open();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    for (MenuBase* menu : open)
        if (menu->previous_ == this) menu->previous_ = previous_;
    if (previous_ != nullptr && hidPrevious_) previous_->hidden_ = false;
    DestroyEvent.Invoke(this);
}

MenuBase* FixedMenu::Create(std::string_view address) {
    MenuBase* menu = MakeMenu(address);
    menu->address_ = std::string(address);
    menu->fixed_ = true;
    engine::DontDestroyOnLoad(&menu->gameObject());
    Open().push_back(menu);
    return menu;
}

bool FixedMenuHost::OpenFixedMenu(std::string_view address, std::function<void()> destroyed) {
    if (!engine::Engine::HasCurrent()) return false;
    MenuBase* menu = FixedMenu::Create(address);
    if (destroyed) menu->DestroyEvent.Add([callback = std::move(destroyed)](MenuBase*) { callback(); });
    return true;
}

FixedMenuHost& FixedMenuHost::Instance() {
    static FixedMenuHost host;
    return host;
}

}  // namespace brenmoor
