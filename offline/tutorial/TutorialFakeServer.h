#pragma once
// The game server of the tutorial level, played on the device. It builds the same simulation
// as the offline server (collisions, snake spawner, pellets, critters and fire balls, bots)
// but spawns nothing by itself: the tutorial's script asks for the player's snake, a critter
// or a bot near the player, or the whole bot population, and can pause it. It has no lobby,
// keeps no task progress, always reports rank 0, and brings a killed bot back as a fresh bot
// player once its death animation has played. Once per frame (unless paused) one state
// message hands the client every reliable record queued since the last one.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "match/IFakeServer.h"
#include "net/protocol/GameMessagePools.h"
#include "net/protocol/GameReliableMessages.h"
#include "offline/server/FakeServerMessageQueue.h"

namespace brenmoor {

class CollisionManager;
class GameController;
class GameModeDescription;
class IdPoolUInt16;
class IdPoolUInt8;
class LevelDescription;
class OfflineGameClient;
class PelletGenerator;
class PlayerManager;
class PlayerModel;
class PowerUpBotManager;
class PowerUpCritterDescription;
class PowerUpSpawner;
class SnakeBotManager;
class SnakeSpawner;
class SnakeView;

class TutorialFakeServer final : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "TutorialFakeServer";
    static constexpr const char* MATCH_ID = "Tutorial";
    // Raw sequences count state messages modulo this (0 to 65534).
    static constexpr std::int32_t RAW_SEQUENCE_MODULO = 65535;
    static constexpr std::int32_t SEQUENCE_LIMIT = RAW_SEQUENCE_MODULO * 32768;
    // Degrees between two directions tried when a place near the player is sought.
    static constexpr float SPAWN_ANGLE = 15.0f;
    static constexpr int SPAWN_TRIES = 24;
    // The bot a step places near the player.
    static constexpr int NEAR_PLAYER_BOT_ID = 1;

    // The current server, or none.
    static TutorialFakeServer* instance();

    // While set the server sends nothing; queued records wait.
    bool paused = false;
    // 0: unchanged; otherwise the pellet count announced for the local player's snake.
    std::uint32_t playerStartPelletCount = 0;

    TutorialFakeServer();
    ~TutorialFakeServer() override;

    // Destroys the current server's object at once, then makes a new object named
    // "TutorialFakeServer" that survives scene loads, with the server on it, initialised.
    static TutorialFakeServer* Create(OfflineGameClient* client, const LevelDescription* levelDescription);
    // The maker for the match: the tutorial server for the tutorial mode (99), none otherwise.
    static FakeServerMaker Maker();

    void Initialize(OfflineGameClient* client, const LevelDescription* levelDescription);
    // Queues the countdown (0 ms) naming the level; it rides in the next state message.
    void SendStartGameMessage(const LevelDescription* levelDescription);

    // ---- the server's face for the match
    const std::string& matchId() const { return matchId_; }
    // Builds the simulation for the level's controller; spawns nothing.
    void SetGameController(GameController* gameController);
    // Destroys the server's object, if it still exists.
    void Destroy();

    // ---- what the script asks
    // The local player and its snake at the world origin, heading along the forward axis
    // turned by `direction` degrees about the up axis.
    void SpawnPlayer(float direction);
    // A critter of that kind `distance` ahead of the snake's head (the first free place of
    // 24 directions 15° apart; the world origin when none is free).
    void SpawnPowerUpNearPlayer(SnakeView* playerSnake, float distance,
                                const PowerUpCritterDescription& powerUpCritterDescription);
    // Bot 1 `distance` from the local snake's head, facing it; the directions turn from
    // `angle` degrees. Without a local snake the search starts at the world origin.
    void SpawnSnakeNearPlayer(float distance, float angle);
    // The whole bot population: players and snakes 1 to the level's count − 1; dead bots are
    // then not respawned by the spawner.
    void SpawnBots();
    void EnableKillPellets();
    void EnableObstacles();
    void StartPellets();
    // Queues the removal of the player of that id, when known.
    void RemovePlayer(int playerId);
    void RemovePlayer(const std::string& userId);

    // ---- the components' events
    void OnPlayerCreated(const AddPlayerReliableMessage& message);
    void OnSnakeCreated(AddSnakeReliableMessage addSnake, AddSegmentsReliableMessage addSegments);
    void OnSnakeDestroyed(const RemoveSnakeReliableMessage& message);
    void OnPlayerRemoved(PlayerModel* player);

    // ---- queueing: every record is stamped with the raw sequence of the message to carry it
    template <typename T>
    void StampAndQueue(T message) {
        message.rawSequence = rawSequence();
        reliableMessages_.Add(message);
    }
    std::uint16_t rawSequence() const { return static_cast<std::uint16_t>(sequence_ % RAW_SEQUENCE_MODULO); }

    // ---- read by the script, the steps and tests
    OfflineGameClient* client() const { return client_; }
    GameController* gameController() const { return gameController_; }
    const GameModeDescription* gameModeDescription() const { return gameModeDescription_; }
    std::int32_t sequence() const { return sequence_; }
    void SetSequence(std::int32_t value) { sequence_ = value; }
    // The user id of each known player.
    const std::map<std::uint8_t, std::string>& users() const { return users_; }
    FakeServerMessageQueue& reliableMessages() { return reliableMessages_; }
    CollisionManager* collisionManager() const;
    SnakeSpawner* snakeSpawner() const;
    PelletGenerator* pelletGenerator() const;
    PowerUpSpawner* powerUpSpawner() const;
    SnakeBotManager* snakeBotManager() const;
    PowerUpBotManager* powerUpBotManager() const;

    void Update() override;
    void OnDestroy() override;

private:
    void SendStateMessage();
    engine::Routine RemovePlayerAfter(int playerId, float delay, std::uint64_t token);
    engine::Routine RecreateBotAtEndOfFrame(int playerId, std::uint64_t token);
    // The local snake's view (slot 0), or none.
    SnakeView* LocalSnake() const;
    bool IsLocalPlayer(int playerId) const;

    OfflineGameClient* client_ = nullptr;
    const LevelDescription* levelDescription_ = nullptr;
    const GameModeDescription* gameModeDescription_ = nullptr;
    std::string matchId_;
    std::int32_t sequence_ = 0;
    GameController* gameController_ = nullptr;
    engine::WeakRef<engine::Component> gameControllerRef_;
    PlayerManager* playerManager_ = nullptr;
    FakeServerMessageQueue reliableMessages_;
    std::vector<CritterState> critterStates_;
    std::map<std::uint8_t, std::string> users_;
    // Per player id, the token of the last creation: a delayed removal or re-creation made
    // for an earlier player of that id does nothing.
    std::map<int, std::uint64_t> playerTokens_;
    std::uint64_t nextToken_ = 1;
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
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace brenmoor
