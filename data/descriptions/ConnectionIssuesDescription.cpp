#include "data/descriptions/ConnectionIssuesDescription.h"

#include <algorithm>

namespace brenmoor {

bool ConnectionIssuesDescription::IsAllowedGameMode(GameMode gameMode) const {
    return std::find(allowedGameModes.begin(), allowedGameModes.end(), gameMode) != allowedGameModes.end();
}

bool ConnectionIssuesDescription::IsConnectionWarningVisible(float timeSinceLastMessage, float rttMedian,
                                                             float packetLostPercentage) const {
    const bool degraded = timeSinceLastMessage >= lastMessageReceivedTimeWarning || rttMedian >= minRttToDisplay ||
                          packetLostPercentage >= minPacketLostPercentageToDisplay;
    return degraded && timeSinceLastMessage < lastMessageReceivedTimeError;
}

bool ConnectionIssuesDescription::CanRecordNetworkIssue(int32_t recordedInMatch,
                                                        std::optional<float> timeSinceLastIssue) const {
    if (recordedInMatch >= maxAnalyticsEventsPerMatch) return false;
    return !timeSinceLastIssue.has_value() || *timeSinceLastIssue > networkIssueCooldown;
}

bool ConnectionIssuesDescription::IsNetworkIssue(float rttMedian, float sleepMedian, float lostPercentage,
                                                 float timeSinceLastPacket) const {
    return rttMedian > networkIssueRttMedianLastPacketsThreshold ||
           sleepMedian > networkIssueSleepMedianLastPacketsThreshold ||
           lostPercentage > networkIssueLostPercentageLastPacketsThreshold ||
           timeSinceLastPacket > networkIssueLastPacketReceivedThreshold;
}

const IndicatorThresholds* RTTIndicatorDescription::GetThreshold(int32_t rtt) const {
    if (thresholds.empty()) return nullptr;
    const IndicatorThresholds* chosen = &thresholds.front();
    for (size_t i = 1; i < thresholds.size(); ++i)
        if (thresholds[i].min <= rtt && thresholds[i].min > chosen->min) chosen = &thresholds[i];
    return chosen;
}

Color32 RTTIndicatorDescription::GetColor(int32_t rtt) const {
    const IndicatorThresholds* threshold = GetThreshold(rtt);
    return threshold != nullptr ? threshold->color : Color32{255, 255, 255, 255};
}

}  // namespace brenmoor
