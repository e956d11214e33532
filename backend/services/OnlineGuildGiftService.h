#pragma once
// Guild gifts through the backend, under the service name "GuildGift". Both calls are stored
// across restarts; a failed claim shows the request layer's error screen and never reaches the
// callback.
#include <string>
#include <utility>

#include "backend/services/IGuildGiftService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class IGameDateTime;
class WebServiceRequestManager;

// Sends the session token.
class OnlineGuildGiftService final : public OnlineClockedWebService, public IGuildGiftService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "GuildGift";
    OnlineGuildGiftService(std::string url, std::string apiKey, WebServiceRequestManager* requests,
                           IGameDateTime* clock)
        : OnlineClockedWebService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock, requests) {}

    void CreateGuildIapGift(const std::string& transactionId, const std::string& message) override;
    std::shared_ptr<IRequest> ClaimGuildGift(const std::string& messageId,
                                             std::function<void(ServerResultNode*)> callback) override;
};

}  // namespace brenmoor
