#pragma once
// The match's three analytics events from its statistics tracker: matchStart once the local
// snake is in play (in Endless once every player on the leaderboard has an analytics id),
// matchDeath at each local death of a player of level 3 or less, and matchEnd at each end.
// No death or end event goes out for a match whose matchStart never did.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/items/Costs.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class Component;
}
class AnalyticsEvent;
class DeltaDnaAnalyticsEvent;
class GameMatchStats;
class GamePerformanceAnalytics;
class LocalUser;
class PlayerModel;

class MatchAnalytics {
public:
    static constexpr float SEND_MATCH_START_RETRY_DELAY = 1.0f;

    // `host` runs the waiting routine; `loadTime` gives the level's load time in seconds
    // (none: 0).
    MatchAnalytics(GameMatchStats* statsTracker, const LocalUser* localUser,
                   std::optional<std::vector<ResourceCostDescription>> initialPowerupCost, engine::Component* host,
                   std::function<float()> loadTime);
    // The telemetry whose summary the death and end events carry; made after this object, so
    // that the end event leaves before the telemetry's reports.
    void performance(GamePerformanceAnalytics* performance) { performance_ = performance; }
    ~MatchAnalytics();
    MatchAnalytics(const MatchAnalytics&) = delete;
    MatchAnalytics& operator=(const MatchAnalytics&) = delete;

    void Destroy();
    bool hasSentMatchStart() const { return hasSentMatchStart_; }

private:
    engine::Routine SendMatchStart();
    void OnPlayerDeath();
    void SendMatchAnalyticsEvent(const char* eventName, bool quitGame);
    DeltaDnaAnalyticsEvent CreateAnalyticsEvent(const char* eventName, std::optional<std::string> rewardName) const;
    void AddSpawnChoices(AnalyticsEvent& event) const;
    void StopRoutines();

    GameMatchStats* statsTracker_;
    const LocalUser* localUser_;
    std::optional<std::vector<ResourceCostDescription>> initialPowerupCost_;
    engine::Component* host_;
    GamePerformanceAnalytics* performance_ = nullptr;
    std::function<float()> loadTime_;
    bool hasSentMatchStart_ = false;
    engine::RoutineHandle matchStartRoutine_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace brenmoor
