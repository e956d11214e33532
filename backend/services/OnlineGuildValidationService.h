#pragma once
// The placeholder of the online guild-validation service; its calls come with the backend client.
#include <string>
#include <utility>

#include "backend/services/IGuildValidationService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class IGameDateTime;
class WebServiceRequestManager;

class OnlineGuildValidationService final : public OnlineClockedWebService, public IGuildValidationService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "GuildValidation";
    OnlineGuildValidationService(std::string url, std::string apiKey, IGameDateTime* clock,
                                 WebServiceRequestManager* requests)
        : OnlineClockedWebService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock, requests) {}
};

}  // namespace brenmoor
