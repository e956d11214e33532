#include "ui/menus/MenuGameActions.h"

#include "ui/menus/MenuBase.h"
#include "ui/menus/StandardMenus.h"

namespace brenmoor {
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

void ShowMenuGameAction::Start() { EndWhenDestroyed(MenuBase::Create(address(), MenuBase::topMenu(), false)); }

void ShowGameCenterUnavailableAction::Start() { EndWhenDestroyed(GameCenterUnavailableMenu::Create(title)); }

void ShowGooglePlayUnavailableAction::Start() { EndWhenDestroyed(GooglePlayUnavailableMenu::Create(title)); }

void ShowJoinFriendConnectionErrorMenuGameAction::Start() {
    EndWhenDestroyed(MenuBase::Create(PrefabOf(error), MenuBase::topMenu(), true));
}

}  // namespace brenmoor
