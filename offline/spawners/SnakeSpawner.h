#pragma once
// The offline server's authority over players and snakes: it announces the players, spawns
// their snakes at free places (or at the level's fixed starts), brings bot snakes back after
// a death, spawns the local snake again when the client asks, turns the contacts the
// collision detection reports into snake removals, and hands a new bot a power-up by
// chance. It queues nothing itself: its events carry the finished records, which the
// owning server stamps and sends.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/events/GameEventEnums.h"
#include "core/utils/Shapes.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "net/protocol/GameReliableMessages.h"

namespace brenmoor {

class FireBallModel;
class GameController;
class GameModeDescription;
class Grid2DLines;
class Grid2DMaxRadiusReference;
class LevelModel;
class OfflineGameClient;
class OutgoingGameStateMessage;
class PlayerManager;
class PlayerModel;
class PowerUpManager;
class SnakeDescription;
class SnakeManager;
class SnakeModel;
class SnakeSpawnerDescription;
class SnakeView;

class SnakeSpawner final : public engine::Component {
public:
    // One order counter per player id: the match's slot count.
    static constexpr int MAX_PLAYER_COUNT = 100;
    // Candidates drawn before the footprint shrinks by a tenth of the spawn offset.
    static constexpr int CANDIDATES_PER_RELAXATION = 100;
    // Candidates one spawn may draw in a frame; a spawn that finds no place is tried again
    // on the next frame, its footprint as relaxed as it got.
    static constexpr int MAX_CANDIDATES_PER_FRAME = 2000;
    static constexpr float LOCAL_PLAYER_DELAY = 30.0f;

    engine::Event<const AddPlayerReliableMessage&> PlayerCreatedEvent;
    engine::Event<const AddSnakeReliableMessage&, const AddSegmentsReliableMessage&> SnakeCreatedEvent;
    engine::Event<const RemoveSnakeReliableMessage&> SnakeDestroyedEvent;

    // Bot snakes come back after they die; the tutorial turns it off.
    bool respawnSnakeOnDead = true;

    SnakeSpawner();
    ~SnakeSpawner() override;

    // The auto-spawn flag is kept for the description's call and ignored.
    void Initialize(const SnakeSpawnerDescription& description, GameController* gameController, bool autoSpawn);

    // ---- players
    void CreatePlayers(bool delayLocalPlayer);
    void CreateBotPlayers();
    void CreateBotPlayer(int id);
    // The last three characters of the match id ("000" when empty), then the id with at
    // least two digits.
    std::string GetBotSnakeUserId(int id) const;

    // ---- snakes
    void CreateBotSnakes();
    void CreateBotSnake(int id);
    void CreateBotSnake(int id, const glm::vec3& position, const glm::vec3& direction);
    void CreatePlayerSnake(const glm::vec3& position, const glm::vec3& direction);
    void CreateInitialSnakes();
    // Both ends inside the level bounds, boundary included.
    bool IsValidPosition(const glm::vec3& position, const glm::vec3& direction, float length) const;
    // Builds a removal (the order counter advances even without listeners) and raises it.
    void CreateRemoveSnakeMessage(int deadId, int killerId, float pelletCount, SnakeDeathType reason,
                                  const glm::vec3& lastHeadPosition);

    // ---- the collision detection's reports
    void OnSnakeSnakeCollision(SnakeModel& dead, SnakeModel& other, bool headCollision);
    void OnSnakeObstacleCollision(SnakeModel& dead);
    void OnSnakeDeadByFireBall(SnakeModel& dead, FireBallModel& fireBall, std::uint8_t fireBallOwnerId);

