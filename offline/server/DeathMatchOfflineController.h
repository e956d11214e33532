#pragma once
// The offline authority's DeathMatch rules: a ring of kill coins around every dead snake, the
// coins given back when a snake takes them, and the end of the match when its time is up.
// Each rule raises a finished record for the server to stamp and queue.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "net/protocol/GameReliableMessages.h"

namespace brenmoor {

class CollisionManager;
class DeathMatchModeDescription;
class GameController;
class Grid2DLines;
class IdPoolUInt16;
class KillCoinModel;
class LevelModel;
class ObstacleLine;
class SnakeManager;
class SnakeView;

class DeathMatchOfflineController final : public engine::Component {
public:
    engine::Event<const EndDeathmatchGameReliableMessage&> EndGameEvent;
    engine::Event<const AddKillCoinReliableMessage&> KillCoinCreatedEvent;
    engine::Event<const RemoveKillCoinReliableMessage&> KillCoinDestroyedEvent;

    // Installs the mode description's maker of these rules.
    static void InstallMaker();

    void Initialize(const DeathMatchModeDescription* description, GameController* gameController, IdPoolUInt16* idPool,
                    double matchmakingEndTime);
    // The same with the parts named one by one (tests).
    void Initialize(const DeathMatchModeDescription* description, SnakeManager* snakeManager, const LevelModel* level,
                    const Grid2DLines* obstaclesGrid, IdPoolUInt16* idPool, double matchmakingEndTime);

    float startTime() const { return startTime_; }
    const DeathMatchModeDescription* description() const { return description_; }

    // The ring of coins of one death.
    void OnSnakeKilled(int deadId, int killerId, std::uint32_t pelletCount, SnakeDeathType reason);
    void OnKillCoinTaken(SnakeView* snake, KillCoinModel* coin);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    const DeathMatchModeDescription* description_ = nullptr;
    engine::WeakRef<SnakeManager> snakeManager_;
    const LevelModel* level_ = nullptr;
    const Grid2DLines* obstaclesGrid_ = nullptr;
    IdPoolUInt16* idPool_ = nullptr;
    float startTime_ = 0.0f;
    bool initialized_ = false;
    std::vector<ObstacleLine*> obstaclesRetrieved_;
    engine::Subscription snakeKilled_;
    engine::Subscription killCoinTaken_;
};

}  // namespace brenmoor
