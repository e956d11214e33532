/*
 * Builds the guild gift and guild presence services as a pair, either over the web request manager
 * or answering on the device, so that the caller handles both through the same interfaces.
 */
#include "root/GuildChatWiring.h"

#include "backend/services/OnlineGuildGiftService.h"
#include "backend/services/OnlineGuildPresenceService.h"
#include "core/app/GameConstants.h"
#include "offline/backend/OfflineGuildGiftService.h"
#include "offline/backend/OfflineGuildPresenceService.h"

namespace brenmoor {

GuildChatServices BuildOnlineGuildChatServices(const std::string& rootUrl, const std::string& apiKey,
                                               WebServiceRequestManager* requests, IGameDateTime* gameDateTime) {
    GuildChatServices services;
    // The path is appended with no separator added, so the root address and the constant must join
    // up as they stand. The request manager and clock are passed as plain pointers and stay the
    // caller's.
    services.guildGiftService = std::make_unique<OnlineGuildGiftService>(
        rootUrl + GameConstants::VALIDATION_SERVICE_PATH, apiKey, requests, gameDateTime);
    services.guildPresenceService = std::make_unique<OnlineGuildPresenceService>(
        rootUrl + GameConstants::GUILD_SERVICE_PATH, apiKey, requests, gameDateTime);
    // The header only forward-declares the interfaces, so code that destroys this struct must
    // include their full definitions.
    return services;
}

GuildChatServices BuildOfflineGuildChatServices(OfflineFakeMessenger* offlineFakeMessenger,
                                                IOfflineUserService* userService) {
    GuildChatServices services;
    services.guildGiftService = std::make_unique<OfflineGuildGiftService>(offlineFakeMessenger, userService);
    services.guildPresenceService = std::make_unique<OfflineGuildPresenceService>(4u);
    return services;
}

}  // namespace brenmoor
