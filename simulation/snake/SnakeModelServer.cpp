// Merging the server's states and segments into the path, and the body's grid mirror.
#include <algorithm>
#include <cmath>

#include "core/utils/MathUtils.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"

namespace brenmoor {

// While the snake is not updated, states wait in pendingSnakePositions. Before hatching they can
// only refresh the egg. After that a state either becomes the newest confirmed point, with the
// prediction rebuilt on top, or is slotted in further back as a late arrival.
void SnakeModel::ApplyServerState(const SnakeServerState& state, float time, std::optional<float> headingAtTime,
                                  std::optional<float> turningSpeedAtTime) {
    glm::vec3 position = level->GetGlobalPosition(state.position);
    if (!isUpdated) {
        // States from before hatchTime are dropped here, while one stamped exactly hatchTime is
        // kept.
        if (!(time < hatchTime)) pendingSnakePositions.Add(PendingSnakePosition{time, position, state.pelletCount});
        return;
    }
    if (time < hatchTime) {
        int count = snakePositionBuffer.positionCount();
        // Once the newest point is later than hatchTime, the path has left the egg and a delayed
        // egg state must not touch it.
        if (count == 0 || !(snakePositionBuffer.GetPositionAt(0).time > hatchTime))
            snakePositionBuffer.RefreshEggPositions(eggPosition, position);
        return;
    }
    int index = snakePositionBuffer.GetInsertionIndex(time);
    int predicted = predictedSnakePositionCount[0];
    // Index 0 is the newest point and the predicted ones fill the front. With 3 predicted points,
    // index 3 still lies ahead of every confirmed point, so the prediction is thrown away and
    // redone. Index 4 falls behind a confirmed point and takes the other branch.
    if (index <= predicted) {
        ClearPredictedSnakePositions(predictedSnakePositionCount, gridSnakePositions, gridSnakePositionsOperations,
                                     snakePositionBuffer);
        // Without movement controls the server decides both values. With them the speed-up flag
        // stays local, and the pellet count is taken over only while the snake is not speeding up.
        if (movementControls == nullptr) {
            SetPelletCount(static_cast<float>(state.pelletCount));
            SetIsSpeedingUp(state.speedup);
        } else if (!isSpeedingUp) {
            SetPelletCount(static_cast<float>(state.pelletCount));
        }
        float length;
        if (ghostModeActive) {
            length = GetGhostModeCurrentLength();
        } else {
            float behind = 0.0f;
            float newestLength = 0.0f;
            if (snakePositionBuffer.positionCount() > 0) {
                const SnakePosition& newest = snakePositionBuffer.GetPositionAt(0);
                behind = GroundDistance(newest.position, position);
                newestLength = newest.currentLength;
            }
            // The body grows by no more than the ground the head has covered. From length 10 with
            // the head 0.5 further on, a pellet length of 12 gives 10.5, while a pellet length of
            // 9 gives 9 at once.
            length = std::min(behind + newestLength,
                              description_->GetLengthForPelletCount(static_cast<float>(state.pelletCount)));
        }
        snakePositionBuffer.TryInsertNewPosition(0, position, time, length);
        // Recorded inputs newer than the front point are replayed on top of it, so this has to
        // follow the insertion.
        if (movementControls != nullptr && snakePositionBuffer.positionCount() > 0)
            CreatePredictedSnakePositions(snakePositionBuffer.GetPositionAt(0).time, headingAtTime, turningSpeedAtTime);
    } else {
        if (gridSnakePositions.Count() > 0) {
            // The id must be read before the insertion, while index still names the point the new
            // one will push back. Mirrored points newer than it leave the mirror and can be queued
            // again by AddNewGridSnakePositions. At the far end of the path there is no such
            // point, and id 0 clears every positive id.
            std::int32_t id =
                index < snakePositionBuffer.positionCount() ? snakePositionBuffer.GetPositionAt(index).id : 0;
            RemoveGridCellSnakePositionsAboveId(id, gridSnakePositions, gridSnakePositionsOperations);
        }
        snakePositionBuffer.TryInsertNewPosition(index, position, time);
    }
}

// Replays the inputs recorded after startTime, each adding at most one point at the front of the
// path. The optional heading and turning speed replace the current ones first; without them the
// replay continues from the present values.
void SnakeModel::CreatePredictedSnakePositions(float startTime, std::optional<float> headingAtStart,
                                               std::optional<float> turningSpeedAtStart) {
    // Inputs are recorded in time order: drop the newest one not after startTime and all before it.
    int drop = 0;
    // With inputs at 1.0, 1.1 and 1.2 and startTime 1.1, the scan stops at index 1, so drop is 2
    // and only the input at 1.2 remains.
    for (int i = inputUpdates.Length() - 1; i >= 0; --i) {
        if (!(inputUpdates[i].time > startTime)) {
            drop = i + 1;
            break;
        }
    }
    if (drop > 0) {
        int left = inputUpdates.Length() - drop;
        InputUpdate* data = inputUpdates.GetUnsafePtr();
        // The ranges may overlap, which std::copy permits here because the destination begins
        // before the source.
        std::copy(data + drop, data + drop + left, data);
        inputUpdates.Resize(left, engine::NativeArrayOptions::UninitializedMemory);
    }
    if (headingAtStart.has_value()) currentDirectionAngle = *headingAtStart;
    if (turningSpeedAtStart.has_value()) currentDirectionVelocity = *turningSpeedAtStart;
    for (int i = 0; i < inputUpdates.Length(); ++i) {
        const InputUpdate u = inputUpdates[i];
        // Each step covers the time since the previous input: from 1.0, inputs at 1.1 and 1.3 give
        // steps of 0.1 and 0.2.
        float dt = u.time - startTime;
        startTime = u.time;
        currentDirectionAngle =
            MathUtils::SmoothDampAngle(currentDirectionAngle, u.targetDirectionAngle, currentDirectionVelocity,
                                       description_->rotationSmoothTime, description_->maxRotationSpeed, dt);
        float step = dt * GetSpeed(u.isSpeedingUp());
        // With no point to extend, the heading still advances through the remaining inputs.
        if (snakePositionBuffer.positionCount() == 0) continue;
        const SnakePosition newest = snakePositionBuffer.GetPositionAt(0);
        glm::vec3 candidate = newest.position + GetDirectionFromAngle(currentDirectionAngle) * step;
        candidate = ValidatePosition(candidate, newest.position);
        float length =
            ghostModeActive ? GetGhostModeCurrentLength() : std::min(step + newest.currentLength, targetLength);
        // Only accepted points are counted, because ClearPredictedSnakePositions removes exactly
        // that many from the front.
        if (snakePositionBuffer.TryInsertNewPosition(0, candidate, u.time, length)) ++predictedSnakePositionCount[0];
    }
}

// Takes the predicted points off the front of the path and as many entries off the mirror,
// queueing a grid deletion for each entry. Both removals are capped, since either list may hold
// fewer points than the count.
void SnakeModel::ClearPredictedSnakePositions(engine::NativeArray<std::int32_t>& predictedCount,
                                              NativeScrollToFrontList<Grid2DMaxRadiusObject>& mirror,
                                              engine::NativeList<GridSnakePositionOperation>& operations,
                                              SnakePositionBuffer& buffer) {
    int c = predictedCount[0];
    if (c == 0) return;
    buffer.RemoveSnakePositionsRange(0, std::min(c, buffer.positionCount()));
    predictedCount[0] = 0;
    int removed = std::min(c, mirror.Count());
    for (int i = 0; i < removed; ++i)
        operations.Add(GridSnakePositionOperation{mirror[i], GridOperationType::Deletion});
    mirror.RemoveRange(0, removed);
}

// Relies on the mirror's ids falling from front to back, so it can stop at the first id that is
// not above the limit. With ids 9, 8, 7, 5 and limit 7, entries 9 and 8 go.
void SnakeModel::RemoveGridCellSnakePositionsAboveId(std::int32_t id,
                                                     NativeScrollToFrontList<Grid2DMaxRadiusObject>& mirror,
                                                     engine::NativeList<GridSnakePositionOperation>& operations) {
    int removed = 0;
    while (removed < mirror.Count() && mirror[removed].id > id) {
        operations.Add(GridSnakePositionOperation{mirror[removed], GridOperationType::Deletion});
        ++removed;
    }
    mirror.RemoveRange(0, removed);
}

void SnakeModel::ApplyServerPositions(float time, float headDistance, const std::vector<glm::vec3>& positions,
                                      float currentLength) {
    applyServerPositionsJob.headDistance = headDistance;
    applyServerPositionsJob.currentLength = std::max(currentLength, description_->startLength);
    // The job runs here and now and only reads the points: it reads the caller's in place.
    applyServerPositionsJob.positions = engine::NativeArray<glm::vec3>::ConvertExistingData(
        const_cast<glm::vec3*>(positions.data()), static_cast<int>(positions.size()));
    // Points sent for a moment before hatching are stamped with hatchTime. The egg test below
    // still uses the unclamped time.
    applyServerPositionsJob.time = std::max(time, hatchTime);
    ApplyServerPositionsJob job = applyServerPositionsJob;
    job.Execute();
    // The view refers to the caller's vector, so it is dropped before returning and cannot outlive
    // that storage.
    applyServerPositionsJob.positions = {};
    int count = snakePositionBuffer.positionCount();
    if (time < hatchTime && count > 0) {
        glm::vec3 newest = snakePositionBuffer.GetPositionAt(0).position;
        glm::vec3 oldest = snakePositionBuffer.GetPositionAt(count - 1).position;
        // The egg sits midway between the two ends of the path: ends at z 0 and z 4 put it at z 2.
        eggPosition = (newest + oldest) * 0.5f;
    }
}

void SnakeModel::SetIsUpdated(bool value, float clientTime) {
    // The event goes out before the field changes, so a handler reading isUpdated still sees the
    // old value.
    if (value != isUpdated) IsUpdatedModifiedEvent(value);
    isUpdated = value;
    if (value) {
        // An empty cache shows that the body has not been built yet, and a path needs two points
        // to form a segment.
        if (snakePositionsCache.Length() == 0 && snakePositionBuffer.positionCount() >= 2) {
            // The whole body enters at once: its lists get room for all of it in one go.
            const int points = snakePositionBuffer.positionCount() + 1;
            if (snakePositionsCache.Capacity() < points) snakePositionsCache.SetCapacity(points);
            GenerateSnakePositions(GetInterpolationTime(clientTime));
            AddNewGridSnakePositions();
            SnapHeadRotation();
        }
    } else {
        // Path, cache and predicted count are reset together, because a leftover count would make
        // the next clear remove real points. The grid is emptied from the mirror, which does not
        // depend on the path.
        snakePositionBuffer.Clear();
        snakePositionsCache.Clear();
        predictedSnakePositionCount[0] = 0;
        RemoveAllGridSnakePositions();
    }
}

Grid2DMaxRadiusObject SnakeModel::CreateGridSnakePosition(std::int32_t pointId, const glm::vec2& groundPosition) const {
    return Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::GetTypeId(id_), pointId, groundPosition};
}

