#include "ui/menus/MenuGameActions.h"

#include "engine/Log.h"
#include "engine/Templates.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/StandardMenus.h"

namespace brenmoor {
namespace {

// A menu that cannot be opened ends its step at once, so the queue goes on.
template <typename Open>
MenuBase* TryOpen(Open open) {
    try {
        return open();
    } catch (const engine::TemplateNotFoundError& e) {
        engine::Log::Error(engine::Log::Format("[MenuGameAction] {0}", e.what()));
        return nullptr;
    }
}

}  // namespace

void MenuGameAction::EndWhenDestroyed(MenuBase* menu) {
    if (menu == nullptr) {
        EndEvent.Invoke(this);
        return;
    }
    auto id = std::make_shared<engine::HandlerId>(0);
    std::weak_ptr<bool> alive = alive_;
    *id = menu->DestroyEvent.Add([this, alive, id](MenuBase* gone) {
        gone->DestroyEvent.Remove(*id);
        if (alive.lock()) EndEvent.Invoke(this);
    });
}

std::string ShowMenuGameAction::address() const { return menuReference_ ? menuReference_->RuntimeKey() : menuPrefab_; }

void ShowMenuGameAction::Start() {
    EndWhenDestroyed(TryOpen([&] { return MenuBase::Create(address(), MenuBase::topMenu(), false); }));
}

void ShowGameCenterUnavailableAction::Start() {
    EndWhenDestroyed(TryOpen([&] { return GameCenterUnavailableMenu::Create(title); }));
}

void ShowGooglePlayUnavailableAction::Start() {
    EndWhenDestroyed(TryOpen([&] { return GooglePlayUnavailableMenu::Create(title); }));
}

namespace {
ShowJoinFriendConnectionErrorMenuGameAction::MenuOpener& JoinFriendErrorMenuOpener() {
    static ShowJoinFriendConnectionErrorMenuGameAction::MenuOpener opener;
    return opener;
}
}  // namespace

void ShowJoinFriendConnectionErrorMenuGameAction::SetMenuOpener(MenuOpener opener) {
    JoinFriendErrorMenuOpener() = std::move(opener);
}

void ShowJoinFriendConnectionErrorMenuGameAction::Start() {
    if (const MenuOpener& opener = JoinFriendErrorMenuOpener()) {
        EndWhenDestroyed(TryOpen([&] { return opener(error, friendUserId, MenuBase::topMenu()); }));
        return;
    }
    MenuBase* menu = TryOpen([&] { return MenuBase::Create(PrefabOf(error), MenuBase::topMenu(), true); });
    // The reason's name is the key of its text.
    ShowLocalizedMessage(menu, std::string(engine::EnumName(error)));
    EndWhenDestroyed(menu);
}

}  // namespace brenmoor
