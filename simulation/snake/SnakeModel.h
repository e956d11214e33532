#pragma once
// The simulation of one snake of a match: the local player's, a remote one or an offline
// bot. It keeps the path history, moves the head each frame from steering input or from the
// server's last direction, builds the body the views and collision read, smooths the head's
// orientation, keeps the pellet count with its length and scale, drains pellets while the
// snake speeds up, carries the held power-up and merges what the server reports.
//
// A remote snake's Update and ApplyServerState run in a worker job; jobs never touch the
// match grid: they queue grid operations that ProcessGridModifications applies on the main
// thread. Events raised there fire on the worker thread.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "data/descriptions/SnakeDescription.h"
#include "engine/Event.h"
#include "engine/native/NativeArray.h"
#include "engine/native/NativeList.h"
#include "simulation/grids/GridSnakePositionOperation.h"
#include "simulation/level/GroundMaps.h"
#include "simulation/level/LevelModel.h"
#include "simulation/level/Point.h"
#include "simulation/snake/ApplyServerPositionsJob.h"
#include "simulation/snake/ISnakeModel.h"
#include "simulation/snake/SnakePositionBuffer.h"

namespace brenmoor {

class Grid2DLines;
class Grid2DMaxRadiusReference;
class IActionControls;
class IMovementControls;
class INetworkTime;
class PlayerModel;
class PlayerSkin;
class ISnakeView;
class GamePreloader;
class IGameClient;
class ScrollingCombatTextPool;
namespace engine {
class Camera;
class Transform;
}  // namespace engine
class PowerUpModel;
class PowerUpDescription;
class PelletModel;
class FireBallModel;

// One snake of a game-state message, as the model needs it.
struct SnakeServerState {
    Point position;
    bool speedup = false;
    std::uint32_t pelletCount = 0;
};

class SnakeModel : public ISnakeModel {
public:
    static constexpr float MAX_PREDICTION_TIME = 3.0f;
    static constexpr float HEAD_PITCH_SMOOTH_TIME = 0.15f;
    static constexpr float SURFACE_NORMAL_SMOOTH_TIME = 0.15f;
    static constexpr float TIME_INTERVAL_KEPT_AFTER_TAIL = 10.0f;
    static constexpr int COLLISION_MAX_ITERATION_COUNT = 4;
    static constexpr float SKIN_WIDTH = 0.001f;

    struct InputUpdate {
        float targetDirectionAngle = 0.0f;  // degrees
        float time = 0.0f;                  // server time
        std::int32_t _isSpeedingUp = 0;
        bool isSpeedingUp() const { return _isSpeedingUp == 1; }
    };

    // Events, raised on the thread that changes the model.
    engine::Event<> DamageTakenEvent;
    engine::Event<SnakeModel&> DeadEvent;
    engine::Event<bool> GhostModeActiveStateChangedEvent;
    engine::Event<bool> IsUpdatedModifiedEvent;
    engine::Event<bool> IsSpeedingUpChangedEvent;
    engine::Event<float> SpeedingUpLengthLostEvent;
    engine::Event<> LengthModifiedEvent;
    engine::Event<> PelletsDepletedEvent;
    engine::Event<PowerUpModel&> PowerUpAddedEvent;
    engine::Event<PowerUpModel&> PowerUpUsedEvent;
    engine::Event<PowerUpModel&> PowerUpCancelledEvent;
    engine::Event<> StartPelletEatenEvent;
    engine::Event<PelletModel&> PelletEatenEvent;
    engine::Event<std::uint32_t> PelletCountAddedEvent;

    // The description, level, clock and grids must outlive the model.
    SnakeModel(const SnakeDescription& description, std::uint8_t id, PlayerModel* player, const LevelModel& level,
               std::int32_t killCount, const INetworkTime& networkTime, const GroundMaps& groundMaps, float pelletCount,
               float hatchTime, const Grid2DLines* obstaclesGrid, Grid2DMaxRadiusReference* gridReference);
    SnakeModel(const SnakeModel&) = delete;
    SnakeModel& operator=(const SnakeModel&) = delete;
    ~SnakeModel() override;

