#pragma once
// The guild chat's backend services: the guild gift and guild presence services, online over
// the request manager or answering on the device for a run without a backend.
#include <memory>
#include <string>

namespace brenmoor {

class IGameDateTime;
class IGuildGiftService;
class IGuildPresenceService;
class OfflineFakeMessenger;
class IOfflineUserService;
class WebServiceRequestManager;

struct GuildChatServices {
    std::unique_ptr<IGuildGiftService> guildGiftService;
    std::unique_ptr<IGuildPresenceService> guildPresenceService;
};

// Gifts go to the validation service's address, presences to the guild service's; the caller
// registers both with the request manager.
GuildChatServices BuildOnlineGuildChatServices(const std::string& rootUrl, const std::string& apiKey,
                                               WebServiceRequestManager* requests, IGameDateTime* gameDateTime);
// Claims read the device's messenger server and reward the offline save.
GuildChatServices BuildOfflineGuildChatServices(OfflineFakeMessenger* offlineFakeMessenger,
                                                IOfflineUserService* userService);

}  // namespace brenmoor
