#pragma once
// The user record: getting or creating the user of an analytics id, and other users' public
// profiles.
#include <functional>
#include <string>
#include <vector>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/nodes/UserResultNode.h"
#include "backend/services/IWebService.h"

namespace brenmoor {

class IUserService : public virtual IWebService {
public:
    using UserCallback = std::function<void(const UserResultNode&)>;
    // The callback may take the profiles out of the result.
    using SocialsCallback = std::function<void(SocialsResultNode&)>;
    virtual void GetOrCreateUser(const std::string& analyticsId, UserCallback callback) = 0;
    // The public profiles of several users in one call. A service without the call answers
    // at once with an error, so a caller never waits for nothing.
    virtual void GetSocials(const std::vector<std::string>& userIds, SocialsCallback callback) {
        (void)userIds;
        SocialsResultNode result;
        result.error = "NotSupported";
        if (callback) callback(result);
    }
};

}  // namespace brenmoor