// Drops both ends of the mirror, then everything from the cached head's id upwards. With mirror
// ids 9, 8, 7, 6 and cached head 8, the entries 6, 9 and 8 go and 7 stays. When the mirror is not
// empty, the cache must hold at least one point.
void SnakeModel::RemoveHeadAndTailGridSnakePositions() {
    if (gridSnakePositions.Count() == 0) return;
    int last = gridSnakePositions.Count() - 1;
    gridSnakePositionsOperations.Add(GridSnakePositionOperation{gridSnakePositions[last], GridOperationType::Deletion});
    gridSnakePositions.RemoveAt(last);
    if (gridSnakePositions.Count() > 0) {
        gridSnakePositionsOperations.Add(
            GridSnakePositionOperation{gridSnakePositions[0], GridOperationType::Deletion});
        gridSnakePositions.RemoveAt(0);
    }
    std::int32_t headId = snakePositionsCache[0].id;
    int removed = 0;
    while (removed < gridSnakePositions.Count() && !(gridSnakePositions[removed].id < headId)) {
        gridSnakePositionsOperations.Add(
            GridSnakePositionOperation{gridSnakePositions[removed], GridOperationType::Deletion});
        ++removed;
    }
    gridSnakePositions.RemoveRange(0, removed);
}

// Trims the back of the mirror up to the cache's next-to-last point. With cached ids 9, 8, 7, 6
// the limit is 7, so a mirror of 8, 7, 6, 5 loses 5 and 6. The cached last point is then missing
// and can be appended afresh.
void SnakeModel::RemoveOldGridSnakePositions() {
    int n = snakePositionsCache.Length();
    if (n < 2) return;
    std::int32_t id = snakePositionsCache[n - 2].id;
    int count = gridSnakePositions.Count();
    int first = count;
    while (first > 0 && gridSnakePositions[first - 1].id < id) {
        --first;
        gridSnakePositionsOperations.Add(
            GridSnakePositionOperation{gridSnakePositions[first], GridOperationType::Deletion});
    }
    gridSnakePositions.RemoveRange(first, count - first);
}

