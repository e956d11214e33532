#pragma once
// The match's statistics tracker: counts what the local player does and suffers from the snake
// manager, the power-up manager, the DeathMatch rules and the local snake's model, republishes
// those happenings on the in-game event bus, and frames the match with its start, death and end
// events. The level's controller makes it once loading has ended (never in the tutorial),
// starts it on the next frame, updates it each frame and destroys it with the level.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "data/items/MatchStatsTracker.h"
#include "engine/Event.h"

namespace brenmoor {

class DaruzIdezazManager;
class DeathMatchLeaderboardPanel;
class DeathMatchManager;
class EndlessLeaderboardPanel;
class FireBallModel;
class FireBallView;
class GameController;
class KillCoinModel;
struct MatchStartData;
class PelletModel;
class PlayerManager;
class PowerUpDescription;
class PowerUpManager;
class PowerUpModel;
class SnakeManager;
class SnakeModel;
class SnakeView;

class GameMatchStats final : public MatchStatsTracker {
public:
    GameMatchStats() = default;
    ~GameMatchStats() override;

    // Keeps the controller and listens for its rewards.
    void Initialize(GameController* gameController);
    // The first frame after creation: subscriptions, then MatchStartEvent.
    void Start();
    bool started() const { return started_; }
    // Once a frame while the local snake exists: ghost crossings, length and Endless rank.
    void Update();
    // Per-frame work stops (the controller's teardown).
    void Disable() { enabled_ = false; }
    // Every subscription goes; the record keeps what it counted.
    void Destroy();

    GameController* gameController() const { return gameController_; }
    const MatchStartData* matchStartData() const;
    std::string matchId() const override;
    float matchTimeEllapsed() const override;
    std::optional<int32_t> GetRank() const override;
    std::optional<uint32_t> GetMatchScore() const override;
    uint32_t GetFinalPelletCount() const override;

    PlayerManager* playerManager() const;
    SnakeManager* snakeManager() const;
    PowerUpManager* powerUpManager() const;
    DeathMatchManager* deathMatchManager() const;
    DaruzIdezazManager* daruzIdezazManager() const;
    EndlessLeaderboardPanel* endlessLeaderboardPanel() const;
    DeathMatchLeaderboardPanel* deathMatchLeaderboardPanel() const;

private:
    SnakeView* LocalSnake() const;
    // The local snake's model while it lives (the tracker follows it), else none.
    const SnakeModel* LiveLocalModel() const;
    int LocalSnakeId() const;
    void OnSnakeCreated(SnakeView* view);
    void OnKillCoinCollected(int collectorId, KillCoinModel& coin);
    void OnScoreChange(int snakeId, float score);
    void OnPowerUpPickedUp(PowerUpModel* before, PowerUpModel* after, SnakeView* view);
    void OnPlayerSnakeDead(SnakeModel* model, std::uint32_t pelletCount, std::uint8_t killerId, SnakeDeathType type);
    void OnSnakeKilled(int deadId, int killerId, std::uint32_t pelletCount, SnakeDeathType type);
    void OnPelletEaten(PelletModel& pellet);
    void OnFireBallCreated(FireBallView* view);
    void OnFireBallImpact(FireBallModel& fireBall, FireBallImpactType type, std::int32_t impactedPlayerId);
    void OnPowerUpUsed(PowerUpModel& powerUp);
    void UnsubscribeLocalModel();
    void CountPellet(PelletStats& stats, const PelletModel& pellet) const;

    GameController* gameController_ = nullptr;
    bool started_ = false;
    bool enabled_ = true;
    engine::Subscription rewardsReady_;
    std::vector<engine::Subscription> managerSubscriptions_;
    std::vector<engine::Subscription> localModelSubscriptions_;
    SnakeModel* localModel_ = nullptr;
    struct FireBallSubscription {
        FireBallModel* model;
        engine::Subscription subscription;
    };
    std::vector<FireBallSubscription> fireBalls_;
};

}  // namespace brenmoor
