#pragma once
// The online guild-validation service: creating a guild and the invite switch, both kept
// across restarts until sent.
#include <string>
#include <utility>

#include "backend/services/IGuildValidationService.h"
#include "backend/services/OnlineGuildService.h"

namespace brenmoor {

class OnlineGuildValidationService final : public BaseOnlineGuildService, public IGuildValidationService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "GuildValidation";
    OnlineGuildValidationService(std::string url, std::string apiKey, IGameDateTime* clock,
                                 WebServiceRequestManager* requests)
        : BaseOnlineGuildService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock, requests) {}

    std::shared_ptr<IGuildRequest> CreateGuild(const IGuild& guild,
                                               std::function<void(const IOwnDetailGuildResultNode*)> callback) override;
    void SetDisableGuildInvites(bool value) override;
};

}  // namespace brenmoor
