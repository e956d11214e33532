/*
 * Adapts the exchange service's answer to the messenger's token interface: the node becomes a
 * TokenResult for the callback, and the service's request is wrapped so that the messenger can
 * cancel it.
 */
#include "root/ExchangeTokenSource.h"

#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IExchangeService.h"

namespace brenmoor {
namespace {
class ExchangeTokenRequest final : public IMessengerTokenRequest {
public:
    explicit ExchangeTokenRequest(std::shared_ptr<IRequest> request) : request_(std::move(request)) {}
    // With no underlying request there is nothing to stop, so the cancel counts as done.
    bool Cancel() override { return request_ == nullptr || request_->Cancel(); }

private:
    std::shared_ptr<IRequest> request_;
};
}  // namespace

std::shared_ptr<IMessengerTokenRequest> ExchangeTokenSource::GetMessengerToken(
    std::function<void(const TokenResult&)> callback) {
    // Without a service the callback runs before this method returns, and the null return means
    // there is nothing to cancel.
    if (exchangeService_ == nullptr) {
        if (callback) callback(TokenResult{{}, {}, "NotSupported"});
        return nullptr;
    }
    std::shared_ptr<IRequest> request =
        exchangeService_->GetMessengerToken([callback = std::move(callback)](ExchangeResultNode* node) {
            if (!callback) return;
            if (node != nullptr) {
                callback(ToTokenResult(*node));
            } else {
                callback(TokenResult{{}, {}, "Invalid response"});
            }
        });
    return std::make_shared<ExchangeTokenRequest>(std::move(request));
}

}  // namespace brenmoor
