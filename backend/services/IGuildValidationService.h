#pragma once
// Guild changes that touch stored player state: creating a guild (which costs) and the
// guild-invite switch.
#include <functional>
#include <memory>

#include "backend/services/IGuildService.h"

namespace brenmoor {

class IGuildValidationService : public virtual IWebService {
public:
    virtual std::shared_ptr<IGuildRequest> CreateGuild(const IGuild& guild,
                                                       std::function<void(const IOwnDetailGuildResultNode*)> callback) = 0;
    virtual void SetDisableGuildInvites(bool value) = 0;
};

}  // namespace brenmoor
