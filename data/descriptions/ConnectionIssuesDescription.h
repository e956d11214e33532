#pragma once
// The thresholds of the connection warning, the round-trip indicator and the network-issue
// analytics of a match. Times are in seconds, round trips in milliseconds.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/events/GameMode.h"
#include "data/descriptions/Description.h"

namespace brenmoor {

// A colour of four bytes: red, green, blue, alpha.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    bool operator==(const Color32&) const = default;
    BRENMOOR_STRUCT(Color32, r, g, b, a)
};

class ConnectionIssuesDescription : public Description {
public:
    float lastMessageReceivedTimeWarning = 1.0f;
    float lastMessageReceivedTimeError = 10.0f;
    float minRttToDisplay = 300.0f;
    float minPacketLostPercentageToDisplay = 30.0f;
    float uiUpdateTime = 3.0f;
    int32_t maxAnalyticsEventsPerMatch = 50;
    float networkIssueCooldown = 300.0f;
    float networkIssueRttMedianLastPacketsThreshold = 80.0f;
    float networkIssueSleepMedianLastPacketsThreshold = 20.0f;
    float networkIssueLostPercentageLastPacketsThreshold = 60.0f;
    float networkIssueLastPacketReceivedThreshold = 5.0f;
    // The modes in which network issues are screened at all.
    std::vector<GameMode> allowedGameModes;

    bool IsAllowedGameMode(GameMode gameMode) const;

    // The warning rule: silence, round trip or loss at their display thresholds, and the
    // silence still below the error time (the disconnection path takes over from there).
    bool IsConnectionWarningVisible(float timeSinceLastMessage, float rttMedian, float packetLostPercentage) const;
    // The warning's visibility changes no more often than every uiUpdateTime seconds.
    bool CanUpdateConnectionWarning(float timeSinceLastUpdate) const { return timeSinceLastUpdate >= uiUpdateTime; }

    // The analytics rule: fewer than the maximum recorded in this match, and more than the
    // cool-down since the last one (none recorded yet: no cool-down).
    bool CanRecordNetworkIssue(int32_t recordedInMatch, std::optional<float> timeSinceLastIssue) const;
    // One of the four issue thresholds is exceeded.
    bool IsNetworkIssue(float rttMedian, float sleepMedian, float lostPercentage, float timeSinceLastPacket) const;

    BRENMOOR_REFLECT(ConnectionIssuesDescription, Description, lastMessageReceivedTimeWarning,
                     lastMessageReceivedTimeError, minRttToDisplay, minPacketLostPercentageToDisplay, uiUpdateTime,
                     maxAnalyticsEventsPerMatch, networkIssueCooldown, networkIssueRttMedianLastPacketsThreshold,
                     networkIssueSleepMedianLastPacketsThreshold, networkIssueLostPercentageLastPacketsThreshold,
                     networkIssueLastPacketReceivedThreshold, allowedGameModes)
};
BRENMOOR_REGISTER(ConnectionIssuesDescription)

struct IndicatorThresholds {
    // A round-trip time from which the colour applies.
    int32_t min = 0;
    Color32 color;
    BRENMOOR_STRUCT(IndicatorThresholds, min, color)
};

class RTTIndicatorDescription : public Description {
public:
    std::vector<IndicatorThresholds> thresholds;

    // The entry with the greatest `min` not above the round trip, or the first entry when none
    // qualifies; none without entries.
    const IndicatorThresholds* GetThreshold(int32_t rtt) const;
    // That entry's colour; opaque white without entries.
    Color32 GetColor(int32_t rtt) const;

    BRENMOOR_REFLECT(RTTIndicatorDescription, Description, thresholds)
};
BRENMOOR_REGISTER(RTTIndicatorDescription)

}  // namespace brenmoor
