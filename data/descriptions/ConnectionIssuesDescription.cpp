/*
 * Applies the configured network thresholds to measurements that the caller passes in. The
 * functions keep no state, so elapsed times, medians and the number of issues already recorded
 * have to be tracked outside.
 */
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
    // With the defaults, 1.0 s of silence shows the warning and 10.0 s hides it, even if the round
    // trip alone would qualify.
    return degraded && timeSinceLastMessage < lastMessageReceivedTimeError;
}

bool ConnectionIssuesDescription::CanRecordNetworkIssue(int32_t recordedInMatch,
                                                        std::optional<float> timeSinceLastIssue) const {
    if (recordedInMatch >= maxAnalyticsEventsPerMatch) return false;
    // The comparison is strict: with the default cool-down, exactly 300 s since the last issue is
    // still refused.
    return !timeSinceLastIssue.has_value() || *timeSinceLastIssue > networkIssueCooldown;
}

bool ConnectionIssuesDescription::IsNetworkIssue(float rttMedian, float sleepMedian, float lostPercentage,
                                                 float timeSinceLastPacket) const {
    // Strict here, unlike the display rule: with the defaults, a median round trip of exactly 80
    // is no issue.
    return rttMedian > networkIssueRttMedianLastPacketsThreshold ||
           sleepMedian > networkIssueSleepMedianLastPacketsThreshold ||
           lostPercentage > networkIssueLostPercentageLastPacketsThreshold ||
           timeSinceLastPacket > networkIssueLastPacketReceivedThreshold;
}

const IndicatorThresholds* RTTIndicatorDescription::GetThreshold(int32_t rtt) const {
    if (thresholds.empty()) return nullptr;
    // The greatest `min` not above the round trip, the last in order among equals; the first
    // entry when none qualifies, whatever the order of the table.
    const IndicatorThresholds* chosen = nullptr;
    // With `min` values 0, 100 and 100, a round trip of 150 ends on the third entry, because >=
    // lets a later equal replace the earlier one.
    for (const IndicatorThresholds& threshold : thresholds)
        if (threshold.min <= rtt && (chosen == nullptr || threshold.min >= chosen->min)) chosen = &threshold;
    // With `min` values 50 and 100 in that order, a round trip of 20 gets the entry for 50.
    return chosen != nullptr ? chosen : &thresholds.front();
}

Color32 RTTIndicatorDescription::GetColor(int32_t rtt) const {
    const IndicatorThresholds* threshold = GetThreshold(rtt);
    return threshold != nullptr ? threshold->color : Color32{255, 255, 255, 255};
}

}  // namespace brenmoor
