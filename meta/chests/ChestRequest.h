#pragma once
// The handle of a chest request as a menu holds it. The chest manager applies every answer the
// backend gives to a request it has sent, whether or not the menu that asked is still there, so
// that the local user keeps matching the backend: a menu that goes away drops only its own
// callback. A request still waiting in the queue is withdrawn instead, and nothing changes.
#include <memory>

#include "backend/requests/WebServiceRequest.h"

namespace brenmoor {

class ChestRequest final : public IRequest {
public:
    // The asking menu's share of the answer.
    struct Caller {
        bool dropped = false;
    };

    ChestRequest(std::shared_ptr<IRequest> request, std::shared_ptr<Caller> caller)
        : request_(std::move(request)), caller_(std::move(caller)) {}

    // None for none: an answer given at once leaves nothing to hold.
    static std::shared_ptr<IRequest> Wrap(std::shared_ptr<IRequest> request, std::shared_ptr<Caller> caller) {
        if (request == nullptr) return nullptr;
        return std::make_shared<ChestRequest>(std::move(request), std::move(caller));
    }

    // A queued web request has not gone out until it is stamped with its send time. Any other
    // kind (the offline backend's, which applies the change as it is asked) counts as sent.
    static bool IsSent(const IRequest& request) {
        const auto* web = dynamic_cast<const WebServiceRequest*>(&request);
        return web == nullptr || web->isCompleted() || web->sendTime != DateTime{};
    }

    // Withdraws a request not yet sent (true when it was); once sent, only the menu's callback
    // is dropped and the manager still applies the answer (false).
    bool Cancel() override {
        caller_->dropped = true;
        if (!IsSent(*request_)) return request_->Cancel();
        return false;
    }
    void RemoveCallback() override { caller_->dropped = true; }

    IRequest& request() const { return *request_; }

private:
    std::shared_ptr<IRequest> request_;
    std::shared_ptr<Caller> caller_;
};

}  // namespace brenmoor
