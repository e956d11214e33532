#pragma once
// The user service. Until the backend client lands, its answers come from the backend
// stand-in, delivered through the request manager one frame later.
#include <string>

#include "backend/services/IUserService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class OnlineUserService final : public OnlineWebService, public IUserService {
public:
    OnlineUserService(std::string url, std::string apiKey, IGameDateTime* clock, WebServiceRequestManager* requests);

    const std::string& installationId() const { return installationId_; }
    void GetOrCreateUser(const std::string& analyticsId, UserCallback callback) override;

private:
    IGameDateTime* clock_;
    WebServiceRequestManager* requests_;
    std::string installationId_;
};

}  // namespace brenmoor