    // ---- the constructions, exposed for tests
    // The distance between two body points: collider radius × 0.5 × the scale curve at 0.
    float SegmentLength() const;
    // The length as a 16-bit fraction of the snake's maxLength (clamped to the field).
    std::uint16_t LengthField(float length) const;
    // P, then points s apart behind it along −D until startLength is covered.
    static std::vector<glm::vec3> GivenPlacePoints(const glm::vec3& position, const glm::vec3& direction,
                                                   float startLength, float segmentLength);
    // Head C + D·L/2, points s apart behind it while below L, then the tail C − D·L/2.
    static std::vector<glm::vec3> RandomPlacePoints(const glm::vec3& center, const glm::vec3& direction, float length,
                                                    float segmentLength);

    // ---- the search for a free place
    // The footprint a random spawn looks for room for, as relaxed as it got.
    struct Footprint {
        float width = 0.0f;
        float depth = 0.0f;
        int candidates = 0;  // drawn since the last relaxation
    };
    // Where the search looks: the area the candidates are drawn in, what each relaxation takes
    // off the footprint's sides, the footprints claimed this frame and the grids.
    struct PlaceSearch {
        const Bounds& area;
        float shrink = 0.0f;
        const std::vector<Rect>& claimed;
        const Grid2DMaxRadiusReference& grid;
        const Grid2DLines& obstacles;
    };
    // Draws up to maxCandidates points of the area (a point each, x then y then z) and returns
    // the first whose footprint, centred on it, overlaps no claimed one and is free of snakes
    // and obstacles; none when every candidate was rejected. Every CANDIDATES_PER_RELAXATION
    // candidates the footprint shrinks by `shrink` (never below 0).
    static std::optional<glm::vec3> FindFreePlace(Footprint& footprint, const PlaceSearch& search, int maxCandidates);

    const SnakeDescription* snakeDescription() const { return snakeDescription_; }
    const SnakeSpawnerDescription* description() const { return description_; }
    std::uint32_t snakeMessageOrder(int playerId) const;
    const std::vector<Rect>& snakeRects() const { return snakeRects_; }
    std::size_t pendingSpawnCount() const { return pendingSpawns_.size(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct PendingSpawn {
        int playerId = 0;
        std::string userId;
        glm::vec3 direction{1.0f, 0.0f, 0.0f};
        Footprint footprint;
    };

    void CreatePlayer(int id, const std::string& userId);
    void CreateLocalPlayerNow();
    engine::Routine CreateLocalPlayer(bool delay);
    engine::Routine RespawnLater(int playerId, float delay);
    void CreateSnake(int playerId, const std::string& userId);
    void StartRandomSpawn(int playerId, const std::string& userId);
    // True when the spawn found its place and was raised.
    bool TrySpawn(PendingSpawn& spawn, int maxCandidates);
    void RaiseSnake(int playerId, const std::string& userId, std::uint16_t length,
                    const std::vector<glm::vec3>& points);
    void OnPlayerAdded(PlayerModel* player);
    void OnSnakeViewCreated(SnakeView* view);
    void OnSnakeViewDestroyed(SnakeView* view);
    void OnMessageSent(std::int32_t connectionId, OutgoingGameStateMessage& message);
    int localPlayerId() const;
    float serverStartTime() const;

    const SnakeSpawnerDescription* description_ = nullptr;
    const SnakeDescription* snakeDescription_ = nullptr;
    const GameModeDescription* gameModeDescription_ = nullptr;
    LevelModel* level_ = nullptr;
    PowerUpManager* powerUpManager_ = nullptr;
    engine::WeakRef<SnakeManager> snakeManager_;
    PlayerManager* playerManager_ = nullptr;
    GameController* gameController_ = nullptr;
    OfflineGameClient* client_ = nullptr;
    Grid2DMaxRadiusReference* gridReference_ = nullptr;
    Grid2DLines* obstaclesGrid_ = nullptr;
    std::vector<Rect> snakeRects_;
    std::array<std::uint32_t, MAX_PLAYER_COUNT> snakeMessageOrders_{};
    std::vector<PendingSpawn> pendingSpawns_;
    std::vector<engine::Subscription> subscriptions_;
    std::vector<engine::Subscription> collisionSubscriptions_;
};

}  // namespace brenmoor
