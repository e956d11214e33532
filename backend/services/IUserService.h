#pragma once
// The user record: getting or creating the user of an analytics id.
#include <functional>
#include <string>

#include "backend/nodes/UserResultNode.h"
#include "backend/services/IWebService.h"

namespace brenmoor {

class IUserService : public virtual IWebService {
public:
    using UserCallback = std::function<void(const UserResultNode&)>;
    virtual void GetOrCreateUser(const std::string& analyticsId, UserCallback callback) = 0;
};

}  // namespace brenmoor