    void Initialize(std::uint8_t id, float pelletCount, std::int32_t killCount, float hatchTime);
    void Reset();
    void Destroy();
    // The snake's view from the installed view factory (the player's skin template from the
    // preloader, enabled and bound to this model); none without a factory.
    ISnakeView* CreateView(engine::Transform* parent, engine::Camera* playerCamera, IGameClient* localClient,
                           ScrollingCombatTextPool* combatTextPool, GamePreloader* preloader);

    // ---- per frame
    void Update(float clientTime, float deltaTime, bool canUpdateTargetDirection);
    // `targetAngle`, when given, is the target direction's angle as already worked out.
    void TryPredictNextHeadPosition(float time, const glm::vec3& moveDirection, const glm::vec3& targetDirection,
                                    std::optional<float> targetAngle = std::nullopt);
    void UpdateLocalIsSpeedingUp(float deltaTime);
    void GenerateSnakePositions(float time);
    void InterpolateHeadRotation(float deltaTime);
    void SnapHeadRotation();
    glm::vec3 ValidatePosition(const glm::vec3& candidate, const glm::vec3& previousHeadPosition);
    float ValidateTime(float time) const;
    float GetServerTime(float clientTime) const;
    float GetInterpolationTime(float clientTime) const;

    // ---- server reconciliation
    void ApplyServerState(const SnakeServerState& state, float time, std::optional<float> headingAtTime = std::nullopt,
                          std::optional<float> turningSpeedAtTime = std::nullopt);
    // Any record with the wire's speedup, position and pelletCount fields.
    template <typename TState>
    requires requires(const TState& s) {
        s.position;
        s.speedup;
        s.pelletCount;
    }
    void ApplyServerState(const TState& state, float time, std::optional<float> headingAtTime = std::nullopt,
                          std::optional<float> turningSpeedAtTime = std::nullopt) {
        ApplyServerState(SnakeServerState{state.position, state.speedup, state.pelletCount}, time, headingAtTime,
                         turningSpeedAtTime);
    }
    void ApplyServerPositions(float time, float headDistance, const std::vector<glm::vec3>& positions,
                              float currentLength);
    void ApplyServerScoreState(std::uint32_t pelletCount) { SetPelletCount(static_cast<float>(pelletCount)); }
    void SetIsUpdated(bool value, float clientTime);
    void CreatePredictedSnakePositions(float startTime, std::optional<float> headingAtStart,
                                       std::optional<float> turningSpeedAtStart);
    static void ClearPredictedSnakePositions(engine::NativeArray<std::int32_t>& predictedCount,
                                             NativeScrollToFrontList<Grid2DMaxRadiusObject>& gridSnakePositions,
                                             engine::NativeList<GridSnakePositionOperation>& operations,
                                             SnakePositionBuffer& buffer);
    static void RemoveGridCellSnakePositionsAboveId(std::int32_t id,
                                                    NativeScrollToFrontList<Grid2DMaxRadiusObject>& gridSnakePositions,
                                                    engine::NativeList<GridSnakePositionOperation>& operations);
    void GenerateSnake(float time, float rotationDeltaTime);
    void ProcessGridModifications();
    void RemoveAllGridSnakePositions();
    Grid2DMaxRadiusObject CreateGridSnakePosition(std::int32_t pointId, const glm::vec2& groundPosition) const;
    void ForceTime(float time);
    ApplyServerPositionsJob CreateApplyServerPositionsJob() const;

    // ---- controls
    void SetActionControls(IActionControls* controls);
    void SetMovementControls(IMovementControls* controls);
    bool IsPowerupUsed(float clientTime);
    bool TryGetLastInputUpdate(InputUpdate& update) const;
    // Whether server states reach this snake while it is steered here (online play), each one
    // replaying the input recorded after it. The match tells the model when it creates the
    // snake; where none can come (offline), nothing reads the input but its newest record (the
    // move message), and only that one is kept: a match of hours stays in a few bytes. On until
    // told otherwise.
    void SetInputReplayed(bool value);
    bool inputReplayed() const { return inputReplayed_; }

