/*
 * Queues one request without parameters for the messenger token and returns it, with the answer
 * going to the moved-in callback.
 */
#include "backend/services/OnlineExchangeService.h"

#include "backend/requests/WebServiceRequests.h"

namespace brenmoor {

std::shared_ptr<IRequest> OnlineExchangeService::GetMessengerToken(std::function<void(ExchangeResultNode*)> callback) {
    auto request = ExchangeRequest::Create(name_, "GetMessengerToken", Now(), std::move(callback));
    Queue(request);
    return request;
}

}  // namespace brenmoor
