#pragma once
// The placeholder of the online presence service; its calls come with the backend client.
#include <string>
#include <utility>

#include "backend/services/IPresenceService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class IGameDateTime;
class WebServiceRequestManager;

class OnlinePresenceService final : public OnlineClockedWebService, public IPresenceService {
public:
    OnlinePresenceService(std::string url, std::string apiKey, WebServiceRequestManager* requests, IGameDateTime* clock)
        : OnlineClockedWebService("UserService", std::move(url), std::move(apiKey), clock, requests) {}
};

}  // namespace brenmoor
