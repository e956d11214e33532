#pragma once
// Tokens for the messenger channel.
#include <functional>
#include <memory>

#include "backend/nodes/ServerResultNode.h"
#include "backend/services/IWebService.h"

namespace brenmoor {

class IRequest;

class IExchangeService : public virtual IWebService {
public:
    // The callback gets the answer (an error node when it cannot be asked).
    virtual std::shared_ptr<IRequest> GetMessengerToken(std::function<void(ExchangeResultNode*)> callback) = 0;
};

}  // namespace brenmoor
