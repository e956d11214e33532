#pragma once
// The guild members' presences through the backend, under the service name "GuildPresence".
#include <string>
#include <utility>

#include "backend/services/IGuildPresenceService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class IGameDateTime;
class WebServiceRequestManager;

// Sends the session token.
class OnlineGuildPresenceService final : public OnlineClockedWebService, public IGuildPresenceService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "GuildPresence";
    OnlineGuildPresenceService(std::string url, std::string apiKey, WebServiceRequestManager* requests,
                               IGameDateTime* clock)
        : OnlineClockedWebService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock, requests) {}

    // Not stored; errors and connection failures reach the callback.
    std::shared_ptr<IRequest> GetGuildPresences(std::function<void(PresencesResultNode*)> callback) override;
};

}  // namespace brenmoor
