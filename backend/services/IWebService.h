#pragma once
// The backend service interfaces the start-up builds. Each service is registered with the
// request manager under its name.
#include <functional>
#include <string>

#include "backend/nodes/UserResultNode.h"

namespace brenmoor {

class IWebService {
public:
    virtual ~IWebService() = default;
    virtual const std::string& registeredName() const = 0;
    virtual const std::string& baseUrl() const = 0;
};

class IUserService : public virtual IWebService {
public:
    using UserCallback = std::function<void(const UserResultNode&)>;
    virtual void GetOrCreateUser(const std::string& analyticsId, UserCallback callback) = 0;
};

class IAccountService : public virtual IWebService {};
class IValidationService : public virtual IWebService {};
class IChestService : public virtual IWebService {};
class IGuildService : public virtual IWebService {};
class IGuildValidationService : public virtual IWebService {};
class IMatchmakerService : public virtual IWebService {};
class IExchangeService : public virtual IWebService {};
class IChallengeService : public virtual IWebService {};
class IPresenceService : public virtual IWebService {};
class IGuildGiftService : public virtual IWebService {};
class IGuildPresenceService : public virtual IWebService {};

}  // namespace brenmoor
