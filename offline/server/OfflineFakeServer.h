#pragma once
// The game server of an offline match, played on the device. It answers the lobby (join and
// countdown), and once the level's controller is ready builds the offline simulation on its
// own scene object: collisions, the snake spawner, pellets, critters and fire balls, the bots,
// the task progress and the mode's rules. Their events become reliable records, stamped with
// the raw sequence of the state message that will carry them; once per frame one state
// message hands every waiting record to the client.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "match/IFakeServer.h"
#include "net/protocol/GameMessagePools.h"
#include "net/protocol/GameReliableMessages.h"
#include "offline/server/FakeServerMessageQueue.h"

namespace brenmoor {

class BrenmoorLocalUser;
class CollisionManager;
class DaruzIdezazOfflineController;
class DeathMatchOfflineController;
class FakeServerTaskManager;
class GameController;
class GameModeDescription;
class IdPoolUInt16;
class IdPoolUInt8;
class LevelDescription;
class OfflineGameClient;
class PelletGenerator;
class PelletModel;
class PowerUpSpawner;
class SnakeBotManager;
class PowerUpBotManager;
class SnakeSpawner;
class TaskSlot;

class OfflineFakeServer final : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "OfflineFakeServer";
    // Raw sequences count state messages modulo this (0 to 65534).
    static constexpr std::int32_t RAW_SEQUENCE_MODULO = 65535;

    // Handed to the spawner when the players are created; nothing sets it.
    static bool startInSpectatorMode;
    // When set, replaces the level of every offline match created afterwards.
    static const LevelDescription* overrideNextLevelDescription;

    OfflineFakeServer();
    ~OfflineFakeServer() override;

    // A new object named "OfflineFakeServer" that survives scene loads, with the server on it.
    static OfflineFakeServer* Create(OfflineGameClient* client, BrenmoorLocalUser* localUser,
                                     const GameModeDescription* gameModeDescription,
                                     const LevelDescription* levelDescription, bool simulateMatchmaking);
    // The maker the composition root installs for the match: the offline server for every mode
    // the tutorial server does not take.
    static FakeServerMaker Maker();

    // The server of the running offline match, or none.
    static OfflineFakeServer* current();

    void Initialize(OfflineGameClient* client, BrenmoorLocalUser* localUser,
                    const GameModeDescription* gameModeDescription, const LevelDescription* levelDescription,
                    bool simulateMatchmaking);

    // ---- the server's face for the match
    const std::string& matchId() const { return matchId_; }
    std::vector<TaskProgressRecord> tasksProgress() const;
    void ClearTasksProgress();
    void SetGameController(GameController* gameController);
    void Destroy();

    // ---- queueing (every handler stamps, then queues)
    template <typename T>
    void AddReliableMessage(const T& message) {
        reliableMessages_.Add(message);
    }
    template <typename T>
    void StampAndQueue(T message) {
        message.rawSequence = rawSequence();
        AddReliableMessage(message);
    }
    std::uint16_t rawSequence() const { return static_cast<std::uint16_t>(sequence_ % RAW_SEQUENCE_MODULO); }
    // The local player's rank byte for the next state message.
    std::uint8_t GetLocalPlayerRank() const;

    // ---- the components' events (public so that the tutorial and tests drive the same roads)
    void OnPlayerCreated(const AddPlayerReliableMessage& message);
    void OnSnakeCreated(const AddSnakeReliableMessage& addSnake, const AddSegmentsReliableMessage& addSegments);
    void OnSnakeDestroyed(const RemoveSnakeReliableMessage& message);
    void OnRegularPelletCreated(const AddRegularPelletReliableMessage& message);
    void OnSpeedPelletCreated(const AddSpeedPelletReliableMessage& message);
    void OnDeathPelletCreated(const AddDeathPelletReliableMessage& message);
    void OnPelletEaten(const RemoveEntityReliableMessage& message, const PelletModel* pellet);
    void OnCritterCreated(const AddCritterReliableMessage& message);
    void OnCritterRemoved(const RemoveCritterReliableMessage& message);
    void OnFireBallCreated(const AddFireballReliableMessage& message);
    void OnFireBallDestroyed(const RemoveFireballReliableMessage& message);
    void OnKillCoinCreated(const AddKillCoinReliableMessage& message);
    void OnKillCoinDestroyed(const RemoveKillCoinReliableMessage& message);
    void OnNextSafeAreaModified(const RoyaleFutureSafeAreaReliableMessage& message);
    void OnEndDeathMatch(const EndDeathmatchGameReliableMessage& message);
    void OnEndRoyaleGame(const EndRoyaleGameReliableMessage& message);

