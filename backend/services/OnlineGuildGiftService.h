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
    static constexpr const char* WEB_SERVICE_NAME = "GuildGift";
    OnlineGuildGiftService(std::string url, std::string apiKey, WebServiceRequestManager* requests,
                           IGameDateTime* clock)
        : OnlineClockedWebService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock, requests) {}
};

}  // namespace brenmoor