// Brings the mirror level with the cache, provided the mirror matches an unbroken run of it. With
// cached ids 9, 8, 7, 6, 5 and mirror 7, 6, leading is 2 and appended is 4, so 9, 8 and 5 are
// added.
void SnakeModel::AddNewGridSnakePositions() {
    const int n = snakePositionsCache.Length();
    const int mirrored = gridSnakePositions.Count();
    // With an empty mirror and positive ids, leading stops at n - 1 and the last point joins
    // through the back loop. Three points give 2 leading and 1 appended.
    std::int32_t c = mirrored == 0 ? 0 : gridSnakePositions[0].id;
    int leading = 0;
    while (leading < n - 1 && snakePositionsCache[leading].id > c) ++leading;
    // Points leading .. appended - 1 are mirrored already; those from appended on join at the back.
    const int appended = mirrored + leading;
    const int added = leading + std::max(n - appended, 0);
    if (added == 0) return;
    // Room for all at once; a list that must grow doubles, as it would point by point.
    const auto reserve = [](auto& list, int needed) {
        // With capacity 8, a need of 9 grows the list to 16 and a need of 40 grows it to 40.
        if (list.Capacity() < needed) list.SetCapacity(std::max(needed, 2 * list.Capacity()));
    };
    reserve(gridSnakePositionsOperations, gridSnakePositionsOperations.Length() + added);
    reserve(gridSnakePositions, mirrored + added);
    const auto objectOf = [this](int i) {
        const SnakePosition& point = snakePositionsCache[i];
        return CreateGridSnakePosition(point.id, point.gridPosition());
    };
    // The operations go head first; the mirror takes the points at its back first, then the
    // leading ones at its front, the nearest first: each enters where the list has a free slot.
    for (int i = 0; i < leading; ++i)
        gridSnakePositionsOperations.AddNoResize(GridSnakePositionOperation{objectOf(i), GridOperationType::Insertion});
    for (int i = appended; i < n; ++i) {
        const Grid2DMaxRadiusObject object = objectOf(i);
        gridSnakePositions.Add(object);
        gridSnakePositionsOperations.AddNoResize(GridSnakePositionOperation{object, GridOperationType::Insertion});
    }
    // Walking backwards while inserting at index 0 leaves the newest point at the front, which
    // keeps the ids descending.
    for (int i = leading - 1; i >= 0; --i) gridSnakePositions.Insert(0, objectOf(i));
}

