/*
 * Registers the guild chat templates and fills the one shared GuildChatScreenServices with
 * accessors through which the screens reach the running application. Each accessor looks up
 * MainController::instance when it is called and keeps no pointer, so it follows a controller that
 * is replaced later. Without a controller it answers null, which the screens have to expect.
 */
#include "root/GuildChatScreensWiring.h"

#include "engine/Engine.h"
#include "menus/guilds/GuildChatEntries.h"
#include "menus/guilds/GuildChatPanel.h"
#include "root/MainController.h"
#include "social/ChatManager.h"
#include "social/GuildGiftManager.h"
#include "social/GuildManager.h"
#include "social/PresenceManager.h"

namespace brenmoor {

void InstallGuildChatScreens() {
    // Templates need a current engine; the accessors below do not, so they are set either way.
    if (engine::Engine::HasCurrent()) RegisterGuildChatTemplates();
    GuildChatScreenServices& services = GuildChatScreenServices::Get();
    services.guildManager = []() -> GuildManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->guildManager.get() : nullptr;
    };
    services.chatManager = []() -> ChatManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->chatManager.get() : nullptr;
    };
    services.guildGiftManager = []() -> IGuildGiftManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->guildGiftManager.get() : nullptr;
    };
    services.presenceManager = []() -> PresenceManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->presenceManager.get() : nullptr;
    };
    services.socialNodeCache = []() -> SocialNodeCache* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->socialNodeCache.get() : nullptr;
    };
    // The controller holds the frame timer as a plain pointer, so it is handed on without the
    // get() used for its owned managers.
    services.frameTimer = []() -> FrameTimer* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->frameTimer : nullptr;
    };
    services.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    // The guild manager's own road to the guild service (on the device, its separate random stream).
    services.guildService = []() -> IGuildService* {
        MainController* mc = MainController::instance;
        if (mc == nullptr) return nullptr;
        // CreateGuildManager fills guildManagerGuildService only when there is an offline user
        // service; otherwise the plain guild service answers, which may itself be null.
        return mc->guildManagerGuildService != nullptr ? mc->guildManagerGuildService.get() : mc->guildService.get();
    };
}

}  // namespace brenmoor
