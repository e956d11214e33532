#pragma once
// The friends' presences, under the service name "UserService".
#include <string>
#include <utility>

#include "backend/services/IPresenceService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class OnlinePresenceService final : public OnlineClockedWebService, public IPresenceService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "UserService";
    OnlinePresenceService(std::string url, std::string apiKey, WebServiceRequestManager* requests, IGameDateTime* clock)
        : OnlineClockedWebService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock, requests) {}

    std::shared_ptr<IRequest> GetFriendPresences(std::function<void(PresencesResultNode*)> callback) override;
};

}  // namespace brenmoor
