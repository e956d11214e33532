/*
 * Turns steering input or the last known heading into a drawn body, once a frame. Update picks the
 * snake's time, settles the heading, adds a predicted point to the front of the path history, then
 * GenerateSnake cuts the stretch from head to tail out of that history, turns the head and
 * refreshes the grid entries. History and body both run from newest to oldest, so index 0 is the
 * head end and a point's length reaches to the next older one. The rest keeps pellets, length,
 * scale and controls in step and raises events once the fields behind them are set.
 */
#include "simulation/snake/SnakeModel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "core/collections/NativeArrayUtils.h"
#include "core/utils/MathUtils.h"
#include "simulation/collision/CollisionUtils.h"
#include "simulation/controls/FollowTargetControls.h"
#include "simulation/controls/IActionControls.h"
#include "simulation/controls/IMovementControls.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/ObstacleLine.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/ISnakeViewFactory.h"
#include "simulation/time/INetworkTime.h"

namespace brenmoor {

namespace {

constexpr float RAD_TO_DEG = 57.29578f;
constexpr float SNAKE_DEG_TO_RAD = 0.017453292f;
// A squared distance: points closer than about 0.00001 give no usable direction.
constexpr float MIN_SQR_DISTANCE = 9.9999994e-11f;

// Angle on the ground in degrees, from +x towards +z: (0, 0, 1) gives 90. GetDirectionFromAngle is
// the way back.
float AngleOf(const glm::vec3& direction) { return std::atan2(direction.z, direction.x) * RAD_TO_DEG; }

// Critically damped smoothing of a vector, with no speed limit.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    // A zero step leaves the velocity as it was.
    if (deltaTime == 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    double x = static_cast<double>(omega * deltaTime);
    auto f = static_cast<float>(1.0 / (1.0 + x + 0.48 * x * x + 0.235 * x * x * x));
    glm::vec3 change = current - target;
    glm::vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * f;
    glm::vec3 output = (current - change) + (change + temp) * f;
    glm::vec3 toTarget = target - current;
    glm::vec3 past = output - target;
    // A positive dot product means the step went past the target. Stopping there with no velocity
    // keeps the value from swinging around it.
    if ((toTarget.x * past.x + toTarget.y * past.y) + toTarget.z * past.z > 0.0f) {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

// The rotation whose forward (+z) is `forward` and whose up leans to `up`.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 z = MathUtils::Normalized(forward);
    // No direction to look along gives the identity rotation.
    if (z == glm::vec3(0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 x = MathUtils::Normalized(glm::cross(up, z));
    // Also reached with a zero up, which is what the surface normal is before its first smoothing
    // step.
    if (x == glm::vec3(0.0f)) {
        // Up along forward: any perpendicular will do.
        x = MathUtils::Normalized(glm::cross(std::abs(z.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z));
    }
    // Already of unit length, since z and x are perpendicular unit vectors.
    glm::vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace

SnakeModel::SnakeModel(const SnakeDescription& description, std::uint8_t id, PlayerModel* player,
                       const LevelModel& levelModel, std::int32_t kills, const INetworkTime& clock,
                       const GroundMaps& groundMaps, float pellets, float hatch, const Grid2DLines* obstacles,
                       Grid2DMaxRadiusReference* grid)
    : playerModel(player),
      gridReference(grid),
      obstaclesGrid(obstacles),
      networkTime(&clock),
      level(&levelModel),
      snakePositionBuffer(groundMaps),
      description_(&description),
      scaleMultiplierCurve(description.scaleMultiplierCurve),
      inputUpdates(engine::Allocator::Persistent),
      predictedSnakePositionCount(1, engine::Allocator::Persistent),
      snakePositionsCache(engine::Allocator::Persistent),
      gridSnakePositions(engine::Allocator::Persistent, 4),
      gridSnakePositionsOperations(engine::Allocator::Persistent),
      pendingSnakePositions(engine::Allocator::Persistent) {
    // Made in the body because it takes the lists and the buffer built above. hatchTime is still 0
    // here; Initialize then writes the real one into the model and the job.
    applyServerPositionsJob = CreateApplyServerPositionsJob();
    Initialize(id, pellets, kills, hatch);
}

SnakeModel::~SnakeModel() { Destroy(); }

ApplyServerPositionsJob SnakeModel::CreateApplyServerPositionsJob() const {
    ApplyServerPositionsJob job;
    job.snakePositionBuffer = snakePositionBuffer;
    job.gridSnakePositions = gridSnakePositions;
    job.gridSnakePositionsOperations = gridSnakePositionsOperations;
    job.pendingSnakePositions = pendingSnakePositions;
    job.predictedSnakePositionCount = predictedSnakePositionCount;
    job.description = SnakeDescriptionJob(*description_);
    job.hatchTime = hatchTime;
    return job;
}

// Sets what Reset leaves alone, such as the id, the hatch time and isAlive, so a model can be
// reset and then initialized for another snake.
void SnakeModel::Initialize(std::uint8_t id, float pellets, std::int32_t kills, float hatch) {
    id_ = id;
    SetPelletCount(pellets);
    killCount = kills;
    hatchTime = hatch;
    // The job holds its own hatch time, which has to change along with the model's.
    applyServerPositionsJob.hatchTime = hatch;
    isAlive = true;
}

// Empties the model for reuse without releasing its lists; Destroy does that. The grid entries are
// given up first, while the lists that describe them are still filled.
void SnakeModel::Reset() {
    RemoveAllGridSnakePositions();
    gridSnakePositionsOperations.Clear();
    SetPelletCount(0.0f);
    killCount = 0;
    predictedSnakePositionCount[0] = 0;
    calculateRotation = true;
    isSpeedingUp = false;
    ghostModeActive = false;
    isUpdated = false;
    _isHatched = false;
    powerUpUsedSubscription_ = {};
    actionControls = nullptr;
    // Written directly, because SetMovementControls would refuse to drop follow-target controls.
    movementControls = nullptr;
    ClearPowerUp();
    headRotationAngle = 0.0f;
    headRotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
    _headRotationDirection = currentTargetDirection = glm::vec3(0.0f);
    currentDirectionAngle = currentDirectionVelocity = headPitchVelocity = 0.0f;
    currentSurfaceNormal = surfaceNormalVelocity = glm::vec3(0.0f);
    inputUpdates.Clear();
    snakePositionsCache.Clear();
    pendingSnakePositions.Clear();
    snakePositionBuffer.Clear();
    lineCollidersRetrieved.clear();
    newPositions.clear();
}

void SnakeModel::Destroy() {
    // Destroy may be called by hand before the destructor calls it again; the lists must not be
    // disposed of twice.
    if (destroyed_) return;
    destroyed_ = true;
    // The grid may be gone before the snake, and then there is nothing to take out of it.
    if (gridReference != nullptr && !gridReference->destroyed()) RemoveAllGridSnakePositions();
    isUpdated = false;
    isAlive = false;
    powerUpUsedSubscription_ = {};
    ClearPowerUp();
    inputUpdates.Dispose();
    snakePositionsCache.Dispose();
    gridSnakePositions.Dispose();
    gridSnakePositionsOperations.Dispose();
    pendingSnakePositions.Dispose();
    predictedSnakePositionCount.Dispose();
    snakePositionBuffer.Destroy();
}

// ---- time

bool SnakeModel::IsHatched(float clientTime) {
    // Once hatched, a snake stays hatched, even if the server time estimate later steps back.
    if (_isHatched) return true;
    if (networkTime->GetServerTime(clientTime) >= hatchTime) _isHatched = true;
    return _isHatched;
}

// Clamps a time to what the history can show. The lower bound leaves room behind the head for a
// body of the starting length: with the oldest point at 10 s, a start length of 4 and a speed of
// 8, it is 10.5 s. It is tested first, so it wins if the bounds cross.
float SnakeModel::ValidateTime(float time) const {
    int count = snakePositionBuffer.positionCount();
    if (count == 0) return std::max(time, hatchTime);
    float lower =
        std::max(snakePositionBuffer.GetPositionAt(count - 1).time + description_->startLength / speed(), hatchTime);
    float upper = std::numeric_limits<float>::max();
    if (networkTime->online()) {
        // The newest points come first and the predicted ones lead, so with 3 predicted points
        // index 3 is the newest confirmed one. If all are predicted, the oldest point stands in
        // for it.
        int confirmed = std::min(predictedSnakePositionCount[0], count - 1);
        upper = snakePositionBuffer.GetPositionAt(confirmed).time + MAX_PREDICTION_TIME;
    }
    if (time < lower) return lower;
    if (time > upper) return upper;
    return time;
}

// Update uses server time for a snake steered here and interpolation time for the others.
float SnakeModel::GetServerTime(float clientTime) const { return ValidateTime(networkTime->GetServerTime(clientTime)); }
float SnakeModel::GetInterpolationTime(float clientTime) const {
    return ValidateTime(networkTime->GetInterpolationTime(clientTime));
}

// ---- per frame

void SnakeModel::Update(float clientTime, float deltaTime, bool canUpdateTargetDirection) {
    if (!isUpdated) return;
    PrefetchFrameData();
    glm::vec3 moveDirection;
    glm::vec3 targetDirection;
    std::optional<float> targetAngle;
    float time;
    if (movementControls != nullptr) {
        // An egg turns at once to where the controls point, with no smoothing, and its input is
        // recorded without speeding up. No point is added before hatching.
        if (!IsHatched(clientTime)) {
            float serverTime = networkTime->GetServerTime(clientTime);
            currentDirectionAngle = AngleOf(movementControls->direction());
            RecordInputUpdate(InputUpdate{currentDirectionAngle, serverTime, 0});
            return;
        }
        if (snakePositionBuffer.positionCount() == 0) return;
        time = GetServerTime(clientTime);
        // Read before the prediction adds a newer point. The turn below is smoothed over the time
        // since this point, not over deltaTime, so heading and predicted step cover the same span.
        float newestTime = snakePositionBuffer.GetPositionAt(0).time;
        // When this is not allowed, the snake goes on turning towards its last target.
        if (canUpdateTargetDirection) currentTargetDirection = movementControls->direction();
        // Has to come before the prediction, which takes its speed from isSpeedingUp.
        UpdateLocalIsSpeedingUp(deltaTime);
        targetAngle = AngleOf(currentTargetDirection);
        currentDirectionAngle = MathUtils::SmoothDampAngle(currentDirectionAngle, *targetAngle,
                                                           currentDirectionVelocity, description_->rotationSmoothTime,
                                                           description_->maxRotationSpeed, time - newestTime);
        // The head moves along the smoothed heading, while the recorded input keeps the raw target
        // angle.
        moveDirection = GetDirectionFromAngle(currentDirectionAngle);
        targetDirection = currentTargetDirection;
    } else {
        if (snakePositionBuffer.positionCount() == 0) return;
        time = GetInterpolationTime(clientTime);
        // With no controls here, the snake goes straight on along the newest direction in its
        // history.
        moveDirection = targetDirection = snakePositionBuffer.GetDirection(0);
    }
    // The prediction has to come before the body: it extends the history up to this time, and
    // GenerateSnake then reads the head from there.
    TryPredictNextHeadPosition(time, moveDirection, targetDirection, targetAngle);
    GenerateSnake(time, deltaTime);
    if (hasSnakePositions())
        snakePositionBuffer.TrimSnakePositionsBeforeTime(tailSnakePosition().time - TIME_INTERVAL_KEPT_AFTER_TAIL);
    // Trimming can leave fewer points than were predicted, and the count must not run past the
    // history.
    predictedSnakePositionCount[0] = std::min(predictedSnakePositionCount[0], snakePositionBuffer.positionCount());
}

// A frame of a snake touches a dozen lines of its own, scattered over its lists and cold since its
// last frame; read one after another, each waits for the memory in turn. Asked for together
// here, their misses overlap. Addresses only: nothing is read or changed.
void SnakeModel::PrefetchFrameData() const {
    snakePositionBuffer.PrefetchEnds();
    __builtin_prefetch(predictedSnakePositionCount.GetUnsafePtr(), 1);
    if (const int n = snakePositionsCache.Length(); n > 0) {
        // The new head goes before the old one; the tail's points are cut and added again.
        const SnakePosition* body = snakePositionsCache.GetUnsafePtr();
        // The slot before the first element exists only while the list has free room in front.
        if (snakePositionsCache.FrontCapacity() > 0) __builtin_prefetch(body - 1, 1);
        __builtin_prefetch(body + n - 1, 1);
    }
    if (movementControls != nullptr) {
        // The slot the frame's input goes to: the next one, or the only one kept.
        const int slot = inputReplayed_ ? inputUpdates.Length() : 0;
        if (inputUpdates.Capacity() > slot) __builtin_prefetch(inputUpdates.GetUnsafePtr() + slot, 1);
    }
    if (const int count = gridSnakePositions.Count(); count > 0) {
        __builtin_prefetch(&gridSnakePositions[0], 1);
        __builtin_prefetch(&gridSnakePositions[count - 1], 1);
    }
    if (gridSnakePositionsOperations.Capacity() > gridSnakePositionsOperations.Length())
        __builtin_prefetch(gridSnakePositionsOperations.GetUnsafePtr() + gridSnakePositionsOperations.Length(), 1);
}

// Extends the history by one straight step up to the given time. Steering input is recorded even
// when the buffer does not take the new point.
void SnakeModel::TryPredictNextHeadPosition(float time, const glm::vec3& moveDirection,
                                            const glm::vec3& targetDirection, std::optional<float> targetAngle) {
    if (snakePositionBuffer.positionCount() == 0) return;
    const SnakePosition newest = snakePositionBuffer.GetPositionAt(0);
    // A time at or before the newest point adds nothing, so the step below is positive.
    if (!(time > newest.time)) return;
    float dt = time - newest.time;
    float v = GetSpeed(isSpeedingUp);
    glm::vec3 candidate = newest.position + moveDirection * dt * v;
    candidate = ValidatePosition(candidate, newest.position);
    // The body grows by the distance moved until it reaches targetLength. At length 5 with a
    // target of 5.5, a step of 0.2 gives 5.2: head distance and length rise together, so the tail
    // stands still meanwhile. A smaller target takes effect at once. Ghost mode uses a fixed
    // length instead.
    float length = ghostModeActive
                       ? GetGhostModeCurrentLength()
                       : std::min(GroundDistance(newest.position, candidate) + newest.currentLength, targetLength);
    // Counted only when the buffer took the point, so the count matches the predicted points at
    // the front.
    if (snakePositionBuffer.TryInsertNewPosition(0, candidate, time, length)) ++predictedSnakePositionCount[0];
    if (movementControls != nullptr)
        RecordInputUpdate(
            InputUpdate{targetAngle.has_value() ? *targetAngle : AngleOf(targetDirection), time, isSpeedingUp ? 1 : 0});
}

bool SnakeModel::CanSpeedUp(float deltaTime) const {
    return ghostModeActive || _pelletCount - description_->speedUpPelletCountLoss * deltaTime > 0.005f;
}

bool SnakeModel::IsSpeedingUp(float deltaTime) const {
    return actionControls != nullptr && actionControls->isSpeedingUp() && CanSpeedUp(deltaTime);
}

void SnakeModel::UpdateLocalIsSpeedingUp(float deltaTime) {
    bool wasSpeedingUp = isSpeedingUp;
    isSpeedingUp = IsSpeedingUp(deltaTime);
    if (isSpeedingUp && !ghostModeActive) {
        // Capped at the pellets held, so the event reports what was really lost.
        float loss = std::min(_pelletCount, description_->speedUpPelletCountLoss * deltaTime);
        if (loss > 0.0f) {
            float left = _pelletCount - loss;
            SetPelletCount(left > 0.0f ? left : 0.0f);
            SpeedingUpLengthLostEvent(loss);
        } else if (!(_pelletCount > 0.0f)) {
            SetPelletCount(0.0f);
        }
    }
    // Tells running out from letting go: releasing the control with enough pellets left raises
    // just the change event below.
    if (wasSpeedingUp && !isSpeedingUp && !ghostModeActive &&
        !(_pelletCount - description_->speedUpPelletCountLoss * deltaTime > 0.005f))
        PelletsDepletedEvent();
    if (wasSpeedingUp != isSpeedingUp) IsSpeedingUpChangedEvent(isSpeedingUp);
}

// Rebuilds the body as an interpolated head, the history points between, and an interpolated tail.
// Most of last frame's body is reused where possible.
void SnakeModel::GenerateSnakePositions(float time) {
    int count = snakePositionBuffer.positionCount();
    if (count == 0) {
        snakePositionsCache.Clear();
        cachedBody_ = {};
        return;
    }
    SnakePosition head;
    // headIndex is the first history point behind the head, and so the first point of the body's
    // run.
    int headIndex = snakePositionBuffer.GenerateTimeLerpedSnakePosition(time, head);
    // The head borrows the id of the history point just ahead of the run, which keeps it apart
    // from the ids behind it for the search by id.
    head.id = snakePositionBuffer.GetPositionAt(headIndex - 1).id;
    const SnakePositionBufferStamp stamp = snakePositionBuffer.stamp();
    SnakePosition tail;
    // Distance travelled grows towards the head: a head at 120 with a length of 20 has its tail at
    // 100.
    const float tailDistance = head.distanceTravelled - head.currentLength;
    // The tail moves little from frame to frame: its search starts where the last one ended.
    int tailIndex = cachedBody_.valid
                        ? snakePositionBuffer.GenerateDistanceTravelledLerpedSnakePosition(
                              tailDistance, tail, cachedBody_.tail + (stamp.frontShift - cachedBody_.stamp.frontShift))
                        : snakePositionBuffer.GenerateDistanceTravelledLerpedSnakePosition(tailDistance, tail);
    // The body between head and tail is a run of the history's points, side by side.
    const int last = std::min(tailIndex, count);
    const int first = headIndex;
    // When head and tail fall between the same two history points, the run is empty and the body
    // is just those two ends.
    const int end = headIndex >= 0 && last > headIndex ? last : first;
    // Either way the cache now holds the head and the run, with no tail yet.
    if (!TryKeepCachedBody(stamp, head, first, end)) {
        snakePositionsCache.Clear();
        snakePositionsCache.Add(head);
        if (end > first) snakePositionsCache.AddRange(snakePositionBuffer.GetPositionsFrom(first), end - first);
    }
    // An index of count or more means the history is shorter than the body. The body then ends at
    // the oldest point.
    const bool hasTail = tailIndex < count;
    if (hasTail) snakePositionsCache.Add(tail);
    // Describes the cache as it stands now; TryKeepCachedBody checks its length against these
    // values next frame.
    cachedBody_ = CachedBody{true, hasTail, stamp, first, end, tailIndex};
    int n = snakePositionsCache.Length();
    // The point before the tail still carries its length to the next history point, but the body
    // ends sooner, at the tail.
    if (n >= 2)
        snakePositionsCache[n - 2].length =
            GroundDistance(snakePositionsCache[n - 2].position, snakePositionsCache[n - 1].position);
    snakePositionsCache[n - 1].length = 0.0f;
}

// Edits the cached body in place instead of copying the run again. Each refusal comes before the
// first change, so on false the caller can rebuild from an untouched cache.
bool SnakeModel::TryKeepCachedBody(const SnakePositionBufferStamp& stamp, const SnakePosition& head, int first,
                                   int end) {
    // The last frame's body, where it is now: only points added or removed at the ends since.
    const CachedBody& cached = cachedBody_;
    if (!cached.valid || cached.stamp.revision != stamp.revision) return false;
    // The cache may have been emptied since, as Reset does. An empty list always fails here,
    // because the head alone counts for one.
    if (snakePositionsCache.Length() != 1 + (cached.end - cached.first) + (cached.hasTail ? 1 : 0)) return false;
    // Example: last frame's run was 1 to 10 (first 1, end 11) and one point came in front, so
    // those points are now 2 to 11. With a new run of 1 to 10, points 2 to 10 are kept, point 11
    // is cut, and point 1 is put in front.
    const int shift = stamp.frontShift - cached.stamp.frontShift;
    const int oldFirst = cached.first + shift;
    const int oldEnd = cached.end + shift;
    const int kept = std::max(oldFirst, first);
    const int keptEnd = std::min(oldEnd, end);
    // Without an overlap there is nothing to reuse.
    if (kept >= keptEnd) return false;
    // Cut the old tail and the points after the kept run; the last two points of the old
    // body carry lengths to the old tail, and the oldest kept point may have lost its
    // length when older points were trimmed: those come again from the history.
    snakePositionsCache.Resize(1 + (keptEnd - oldFirst), engine::NativeArrayOptions::UninitializedMemory);
    for (int i = std::max(kept, std::min(oldEnd - 2, keptEnd - 1)); i < keptEnd; ++i)
        snakePositionsCache[1 + (i - oldFirst)] = snakePositionBuffer.GetPositionAt(i);
    // Cut the old head and the points before the kept run, then add the new points and head.
    snakePositionsCache.RemoveRangeAtFront(1 + (kept - oldFirst));
    // The new points go in before the head, so that the head ends up in slot 0.
    snakePositionsCache.InsertRangeAtFront(snakePositionBuffer.GetPositionsFrom(first), kept - first);
    snakePositionsCache.InsertAtFront(head);
    snakePositionsCache.AddRange(snakePositionBuffer.GetPositionsFrom(keptEnd), end - keptEnd);
    return true;
}

// Pushes a ghost-mode head out of obstacle lines; otherwise the candidate passes unchanged.
// Leaving one line can lead into another, so the search repeats from the new place, up to
// COLLISION_MAX_ITERATION_COUNT times, and then the last position stands.
glm::vec3 SnakeModel::ValidatePosition(const glm::vec3& candidate, const glm::vec3& previousHeadPosition) {
    if (!ghostModeActive || obstaclesGrid == nullptr) return candidate;
    glm::vec3 current = candidate;
    float r = scale * description_->colliderRadius;
    // The scratch lists live on the model: a remote snake's frame runs in a job, where no
    // pass may allocate once the lists have grown.
    for (int pass = 0; pass < COLLISION_MAX_ITERATION_COUNT; ++pass) {
        lineCollidersRetrieved.clear();
        newPositions.clear();
        // Ground coordinates: the y of these 2D vectors is the world's z.
        glm::vec2 center(current.x, current.z);
        obstaclesGrid->GetObjectsWithinDistance(center, r, lineCollidersRetrieved);
        for (ObstacleLine* line : lineCollidersRetrieved) {
            // The grid answers by distance alone, so each line still gets an exact test against
            // the circle.
            if (!CollisionUtils::CircleLineCollision(center, r, line->firstPoint(), line->secondPoint())) continue;
            glm::vec2 p = CollisionUtils::GetCircleLinePenetrationVector(center, r, line->firstPoint(),
                                                                         line->secondPoint(), line->normal());
            glm::vec2 n = MathUtils::Normalized(p);
            // One possible way out for each line touched. The extra SKIN_WIDTH leaves a small gap,
            // so the next pass does not find the same contact again.
            newPositions.push_back(center - p - n * SKIN_WIDTH);
        }
        if (newPositions.empty()) return current;
        glm::vec2 previous(previousHeadPosition.x, previousHeadPosition.z);
        std::size_t best = 0;
        // Of the ways out, the one nearest to the previous head wins, which favours the side the
        // snake came from. Squared distances are enough for comparing.
        float bestDistance = MathUtils::SqrMagnitudeDifference(newPositions[0], previous);
        for (std::size_t i = 1; i < newPositions.size(); ++i) {
            float d = MathUtils::SqrMagnitudeDifference(newPositions[i], previous);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        current = glm::vec3(newPositions[best].x, 0.0f, newPositions[best].y);
    }
    return current;
}

// Turns the head towards the line from the second body point to the first. Yaw follows it at once,
// while pitch and surface normal are smoothed.
void SnakeModel::InterpolateHeadRotation(float deltaTime) {
    if (!calculateRotation || snakePositionsCache.Length() < 2) return;
    // An infinite step asks for the final orientation straight away; it would be no use in the
    // smoothing formulas.
    if (!std::isfinite(deltaTime)) {
        SnapHeadRotation();
        return;
    }
    const SnakePosition& first = snakePositionsCache[0];
    const SnakePosition& second = snakePositionsCache[1];
    // With the two points almost on top of each other, the last direction is kept.
    if (!(GroundSqrDistance(first.position, second.position) < MIN_SQR_DISTANCE)) {
        glm::vec3 d = MathUtils::Normalized(first.position - second.position);
        float pitch = MathUtils::SmoothDamp(_headRotationDirection.y, d.y, headPitchVelocity, HEAD_PITCH_SMOOTH_TIME,
                                            std::numeric_limits<float>::infinity(), deltaTime);
        // Swapping in the smoothed pitch can change the vector's length; LookRotation normalizes
        // it again.
        _headRotationDirection = glm::vec3(d.x, pitch, d.z);
        headRotationAngle = std::atan2(d.z, d.x) * RAD_TO_DEG;
    }
    currentSurfaceNormal = SmoothDamp(currentSurfaceNormal, first.surfaceNormal, surfaceNormalVelocity,
                                      SURFACE_NORMAL_SMOOTH_TIME, deltaTime);
    headRotation = LookRotation(_headRotationDirection, currentSurfaceNormal);
}

void SnakeModel::SnapHeadRotation() {
    if (snakePositionsCache.Length() < 2) return;
    const SnakePosition& first = snakePositionsCache[0];
    const SnakePosition& second = snakePositionsCache[1];
    if (!(GroundSqrDistance(first.position, second.position) < MIN_SQR_DISTANCE)) {
        SetHeadRotationDirection(MathUtils::Normalized(first.position - second.position));
        // The velocities are cleared here and below so that later smoothing starts from rest, not
        // with the speed of the old motion.
        headPitchVelocity = 0.0f;
    }
    currentSurfaceNormal = first.surfaceNormal;
    surfaceNormalVelocity = glm::vec3(0.0f);
    headRotation = LookRotation(_headRotationDirection, currentSurfaceNormal);
}

// While this is off, InterpolateHeadRotation leaves the head as it is. Turning it on snaps a snake
// without controls to its body; a steered one is left to the smoothing.
void SnakeModel::SetCalculateRotation(bool value) {
    calculateRotation = value;
    if (value && movementControls == nullptr) SnapHeadRotation();
}

void SnakeModel::GenerateSnake(float time, float rotationDeltaTime) {
    GenerateSnakePositions(time);
    InterpolateHeadRotation(rotationDeltaTime);
    // A body of fewer than two points leaves the grid entries as they are.
    if (snakePositionsCache.Length() < 2) return;
    RemoveHeadAndTailGridSnakePositions();
    RemoveOldGridSnakePositions();
    AddNewGridSnakePositions();
}

// ---- views

void SnakeModel::CreateNeckSnakePosition(SnakePosition& neck) const {
    // Finds the point one head length behind the head by adding up the lengths from the front.
    int n = snakePositionsCache.Length();
    if (n < 2) {
        neck = n == 1 ? snakePositionsCache[0] : SnakePosition{};
        return;
    }
    float h = headLength();
    int k = 0;
    float sum = 0.0f;
    float before = 0.0f;
    if (n >= 3) {
        for (k = 0;; ++k) {
            // Stops at the last segment at the latest, so that k + 1 is still a point of the body.
            before = sum;
            sum += snakePositionsCache[k].length;
            if (sum >= h || k >= n - 2) break;
        }
    }
    const SnakePosition& newer = snakePositionsCache[k];
    // The fraction runs from the older point to the newer. With a head length of 1 and segments of
    // 0.4 and 0.8, k is 1 and before is 0.4, so it is 1 - 0.6 / 0.8 = 0.25.
    neck =
        SnakePosition::LerpNewPosition(newer.id, snakePositionsCache[k + 1], newer, 1.0f - (h - before) / newer.length);
}

void SnakeModel::CreateTailStartSnakePosition(float distanceTravelled, SnakePosition& tailStart) const {
    const int n = snakePositionsCache.Length();
    // Without a usable body there is nothing to guess from, so the search runs without a hint.
    if (!cachedBody_.valid || n < 2) {
        snakePositionBuffer.GenerateDistanceTravelledLerpedSnakePosition(distanceTravelled, tailStart);
        return;
    }
    // The tail's start lies on the body, whose points are the history's first .. tail: its index
    // is guessed from where its distance falls between the body's ends (the points lie about
    // evenly), and the search starts there.
    const float tail = snakePositionsCache[n - 1].distanceTravelled;
    const float span = snakePositionsCache[0].distanceTravelled - tail;
    const float along = (distanceTravelled - tail) / span;
    int hint = cachedBody_.tail;
    // Also turns away the infinity or NaN that a zero span gives; the hint then stays at the tail.
    // Otherwise, with a run from 1 to a tail index of 41, a start a quarter of the way along gives
    // 41 - 10 = 31.
    if (along > 0.0f && along <= 1.0f)
        hint -= static_cast<int>(along * static_cast<float>(cachedBody_.tail - cachedBody_.first));
    snakePositionBuffer.GenerateDistanceTravelledLerpedSnakePosition(distanceTravelled, tailStart, hint);
}

engine::NativeArray<SnakePosition> SnakeModel::snakePositionsAfterHead() const {
    int n = snakePositionsCache.Length();
    float h = headLength();
    float sum = 0.0f;
    int i = 0;
    while (i < n && sum < h) sum += snakePositionsCache[i++].length;
    if (sum < h) i = n;
    // A view into the cache's own memory, not a copy: it must not be kept past the next change to
    // the body. It is empty when the head covers the whole body.
    return engine::NativeArray<SnakePosition>::ConvertExistingData(snakePositionsCache.GetUnsafePtr() + i, n - i,
                                                                   snakePositionsCache.GetSafetyHandle());
}

glm::vec3 SnakeModel::headPosition() const {
    // Reads the stored flag, not the clock, so the egg's position is returned until a call to
    // IsHatched has seen the hatch time pass.
    if (!_isHatched || !hasSnakePositions()) return eggPosition;
    return snakePositionsCache[0].position;
}

glm::vec3 SnakeModel::GetDirectionFromAngle(float angle) {
    float radians = angle * SNAKE_DEG_TO_RAD;
    return glm::vec3(std::cos(radians), 0.0f, std::sin(radians));
}

// Keeps the angle in step with the vector, since headDirection is worked out from the angle.
void SnakeModel::SetHeadRotationDirection(const glm::vec3& value) {
    _headRotationDirection = value;
    headRotationAngle = std::atan2(value.z, value.x) * RAD_TO_DEG;
}

bool SnakeModel::isBot() const { return playerModel != nullptr && playerModel->isBot; }

const PlayerSkin* SnakeModel::playerSkin() const { return playerModel != nullptr ? &playerModel->playerSkin : nullptr; }

const std::vector<const SnakeSegmentDescription*>& SnakeModel::segmentDescriptions() const {
    // A lasting empty list, so that a reference can be returned when there is no player.
    static const std::vector<const SnakeSegmentDescription*> none;
    return playerModel != nullptr ? playerModel->playerSkin.segmentDescriptions : none;
}

const std::vector<const SnakeSkinColorDescription*>& SnakeModel::segmentColorDescriptions() const {
    static const std::vector<const SnakeSkinColorDescription*> none;
    return playerModel != nullptr ? playerModel->playerSkin.segmentColorDescriptions : none;
}

const SnakeSkinItemDescription* SnakeModel::snakeSkinItemDescription() const {
    return playerModel != nullptr ? playerModel->playerSkin.snakeSkinItemDescription : nullptr;
}

const SnakeSkinColorDescription* SnakeModel::tailColorDescription() const {
    return playerModel != nullptr ? playerModel->playerSkin.tailColorDescription : nullptr;
}

ISnakeView* SnakeModel::CreateView(engine::Transform* parent, engine::Camera* playerCamera, IGameClient* localClient,
                                   ScrollingCombatTextPool* combatTextPool, GamePreloader* preloader) {
    ISnakeViewFactory* factory = ISnakeViewFactory::current();
    return factory != nullptr ? factory->CreateView(*this, parent, playerCamera, localClient, combatTextPool, preloader)
                              : nullptr;
}

int SnakeModel::GetSnakePositionIndex(std::int32_t pointId) const {
    SnakePosition key;
    // Just the id is filled in, as the search compares nothing else. It relies on the body's ids
    // being in order.
    key.id = pointId;
    return NativeArrayUtils::BinarySearch(snakePositionsCache.GetUnsafePtr(), key, 0, snakePositionsCache.Length() - 1,
                                          SnakePosition::idComparer);
}

// ---- controls

void SnakeModel::SetActionControls(IActionControls* controls) {
    actionControls = controls;
    // The old subscription goes first, so the snake never listens to two controls. The handler
    // captures this model, which is why Reset and Destroy drop it too.
    powerUpUsedSubscription_ = {};
    if (controls != nullptr)
        powerUpUsedSubscription_ = controls->PowerUpUsedEvent.Subscribe([this]() { OnPowerUpUsed(); });
}

void SnakeModel::SetMovementControls(IMovementControls* controls) {
    // Follow-target controls hold on: other controls, or null, do not replace them.
    if (dynamic_cast<FollowTargetControls*>(movementControls) != nullptr) {
        if (dynamic_cast<FollowTargetControls*>(controls) == nullptr) return;
    }
    movementControls = controls;
    // Gives the snake a heading even if the next updates may not change the target direction.
    if (controls != nullptr) currentTargetDirection = controls->direction();
}

bool SnakeModel::IsPowerupUsed(float clientTime) {
    return actionControls != nullptr && actionControls->isPowerUpUsed() && IsHatched(clientTime);
}

void SnakeModel::SetInputReplayed(bool value) {
    inputReplayed_ = value;
    // Once input is no longer replayed, RecordInputUpdate overwrites slot 0, so the list must
    // shrink to one record. The newest is moved there first, as it is the one
    // TryGetLastInputUpdate returns.
    if (value || inputUpdates.Length() <= 1) return;
    inputUpdates[0] = inputUpdates[inputUpdates.Length() - 1];
    inputUpdates.Resize(1, engine::NativeArrayOptions::UninitializedMemory);
}

bool SnakeModel::TryGetLastInputUpdate(InputUpdate& update) const {
    if (inputUpdates.Length() == 0) {
        update = InputUpdate{};
        return false;
    }
    update = inputUpdates[inputUpdates.Length() - 1];
    return true;
}

// ---- pellets

void SnakeModel::SetPelletCount(float value) {
    // The count starts at -1, so the first call goes through even with 0 and sets the length and
    // scale.
    if (value == _pelletCount) return;
    _pelletCount = value;
    // Scale follows from length, so the order matters. This is the length to reach; the body
    // approaches it as the head moves.
    targetLength = description_->GetLengthForPelletCount(value);
    scale = scaleMultiplierCurve.Evaluate(description_->GetScaleNormalized(targetLength));
    LengthModifiedEvent();
}

// Raises two events when the count changes: LengthModifiedEvent from SetPelletCount, then the one
// with the amount. An amount of 0 raises just the second.
void SnakeModel::AddPelletCount(std::uint32_t amount) {
    SetPelletCount(_pelletCount + static_cast<float>(amount));
    PelletCountAddedEvent(amount);
}

bool SnakeModel::TakeDamage(float damage, float& applied) {
    // With 3 pellets, a damage of 5 applies 3 and returns true. A damage of exactly 3 also empties
    // the snake but returns false.
    applied = std::min(damage, _pelletCount);
    SetPelletCount(_pelletCount - applied);
    DamageTakenEvent();
    return applied < damage;
}

bool SnakeModel::TakeDamage(float damage) {
    float applied = 0.0f;
    return TakeDamage(damage, applied);
}

// The event fires on a real change only, after the flag is set. The fixed ghost length shows from
// the next predicted point.
void SnakeModel::SetGhostModeActive(bool value) {
    if (ghostModeActive == value) return;
    ghostModeActive = value;
    GhostModeActiveStateChangedEvent(value);
}

// Sets the flag alone and drains no pellets, unlike UpdateLocalIsSpeedingUp.
void SnakeModel::SetIsSpeedingUp(bool value) {
    if (isSpeedingUp == value) return;
    isSpeedingUp = value;
    IsSpeedingUpChangedEvent(value);
}

}  // namespace brenmoor
