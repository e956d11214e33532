#pragma once
// Gifts between guild members: sharing a bought gift with the guild and claiming a received one.
// The defaults are a run without this service: nothing is shared and a claim answers
// "NotSupported" at once.
#include <functional>
#include <memory>
#include <string>

#include "backend/nodes/ServerResultNode.h"
#include "backend/services/IWebService.h"

namespace brenmoor {

class IRequest;

class IGuildGiftService : public virtual IWebService {
public:
    // Shares the gift of a completed store purchase; the backend then posts the gift message on
    // the guild's channel. An empty message is left out.
    virtual void CreateGuildIapGift(const std::string& transactionId, const std::string& message) {
        (void)transactionId;
        (void)message;
    }
    // Claims the gift of a gift message for the user.
    virtual std::shared_ptr<IRequest> ClaimGuildGift(const std::string& messageId,
                                                     std::function<void(ServerResultNode*)> callback) {
        (void)messageId;
        ServerResultNode result;
        result.error = "NotSupported";
        if (callback) callback(&result);
        return nullptr;
    }
};

}  // namespace brenmoor