    // ---- pellets, damage, power-ups
    float pelletCount() const { return _pelletCount; }
    void SetPelletCount(float value);
    void AddPelletCount(std::uint32_t amount);
    void EatPellet(PelletModel& pellet);
    void FireStartPelletEatenEvent() { StartPelletEatenEvent(); }
    bool TakeDamage(const FireBallModel& fireBall, bool isHeadHit, float& damage);
    // Applies min(damage, pelletCount); true when the snake had fewer pellets than asked.
    bool TakeDamage(float damage, float& applied);
    bool TakeDamage(float damage);
    PowerUpModel* AddPowerUp(const PowerUpDescription& description, bool collectedPowerup);
    void OnPowerUpUsed();
    void OnPowerUpDestroyed(PowerUpModel& powerUp);
    void SetGhostModeActive(bool value);
    void Die();
    void SetCalculateRotation(bool value);

    // ---- queries
    std::uint8_t id() const override { return id_; }
    float GetScale() const override { return scale; }
    const SnakeDescription& description() const { return *description_; }
    float speed() const override { return GetSpeed(isSpeedingUp); }
    float GetSpeed(bool speedingUp) const {
        return description_->speed + (speedingUp ? description_->speedUpBonus : 0.0f);
    }
    float initialSpeed() const override { return description_->speed; }
    float headLength() const { return description_->headLength * scale; }
    float boneSize() const override { return description_->boneSize; }
    float colliderRadius() const { return scale * description_->colliderRadius; }
    glm::vec3 headPosition() const override;
    SnakePosition headSnakePosition() const { return snakePositionsCache[0]; }
    SnakePosition tailSnakePosition() const { return snakePositionsCache[snakePositionsCache.Length() - 1]; }
    bool hasSnakePositions() const { return snakePositionsCache.Length() > 0; }
    float currentLength() const { return hasSnakePositions() ? snakePositionsCache[0].currentLength : 0.0f; }
    const engine::NativeList<SnakePosition>& snakePositions() const override { return snakePositionsCache; }
    engine::NativeArray<SnakePosition> snakePositionsAfterHead() const;
    glm::vec3 headDirection() const { return GetDirectionFromAngle(headRotationAngle); }
    glm::vec3 currentDirection() const { return GetDirectionFromAngle(currentDirectionAngle); }
    static glm::vec3 GetDirectionFromAngle(float angle);
    glm::vec3 headRotationDirection() const { return _headRotationDirection; }
    void SetHeadRotationDirection(const glm::vec3& value);
    bool isLocal() const { return movementControls != nullptr; }
    bool isBot() const;
    // The description's Endless score for the pellet count.
    std::uint32_t endlessScore() const { return SnakeDescription::GetEndlessScore(_pelletCount); }
    // The player's looks; none without a player.
    const PlayerSkin* playerSkin() const;
    const std::vector<const SnakeSegmentDescription*>& segmentDescriptions() const override;
    const std::vector<const SnakeSkinColorDescription*>& segmentColorDescriptions() const override;
    const SnakeSkinItemDescription* snakeSkinItemDescription() const override;
    const SnakeSkinColorDescription* tailColorDescription() const override;
    bool isLocalPlayer() const { return isLocal() && !isBot(); }
    bool collidersActive() const { return isAlive && gridSnakePositions.Count() > 0; }
    Grid2DMaxRadiusObject headCollider() const { return gridSnakePositions[0]; }
    bool IsHatched(float clientTime);
    bool CanSpeedUp(float deltaTime) const;
    bool IsSpeedingUp(float deltaTime) const;
    int GetSnakePositionIndex(std::int32_t pointId) const;
    SnakePosition GetSnakePositionById(std::int32_t pointId) const {
        return snakePositionsCache[GetSnakePositionIndex(pointId)];
    }
    static float GetDistanceSum(const engine::NativeArray<glm::vec3>& positions) {
        return SnakePositionBuffer::GetDistanceSum(positions);
    }
    float GetGhostModeCurrentLength() const { return description_->startLength * scale; }
    void CreateNeckSnakePosition(SnakePosition& neck) const override;
    void CreateTailStartSnakePosition(float distanceTravelled, SnakePosition& tailStart) const override;
    int predictedCount() const { return predictedSnakePositionCount[0]; }
    const engine::NativeList<InputUpdate>& inputUpdatesList() const { return inputUpdates; }
    const engine::NativeList<GridSnakePositionOperation>& queuedGridOperations() const {
        return gridSnakePositionsOperations;
    }
    const NativeScrollToFrontList<Grid2DMaxRadiusObject>& gridMirror() const { return gridSnakePositions; }
    const engine::NativeList<PendingSnakePosition>& pending() const { return pendingSnakePositions; }

