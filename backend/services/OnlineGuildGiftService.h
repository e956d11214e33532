#pragma once
// The placeholder of the online guild-gift service; its calls come with the backend client.
#include <string>
#include <utility>

#include "backend/services/IGuildGiftService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class IGameDateTime;
class WebServiceRequestManager;

// Sends the session token.
class OnlineGuildGiftService final : public OnlineClockedWebService, public IGuildGiftService {
public:
    OnlineGuildGiftService(std::string url, std::string apiKey, WebServiceRequestManager* requests,
                           IGameDateTime* clock)
        : OnlineClockedWebService("GuildGift", std::move(url), std::move(apiKey), clock, requests) {}
};

}  // namespace brenmoor
