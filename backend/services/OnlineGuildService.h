#pragma once
// The placeholder of the online guild service; its calls come with the backend client.
#include <string>
#include <utility>

#include "backend/services/IGuildService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class IGameDateTime;
class WebServiceRequestManager;

class OnlineGuildService final : public OnlineClockedWebService, public IGuildService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "Guild";
    OnlineGuildService(std::string url, std::string apiKey, IGameDateTime* clock, WebServiceRequestManager* requests)
        : OnlineClockedWebService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock, requests) {}
};

}  // namespace brenmoor
