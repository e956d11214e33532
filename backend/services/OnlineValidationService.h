#pragma once
// The placeholder of the online validation service; its calls come with the backend client.
#include <string>
#include <utility>

#include "backend/services/IValidationService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class WebServiceRequestManager;

class OnlineValidationService final : public OnlineWebService, public IValidationService {
public:
    OnlineValidationService(std::string url, std::string apiKey, WebServiceRequestManager* requests)
        : OnlineWebService("Validation", std::move(url), std::move(apiKey)), requests_(requests) {}

private:
    WebServiceRequestManager* requests_;
};

}  // namespace brenmoor
