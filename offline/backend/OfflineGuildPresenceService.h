#pragma once
// The guild members' presences of a run without a backend: always none, after 1 to 2 s.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/services/IGuildPresenceService.h"
#include "engine/Random.h"

namespace brenmoor {

class OfflineGuildPresenceService final : public IGuildPresenceService {
public:
    static constexpr float MIN_ANSWER_SECONDS = 1.0f;
    static constexpr float MAX_ANSWER_SECONDS = 2.0f;

    // With a seed, the answer delays draw from a generator of their own rather than from the
    // shared random source that seeded runs replay.
    explicit OfflineGuildPresenceService(std::optional<std::uint32_t> seed = std::nullopt) {
        if (seed) random_.emplace(*seed);
    }

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }
    std::shared_ptr<IRequest> GetGuildPresences(std::function<void(PresencesResultNode*)> callback) override;

private:
    std::string name_ = "GuildPresence";
    std::string url_;
    std::optional<engine::SeededRandom> random_;
};

}  // namespace brenmoor
