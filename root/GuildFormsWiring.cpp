/*
 * Registers the templates of the guild forms and the invite menu, then fills the two shared
 * service objects those screens read. The accessors look up the main controller at each call, so
 * installing can come before the controller or its managers exist; until then they answer null or
 * an empty list.
 */
#include "root/GuildFormsWiring.h"

#include <string>
#include <vector>

#include "data/items/BrenmoorLocalUser.h"
#include "engine/Engine.h"
#include "menus/guilds/GuildForms.h"
#include "menus/guilds/GuildInfoMenu.h"
#include "menus/guilds/GuildInviteMenu.h"
#include "root/MainController.h"
#include "social/FriendsManager.h"
#include "social/GuildManager.h"

namespace brenmoor {

void InstallGuildForms() {
    if (engine::Engine::HasCurrent()) {
        RegisterGuildFormsTemplates();
        RegisterGuildInviteMenuTemplates();
    }
    // Captures nothing, so the same lambda can be copied into both service objects and they agree
    // on the manager.
    auto guildManager = []() -> GuildManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->guildManager.get() : nullptr;
    };
    GuildFormsServices& forms = GuildFormsServices::Get();
    forms.guildManager = guildManager;
    forms.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    // The new guild's info, shown from the guild manager's own record.
    forms.openGuildInfo = [](const guilds::IGuild& guild) { GuildInfoMenu::Create(guild); };

    GuildInviteServices& invites = GuildInviteServices::Get();
    invites.guildManager = guildManager;
    invites.userService = []() -> IUserService* {
        MainController* mc = MainController::instance;
        if (mc == nullptr) return nullptr;
        // Offline, the friends' forwarder keeps the made-up profiles off the shared random stream.
        return mc->friendsUserService != nullptr ? mc->friendsUserService.get() : mc->GetUserService();
    };
    // An empty list stands both for a player without friends and for a friends manager that does
    // not exist yet; callers cannot tell the two apart.
    invites.friendIds = []() -> std::vector<std::string> {
        MainController* mc = MainController::instance;
        if (mc == nullptr || mc->friendsManager == nullptr) return {};
        return mc->friendsManager->friends().GetFriends();
    };
}

}  // namespace brenmoor
