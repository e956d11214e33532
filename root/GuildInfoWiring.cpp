/*
 * Registers the guild info and member menu templates, gives those menus their accessors to the
 * main controller, and connects the openers that lead from one guild screen to another. The
 * accessors answer null while no controller exists.
 */
#include "root/GuildInfoWiring.h"

#include "engine/Engine.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/guilds/GuildForms.h"
#include "menus/guilds/GuildInfoMenu.h"
#include "menus/guilds/GuildInviteMenu.h"
#include "menus/guilds/GuildMemberMenus.h"
#include "root/MainController.h"
#include "social/GuildManager.h"

namespace brenmoor {

void InstallGuildInfo() {
    if (engine::Engine::HasCurrent()) {
        RegisterGuildInfoTemplates();
        RegisterGuildMemberMenuTemplates();
    }
    GuildInfoServices& services = GuildInfoServices::Get();
    services.guildManager = []() -> GuildManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->guildManager.get() : nullptr;
    };
    services.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    // The info menu reaches the invite and edit menus through these two openers, so the choice of
    // menu is made here. The edit menu receives the guild it is opened for.
    services.openInviteMenu = [] { GuildInviteMenu::Create(); };
    services.openEditMenu = [](const guilds::IGuild& guild) { GuildEditMenu::Create(guild); };
    // A touched guild badge opens the guild's info, which loads its details.
    GuildDialogServices::Get().openGuildInfo = [](const IBasicGuildNode& guild) { GuildInfoMenu::Create(guild); };
}

}  // namespace brenmoor
