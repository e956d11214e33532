#pragma once
// The placeholder of the online account service; its calls come with the backend client.
#include <string>
#include <utility>

#include "backend/services/IAccountService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class IGameDateTime;
class WebServiceRequestManager;

class OnlineAccountService final : public OnlineWebService, public IAccountService {
public:
    OnlineAccountService(std::string url, std::string apiKey, std::string installationId,
                         WebServiceRequestManager* requests, IGameDateTime* clock)
        : OnlineWebService("Account", std::move(url), std::move(apiKey)),
          installationId_(std::move(installationId)),
          requests_(requests),
          clock_(clock) {}

private:
    std::string installationId_;
    WebServiceRequestManager* requests_;
    IGameDateTime* clock_;
};

}  // namespace brenmoor
