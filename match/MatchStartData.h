#pragma once
// What the server fixed when the match started.
#include <cstdint>
#include <optional>
#include <string>

namespace brenmoor {

struct MatchStartData {
    std::string matchId;
    float timeInLobby = 0.0f;
    // Seconds of server time; empty until the countdown message.
    std::optional<float> serverStartTime;
    // Milliseconds.
    std::uint8_t moveDelay = 0;
    std::string serverName;
    bool userInLobby = false;

    bool hasCountdownStarted() const { return serverStartTime.has_value(); }
};

}  // namespace brenmoor
