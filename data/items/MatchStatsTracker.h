#pragma once
// The local player's record of one match: kills and deaths by cause, pellets by kind, boosts,
// kill coins, power-ups, fire-ball hits, head-ons, length and rank. It travels with the
// match-end message; the match's tracker fills it and answers the live queries (rank, score,
// final length) from the running match.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/events/GameMode.h"
#include "data/items/GameRewards.h"
#include "engine/Event.h"

namespace brenmoor {

class SnakeSkinItemDescription;

class MatchStatsTracker {
public:
    struct PelletStats {
        uint32_t pelletCollectedCount = 0;
        uint32_t speedUpPelletCollectedCount = 0;
        uint32_t killDeathPelletCollectedCount = 0;
        uint32_t freeDeathPelletCollectedCount = 0;
        uint32_t GetTotalCount() const {
            return pelletCollectedCount + speedUpPelletCollectedCount + killDeathPelletCollectedCount +
                   freeDeathPelletCollectedCount;
        }
    };

    GameMode gameMode = GameMode::EndlessMode;
    // Game time (scaled) when the tracker started; 0 before.
    float matchStartTime = 0.0f;
    uint32_t endlessModeMatchScore = 0;
    int32_t killsPlayers = 0;
    int32_t killsAI = 0;
    int32_t deaths = 0;
    int32_t deathsPlayers = 0;
    int32_t deathsAI = 0;
    int32_t deathsSuicides = 0;
    int32_t deathsArea = 0;
    // Best (lowest) Endless rank seen; 0 while none is known.
    int32_t maxRank = 0;
    int32_t deathMatchEndRank = 0;
    float speedBoostPelletsUsed = 0.0f;
    int32_t speedBoostTimesActivated = 0;
    int32_t speedBoostKills = 0;
    int32_t speedBoostDeaths = 0;
    int32_t sumOfKills = 0;
    uint32_t killPelletCount = 0;
    PelletStats pelletStats;
    int32_t killCoinsCollected = 0;
    int32_t killCoinsCollectedKills = 0;
    int32_t killCoinsCollectedFree = 0;
    int32_t magnetBombPickUps = 0;
    int32_t magnetBombUsed = 0;
    PelletStats magnetBombPelletStats;
    int32_t magnetBombKillCoinsCollected = 0;
    int32_t magnetBombKillCoinsCollectedKills = 0;
    int32_t magnetBombKillCoinsCollectedFree = 0;
    int32_t magnetPickUps = 0;
    int32_t magnetUsed = 0;
    PelletStats magnetPelletStats;
    int32_t magnetKillCoinsCollected = 0;
    int32_t magnetKillCoinsCollectedKills = 0;
    int32_t magnetKillCoinsCollectedFree = 0;
    int32_t ghostPickUps = 0;
    int32_t ghostUsed = 0;
    int32_t fireballPickUps = 0;
    int32_t fireballUsed = 0;
    int32_t fireballFires = 0;
    int32_t fireballHits = 0;
    int32_t fireballKills = 0;
    int32_t fireballHitBy = 0;
    int32_t fireballKilledBy = 0;
    int32_t fireballHeadshotHits = 0;
    int32_t fireballHeadshotHitBy = 0;
    int32_t headOnWin = 0;
    int32_t headOnLose = 0;
    uint32_t finalPelletCount = 0;
    std::string killedBy;
    uint32_t maxPelletCount = 0;
    int32_t magnetBombSpawnChoice = 0;
    int32_t magnetSpawnChoice = 0;
    int32_t ghostSpawnChoice = 0;
    int32_t fireballSpawnChoice = 0;
    int32_t powerUpsVoided = 0;
    std::vector<std::shared_ptr<const GameRewards>> gameRewards;
    // Analytics ids of the players crossed while ghosted.
    std::set<std::string> ghostSnakesCrossed;
    const SnakeSkinItemDescription* playerSkin = nullptr;
    // The rank a record without a running match answers.
    std::optional<int32_t> finalRank;

    engine::Event<> MatchStartEvent;
    engine::Event<> PlayerDeathEvent;
    engine::Event<bool> MatchEndEvent;

    MatchStatsTracker() = default;
    MatchStatsTracker(const MatchStatsTracker&) = delete;
    MatchStatsTracker& operator=(const MatchStatsTracker&) = delete;
    virtual ~MatchStatsTracker() = default;

    // Raises MatchEndEvent; may run more than once.
    void EndMatch(bool hasPlayerQuitEarly) { MatchEndEvent(hasPlayerQuitEarly); }

    virtual std::optional<int32_t> GetRank() const { return finalRank; }
    virtual std::optional<uint32_t> GetMatchScore() const { return std::nullopt; }
    virtual uint32_t GetFinalPelletCount() const { return finalPelletCount; }
    virtual std::string matchId() const { return std::string(); }
    // Game seconds since the tracker started.
    virtual float matchTimeEllapsed() const { return 0.0f; }

    int32_t powerUpsUsed() const { return ghostUsed + fireballUsed + magnetBombUsed + magnetUsed; }
    // Every reward of every announced rewards object, in order.
    std::vector<std::shared_ptr<const Reward>> rewards() const {
        std::vector<std::shared_ptr<const Reward>> all;
        for (const auto& entry : gameRewards)
            if (entry) all.insert(all.end(), entry->rewards.begin(), entry->rewards.end());
        return all;
    }
    int32_t snakeMasteryExp() const {
        int32_t sum = 0;
        for (const auto& entry : gameRewards)
            if (entry) sum += entry->snakeMasteryExp();
        return sum;
    }
};

}  // namespace brenmoor