    // ---- state (read by views, the match and the offline server)
    PlayerModel* playerModel = nullptr;
    IActionControls* actionControls = nullptr;
    IMovementControls* movementControls = nullptr;
    Grid2DMaxRadiusReference* gridReference = nullptr;
    const Grid2DLines* obstaclesGrid = nullptr;
    const INetworkTime* networkTime = nullptr;
    PowerUpModel* powerUpModel = nullptr;

    float hatchTime = 0.0f;
    bool isSpeedingUp = false;
    bool ghostModeActive = false;
    float headRotationAngle = 0.0f;
    glm::quat headRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float scale = 1.0f;
    float targetLength = 0.0f;
    bool isUpdated = false;
    bool isAlive = false;
    glm::vec3 eggPosition{0.0f};
    const LevelModel* level = nullptr;
    std::int32_t killCount = 0;

    glm::vec3 currentTargetDirection{0.0f};
    float currentDirectionAngle = 0.0f;
    float currentDirectionVelocity = 0.0f;
    float headPitchVelocity = 0.0f;
    glm::vec3 currentSurfaceNormal{0.0f};
    glm::vec3 surfaceNormalVelocity{0.0f};
    bool calculateRotation = true;

    SnakePositionBuffer snakePositionBuffer;

private:
    void PrefetchFrameData() const;
    void RemoveHeadAndTailGridSnakePositions();
    void RemoveOldGridSnakePositions();
    void AddNewGridSnakePositions();
    void SetIsSpeedingUp(bool value);
    void RecordInputUpdate(const InputUpdate& update) {
        // Where nothing replays the input, the list holds at most one record: the new one
        // stands in for it.
        if (inputReplayed_ || inputUpdates.Length() == 0)
            inputUpdates.Add(update);
        else
            inputUpdates[0] = update;
    }
    void ClearPowerUp();
    bool TryKeepCachedBody(const SnakePositionBufferStamp& stamp, const SnakePosition& head, int first, int end);

    // What the body cache copied from the history last: points first .. end - 1 at `stamp`.
    struct CachedBody {
        bool valid = false;
        bool hasTail = false;
        SnakePositionBufferStamp stamp;
        int first = 0;
        int end = 0;
        int tail = 0;  // the tail search's index: where the next frame's search starts
    };

    std::uint8_t id_ = 0;
    const SnakeDescription* description_;
    decltype(SnakeDescription::scaleMultiplierCurve) scaleMultiplierCurve;
    float _pelletCount = -1.0f;
    bool _isHatched = false;
    glm::vec3 _headRotationDirection{0.0f};

    engine::NativeList<InputUpdate> inputUpdates;
    bool inputReplayed_ = true;
    engine::NativeArray<std::int32_t> predictedSnakePositionCount;
    engine::NativeList<SnakePosition> snakePositionsCache;
    CachedBody cachedBody_;
    NativeScrollToFrontList<Grid2DMaxRadiusObject> gridSnakePositions;
    engine::NativeList<GridSnakePositionOperation> gridSnakePositionsOperations;
    engine::NativeList<PendingSnakePosition> pendingSnakePositions;
    ApplyServerPositionsJob applyServerPositionsJob;
    std::vector<class ObstacleLine*> lineCollidersRetrieved;
    std::vector<glm::vec2> newPositions;
    engine::Subscription powerUpUsedSubscription_;
    engine::Subscription powerUpDestroyedSubscription_;
    // Every power-up this snake was given lives as long as the snake, so that views and a
    // power-up ending inside its own event never see it freed.
    std::vector<std::unique_ptr<PowerUpModel>> ownedPowerUps_;
    bool destroyed_ = false;
};

}  // namespace brenmoor
