/*
 * Brings a snake's position buffer up to date with the server in three stages: predicted positions
 * are cleared, the pending states are inserted with body lengths rebuilt along the way, and then
 * the received body positions go in as a batch. After insertions behind the front, the grid's
 * entries are trimmed by position id to match the buffer.
 */
#include "simulation/snake/ApplyServerPositionsJob.h"

#include <cmath>

#include "core/utils/MathUtils.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

void ApplyServerPositionsJob::Execute() {
    SnakeModel::ClearPredictedSnakePositions(predictedSnakePositionCount, gridSnakePositions,
                                             gridSnakePositionsOperations, snakePositionBuffer);
    // Body time never lies before the hatching.
    time = std::max(time, hatchTime);

    if (pendingSnakePositions.Length() > 0) {
        glm::vec3 reference;
        float length;
        const PendingSnakePosition& first = pendingSnakePositions[0];
        int count = snakePositionBuffer.positionCount();
        // Picks the point and length from which growth is measured. When the first pending state
        // is not older than the body, it is its own reference and adds no distance.
        if (!(first.time < time)) {
            reference = first.position;
            length = currentLength;
        } else if (count > 0 &&
                   !(snakePositionBuffer.GetPositionAt(0).time < time - headDistance / description.speed)) {
            // The front of the buffer serves if it is recent enough: with headDistance 2 and speed
            // 4 it may lie up to 0.5 seconds before time.
            const SnakePosition& newest = snakePositionBuffer.GetPositionAt(0);
            reference = glm::vec3(newest.position.x, 0.0f, newest.position.z);
            length = newest.currentLength;
        } else {
            reference = positions.Length() > 0 ? positions[0] : first.position;
            length = currentLength;
        }
        for (int i = 0; i < pendingSnakePositions.Length(); ++i) {
            const PendingSnakePosition q = pendingSnakePositions[i];
            int index = snakePositionBuffer.GetInsertionIndex(q.time);
            bool inserted;
            if (index == 0) {
                // Length grows by the distance moved, up to what the pellets allow: 5 plus a move
                // of 3 under a limit of 7 gives 7. Only states at the front carry a length.
                length = std::min(length + std::sqrt(MathUtils::SqrMagnitudeDifference(reference, q.position)),
                                  description.GetLengthForPelletCount(static_cast<float>(q.pelletCount)));
                inserted = snakePositionBuffer.TryInsertNewPosition(index, q.position, q.time, length);
            } else {
                inserted = snakePositionBuffer.TryInsertNewPosition(index, q.position, q.time);
            }
            if (!inserted) continue;
            if (index == 0) {
                // The next state's distance is measured from this one.
                reference = q.position;
            } else {
                SnakeModel::RemoveGridCellSnakePositionsAboveId(snakePositionBuffer.GetPositionAt(index).id,
                                                                gridSnakePositions, gridSnakePositionsOperations);
            }
        }
        // The list is shared with the model, so clearing it keeps these states from being merged
        // again.
        pendingSnakePositions.Clear();
    }

    int insertionIndex = 0;
    int inserted = snakePositionBuffer.TryInsertNewPositions(positions, time, headDistance, currentLength,
                                                             description.speed, insertionIndex);
    if (gridSnakePositions.Count() > 0) {
        // Index just past the batch: insertionIndex 3 with 4 inserted gives 7. If the buffer has
        // no point there, the id passed on is 0.
        int at = insertionIndex + inserted;
        std::int32_t id =
            at >= 0 && at < snakePositionBuffer.positionCount() ? snakePositionBuffer.GetPositionAt(at).id : 0;
        SnakeModel::RemoveGridCellSnakePositionsAboveId(id, gridSnakePositions, gridSnakePositionsOperations);
    }
}

}  // namespace brenmoor
