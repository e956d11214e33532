#pragma once
// The placeholder of the online exchange service; its calls come with the backend client.
#include <string>
#include <utility>

#include "backend/services/IExchangeService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class OnlineExchangeService final : public OnlineWebService, public IExchangeService {
public:
    OnlineExchangeService(std::string url, std::string apiKey)
        : OnlineWebService("Exchange", std::move(url), std::move(apiKey)) {}
};

}  // namespace brenmoor
