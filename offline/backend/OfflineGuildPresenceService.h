#pragma once
// The guild members' presences of a run without a backend: always none, after 1 to 2 s.
#include <functional>
#include <memory>
#include <string>

#include "backend/services/IGuildPresenceService.h"

namespace brenmoor {

class OfflineGuildPresenceService final : public IGuildPresenceService {
public:
    static constexpr float MIN_ANSWER_SECONDS = 1.0f;
    static constexpr float MAX_ANSWER_SECONDS = 2.0f;

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }
    std::shared_ptr<IRequest> GetGuildPresences(std::function<void(PresencesResultNode*)> callback) override;

private:
    std::string name_ = "GuildPresence";
    std::string url_;
};

}  // namespace brenmoor