    // ---- read by tests and the tutorial
    OfflineGameClient* client() const { return client_; }
    GameController* gameController() const { return gameController_; }
    const GameModeDescription* gameModeDescription() const { return gameModeDescription_; }
    const LevelDescription* levelDescription() const { return levelDescription_; }
    std::int32_t sequence() const { return sequence_; }
    // Continues the count from a given value (a long match in a test).
    void SetSequence(std::int32_t value) { sequence_ = value; }
    float matchmakingEndTime() const { return matchmakingEndTime_; }
    std::int32_t localSnakePelletCountCumulative() const { return localSnakePelletCountCumulative_; }
    bool gameStarted() const { return gameStarted_; }
    // The server has ended the match: DeathMatch on time, DaruzIdezaz with its winner, Endless
    // with the local snake's death.
    bool matchEnded() const { return matchEnded_; }
    FakeServerMessageQueue& reliableMessages() { return reliableMessages_; }
    FakeServerTaskManager* taskManager() const { return taskManager_.get(); }
    CollisionManager* collisionManager() const { return collisionManager_.Get(); }
    SnakeSpawner* snakeSpawner() const { return snakeSpawner_.Get(); }
    PelletGenerator* pelletGenerator() const { return pelletGenerator_.Get(); }
    PowerUpSpawner* powerUpSpawner() const { return powerUpSpawner_.Get(); }
    DeathMatchOfflineController* deathMatchRules() const { return deathMatchRules_.Get(); }
    DaruzIdezazOfflineController* daruzIdezazRules() const { return daruzIdezazRules_.Get(); }
    IdPoolUInt16* entityIdPool() const { return entityIdPool_.get(); }
    IdPoolUInt8* critterIdPool() const { return critterIdPool_.get(); }
    // The task slots of the next servers made; by default the local user's task board's.
    static std::vector<std::shared_ptr<TaskSlot>> (*taskSlotsOf)(BrenmoorLocalUser* localUser);

    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Lobby(bool simulateMatchmaking);
    void StartGame();
    // The simulation's components and their subscriptions.
    void BuildSimulation();
    void SendStateMessage();
    bool IsDeathMatch() const;
    bool IsLocalSnake(int playerId) const;

    OfflineGameClient* client_ = nullptr;
    BrenmoorLocalUser* localUser_ = nullptr;
    const GameModeDescription* gameModeDescription_ = nullptr;
    const LevelDescription* levelDescription_ = nullptr;
    std::string matchId_;
    std::int32_t sequence_ = 0;
    GameController* gameController_ = nullptr;
    engine::WeakRef<engine::Component> gameControllerRef_;
    std::unique_ptr<FakeServerTaskManager> taskManager_;
    FakeServerMessageQueue reliableMessages_;
    std::vector<CritterState> critterStates_;
    float matchmakingEndTime_ = 0.0f;
    std::int32_t localSnakePelletCountCumulative_ = 0;
    bool gameStarted_ = false;
    bool matchEnded_ = false;
    bool destroyed_ = false;
    IncomingGameStateMessagePool incomingGameStateMessagePool_;

    std::unique_ptr<IdPoolUInt16> entityIdPool_;
    std::unique_ptr<IdPoolUInt8> critterIdPool_;
    engine::WeakRef<CollisionManager> collisionManager_;
    engine::WeakRef<SnakeSpawner> snakeSpawner_;
    engine::WeakRef<PelletGenerator> pelletGenerator_;
    engine::WeakRef<PowerUpSpawner> powerUpSpawner_;
    engine::WeakRef<SnakeBotManager> snakeBotManager_;
    engine::WeakRef<PowerUpBotManager> powerUpBotManager_;
    engine::WeakRef<DeathMatchOfflineController> deathMatchRules_;
    engine::WeakRef<DaruzIdezazOfflineController> daruzIdezazRules_;
    engine::Subscription controllerReady_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace brenmoor
