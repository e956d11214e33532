#pragma once
// The messenger's tokens from the backend's exchange service.
#include "net/realtime/IMessengerTokenSource.h"

namespace brenmoor {

class IExchangeService;

class ExchangeTokenSource final : public IMessengerTokenSource {
public:
    explicit ExchangeTokenSource(IExchangeService* exchangeService) : exchangeService_(exchangeService) {}
    std::shared_ptr<IMessengerTokenRequest> GetMessengerToken(
        std::function<void(const TokenResult&)> callback) override;

private:
    IExchangeService* exchangeService_;
};

}  // namespace brenmoor
