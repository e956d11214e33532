#pragma once
// The presence of the members of the user's guild. The default is a run without this service:
// the answer is "NotSupported" at once.
#include <functional>
#include <memory>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/services/IWebService.h"

namespace brenmoor {

class IRequest;

class IGuildPresenceService : public virtual IWebService {
public:
    // Errors and connection failures reach the callback too.
    virtual std::shared_ptr<IRequest> GetGuildPresences(std::function<void(PresencesResultNode*)> callback) {
        PresencesResultNode result;
        result.error = "NotSupported";
        if (callback) callback(&result);
        return nullptr;
    }
};

}  // namespace brenmoor
