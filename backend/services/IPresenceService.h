/*
 * Answers a friend presence query with an error before returning, unless a derived service
 * overrides it.
 */
#pragma once
// The presence of other users.
#include <functional>
#include <memory>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/services/IWebService.h"

namespace brenmoor {

class IRequest;

class IPresenceService : public virtual IWebService {
public:
    virtual std::shared_ptr<IRequest> GetFriendPresences(std::function<void(PresencesResultNode*)> callback) {
        // Lives on the stack, so the pointer handed to the callback is valid only during that
        // call.
        PresencesResultNode result;
        result.error = "NotSupported";
        if (callback) callback(&result);
        return nullptr;
    }
};

}  // namespace brenmoor
