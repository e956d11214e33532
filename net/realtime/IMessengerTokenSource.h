#pragma once
// Where the messenger gets its connect tokens: the backend's exchange service, adapted by
// the composition root, so this layer does not depend on the backend client.
#include <functional>
#include <memory>

#include "net/realtime/TokenResult.h"

namespace brenmoor {

// A token request in flight.
class IMessengerTokenRequest {
public:
    virtual ~IMessengerTokenRequest() = default;
    // Drops the callback; true when the request is (or already was) cancelled.
    virtual bool Cancel() = 0;
};

class IMessengerTokenSource {
public:
    virtual ~IMessengerTokenSource() = default;
    // Asks for a messenger token; the callback runs on the main thread, possibly at once.
    // May return no request (an answer that came at once).
    virtual std::shared_ptr<IMessengerTokenRequest> GetMessengerToken(
        std::function<void(const TokenResult&)> callback) = 0;
};

}  // namespace brenmoor
