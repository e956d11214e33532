#include "services/playgames/GameStats.h"

#include <algorithm>

#include "data/items/MatchStatsTracker.h"

namespace brenmoor {

PlayGamesEventsPlatform& PlayGamesEventsPlatform::Shared() {
    static PlayGamesEventsPlatform platform;
    return platform;
}

PlayGamesEvent GameStatsEventFactory::CreatePlayerLevelProgressEvent(int32_t level) {
    return {"progressUpdate", "currentProgress", level, false};
}

PlayGamesEvent GameStatsEventFactory::CreateTrophiesWonEvent(int32_t trophyAmountWon) {
    return {"trophiesWon", "trophyAmountWon", trophyAmountWon, false};
}

PlayGamesEvent GameStatsEventFactory::CreateSnakeKilledEvent() { return {"snakesDefeated", "snakeAmountDefeated", 1, false}; }

PlayGamesEvent GameStatsEventFactory::CreateChestOpenedEvent() { return {"chestOpened", "isOpened", 1, true}; }

std::vector<PlayGamesEvent> GameStatsEventFactory::CreateMatchStatsEvents(const MatchStatsTracker& matchStatsTracker,
                                                                          SentMatchStats& sentMatchStats) {
    std::vector<PlayGamesEvent> events;
    const int64_t pelletsNow = matchStatsTracker.pelletStats.pelletCollectedCount;
    const int64_t pellets = pelletsNow - sentMatchStats.pelletCollectedCount;
    if (pellets >= 1) {
        events.push_back({"applesEaten", "appleAmountEaten", pellets, false});
        sentMatchStats.pelletCollectedCount = static_cast<int32_t>(pelletsNow);
    }
    const int64_t powerupsNow = matchStatsTracker.powerUpsUsed();
    const int64_t powerups = powerupsNow - sentMatchStats.powerupsUsed;
    if (powerups >= 1) {
        events.push_back({"powerupsUsed", "powerupAmountUsed", powerups, false});
        sentMatchStats.powerupsUsed = static_cast<int32_t>(powerupsNow);
    }
    return events;
}

void GameStatsService::Send(const PlayGamesEvent& event) {
    queuedPlayerEvents_.push_back(event);
    TrySendQueuedEvents();
}

void GameStatsService::Send(const std::vector<PlayGamesEvent>& events) {
    queuedPlayerEvents_.insert(queuedPlayerEvents_.end(), events.begin(), events.end());
    TrySendQueuedEvents();
}

void GameStatsService::TrySendQueuedEvents() {
    // Signed out: the events are dropped, never retried.
    if (!isAuthenticated_ || !isAuthenticated_()) {
        queuedPlayerEvents_.clear();
        return;
    }
    if (platform_ == nullptr) return;
    while (!queuedPlayerEvents_.empty()) {
        const std::size_t take = std::min(queuedPlayerEvents_.size(), BATCH_SIZE);
        std::vector<PlayGamesEvent> batch(queuedPlayerEvents_.begin(), queuedPlayerEvents_.begin() + take);
        platform_->Record(batch);
        platform_->RequestUpload();
        queuedPlayerEvents_.erase(queuedPlayerEvents_.begin(), queuedPlayerEvents_.begin() + take);
    }
}

}  // namespace brenmoor
