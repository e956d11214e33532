#pragma once
// The placeholder of the online matchmaker service; its calls come with the backend client.
#include <string>
#include <utility>

#include "backend/services/IMatchmakerService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class IGameDateTime;
class WebServiceRequestManager;

class OnlineMatchmakerService final : public OnlineClockedWebService, public IMatchmakerService {
public:
    OnlineMatchmakerService(std::string url, std::string apiKey, IGameDateTime* clock,
                            WebServiceRequestManager* requests)
        : OnlineClockedWebService("Matchmaker", std::move(url), std::move(apiKey), clock, requests) {}
};

}  // namespace brenmoor
