/*
 * Registers the social screen's templates and fills the guild browser and friends hooks with
 * functions that look up their targets when called, not when installed.
 */
#include "root/SocialScreenWiring.h"

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "menus/friends/FriendsServices.h"
#include "menus/guilds/GuildBrowser.h"
#include "menus/guilds/GuildInfoMenu.h"
#include "menus/guilds/SocialScreen.h"
#include "root/MainController.h"
#include "social/GuildManager.h"

namespace brenmoor {

void InstallSocialScreen() {
    // The templates need a current engine; the hooks below are set with or without one.
    if (engine::Engine::HasCurrent()) RegisterSocialScreenTemplates();
    GuildBrowserServices& browser = GuildBrowserServices::Get();
    browser.guildManager = []() -> GuildManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->guildManager.get() : nullptr;
    };
    browser.openGuildInfo = [](const guilds::IGuild& guild) {
        // Without the registered prefab the request is dropped silently.
        if (engine::Templates::Get().Contains(GuildInfoMenu::PREFAB_NAME)) GuildInfoMenu::Create(guild);
    };
    FriendsServices::Get().openFriendsScreen = [] { SocialMenu::Create(); };
}

}  // namespace brenmoor