// Applies the queue in the order it was filled, so a point deleted and then inserted again ends up
// in the grid. Without a grid the queue is still emptied, and those changes are not replayed
// later.
void SnakeModel::ProcessGridModifications() {
    if (gridReference != nullptr) {
        Grid2DMaxRadius& grid = gridReference->GetGrid();
        for (int i = 0; i < gridSnakePositionsOperations.Length(); ++i) {
            const GridSnakePositionOperation& operation = gridSnakePositionsOperations[i];
            if (operation.operationType == GridOperationType::Deletion)
                grid.Remove(operation.gridSnakePosition);
            else
                grid.Insert(operation.gridSnakePosition);
        }
    }
    gridSnakePositionsOperations.Clear();
}

void SnakeModel::RemoveAllGridSnakePositions() {
    // Queued changes land first so that no queued insertion brings a removed object back.
    ProcessGridModifications();
    if (gridReference != nullptr) {
        Grid2DMaxRadius& grid = gridReference->GetGrid();
        for (int i = 0; i < gridSnakePositions.Count(); ++i) grid.Remove(gridSnakePositions[i]);
    }
    gridSnakePositions.Clear();
}

void SnakeModel::ForceTime(float time) {
    if (snakePositionBuffer.positionCount() == 0) return;
    // The offset is what moves the newest point to the requested time: from 10.5 to 12.0 it is
    // 1.5.
    snakePositionBuffer.AddTimeOffsetToSnakePositions(time - snakePositionBuffer.GetPositionAt(0).time);
}

}  // namespace brenmoor
