#pragma once
// Player statistics for the Play Games services: named player events with an integer or
// boolean property (level, trophies won, snakes defeated, chests opened, pellets eaten,
// power-ups used). The factory builds them; the service queues them and hands them to the
// platform in batches of 30, dropping them while the player is not signed in to Play Games.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brenmoor {

class MatchStatsTracker;

struct PlayGamesEvent {
    std::string name;
    std::string property;
    int64_t value = 0;
    bool isBoolean = false;
    bool operator==(const PlayGamesEvent&) const = default;
};

// The Play Games events platform, as our platform layer: it keeps each recorded batch and
// counts the upload requests.
class PlayGamesEventsPlatform {
public:
    static PlayGamesEventsPlatform& Shared();
    void Record(const std::vector<PlayGamesEvent>& events) { recordedBatches.push_back(events); }
    void RequestUpload() { ++uploadRequests; }
    std::vector<std::vector<PlayGamesEvent>> recordedBatches;
    int uploadRequests = 0;
    void Reset() { *this = PlayGamesEventsPlatform(); }
};

// How much of a match was already reported. The tracker is held weakly: a later match's
// tracker may take the address of one that is gone.
struct SentMatchStats {
    std::weak_ptr<const MatchStatsTracker> matchStatsTracker;
    int32_t pelletCollectedCount = 0;
    int32_t powerupsUsed = 0;
    bool BelongsTo(const std::shared_ptr<const MatchStatsTracker>& tracker) const {
        return tracker != nullptr && matchStatsTracker.lock() == tracker;
    }
};

struct GameStatsEventFactory {
    static PlayGamesEvent CreatePlayerLevelProgressEvent(int32_t level);
    static PlayGamesEvent CreateTrophiesWonEvent(int32_t trophyAmountWon);
    static PlayGamesEvent CreateSnakeKilledEvent();
    static PlayGamesEvent CreateChestOpenedEvent();
    // "applesEaten" and "powerupsUsed" for what is new since the last report (none when nothing is).
    static std::vector<PlayGamesEvent> CreateMatchStatsEvents(const MatchStatsTracker& matchStatsTracker,
                                                              SentMatchStats& sentMatchStats);
};

class GameStatsService {
public:
    static constexpr std::size_t BATCH_SIZE = 30;

    GameStatsService(std::function<bool()> isAuthenticated, PlayGamesEventsPlatform* platform = &PlayGamesEventsPlatform::Shared())
        : isAuthenticated_(std::move(isAuthenticated)), platform_(platform) {}

    void Send(const PlayGamesEvent& event);
    void Send(const std::vector<PlayGamesEvent>& events);
    void TrySendQueuedEvents();
    std::size_t queuedCount() const { return queuedPlayerEvents_.size(); }

private:
    std::function<bool()> isAuthenticated_;
    PlayGamesEventsPlatform* platform_;
    std::deque<PlayGamesEvent> queuedPlayerEvents_;
};

}  // namespace brenmoor
