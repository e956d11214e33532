/*
 * Implements the exchange interface with a single call on top of the web-service base, adding no
 * state of its own.
 */
#pragma once
// The messenger's connect token ("GetMessengerToken"); its failures reach the caller.
#include <string>
#include <utility>

#include "backend/services/IExchangeService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class OnlineExchangeService final : public OnlineWebService, public IExchangeService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "Exchange";
    // The base expects the clock before the request manager, so the initializer passes the two in
    // swapped order.
    OnlineExchangeService(std::string url, std::string apiKey, WebServiceRequestManager* requests = nullptr,
                          IGameDateTime* clock = nullptr)
        : OnlineWebService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock, requests) {}

    std::shared_ptr<IRequest> GetMessengerToken(std::function<void(ExchangeResultNode*)> callback) override;
};

}  // namespace brenmoor
