/*
 * Keeps the positions a previewed snake has passed through and turns them into the body's outline
 * at one moment. AddPosition fills the buffer, then GenerateSnakePositions rebuilds the cache from
 * it, ordered from head to tail. The head and neck queries read that cache, so they reflect the
 * last generated time, while the tail start query reads the buffer directly. Destroy frees the
 * persistent lists and has to be called by the owner.
 */
#include "presentation/preview/SnakeRenderModel.h"

#include <algorithm>

namespace brenmoor {

SnakeRenderModel::SnakeRenderModel(const SnakeSkinItemDescription* skin,
                                   std::vector<const SnakeSegmentDescription*> segments,
                                   std::vector<const SnakeSkinColorDescription*> segmentColors,
                                   const SnakeSkinColorDescription* tail, float length)
    : segmentDescriptionList(std::move(segments)),
      segmentColorDescriptionList(std::move(segmentColors)),
      skinItemDescription(skin),
      tailColor(tail),
      targetLength(length),
      snakePositionBuffer(true),
      gridSnakePositions(0, engine::Allocator::Persistent),
      gridSnakePositionsOperations(0, engine::Allocator::Persistent),
      snakePositionsCache(16, engine::Allocator::Persistent) {}

void SnakeRenderModel::AddPosition(const glm::vec3& position, float time) {
    const int index = snakePositionBuffer.GetInsertionIndex(time);
    std::optional<float> currentLength;
    // Index 0 means newer than everything stored. Only then is the length worked out here: with a
    // target of 5, a newest length of 4.8 and a step of 0.5, the result is capped at 5. Older
    // insertions pass no length.
    if (index == 0) {
        if (snakePositionBuffer.positionCount() == 0) {
            currentLength = 0.0f;
        } else {
            const SnakePosition& newest = snakePositionBuffer.GetPositionAt(0);
            currentLength = std::min(targetLength, GroundDistance(newest.position, position) + newest.currentLength);
        }
    }
    snakePositionBuffer.TryInsertNewPosition(index, position, time, currentLength);
}

void SnakeRenderModel::GenerateSnakePositions(float time) {
    snakePositionsCache.Clear();
    const int count = snakePositionBuffer.positionCount();
    if (count == 0) return;
    SnakePosition head;
    const int headIndex = snakePositionBuffer.GenerateTimeLerpedSnakePosition(time, head);
    // Takes the id of the next newer stored position, or of the newest one when the head lies at
    // or before index 0.
    head.id = snakePositionBuffer.GetPositionAt(std::max(headIndex - 1, 0)).id;
    snakePositionsCache.Add(head);
    SnakePosition tail;
    // The tail lies one body length behind the head, measured in distance travelled.
    const int tailIndex = snakePositionBuffer.GenerateDistanceTravelledLerpedSnakePosition(
        head.distanceTravelled - head.currentLength, tail);
    for (int i = headIndex; i < tailIndex; ++i) snakePositionsCache.Add(snakePositionBuffer.GetPositionAt(i));
    if (tailIndex < count) snakePositionsCache.Add(tail);
    const int n = snakePositionsCache.Length();
    // Each length runs to the next older entry. The entry before the last may now be followed by
    // the interpolated tail instead of its stored neighbour, so its length is measured again.
    if (n >= 2)
        snakePositionsCache[n - 2].length =
            GroundDistance(snakePositionsCache[n - 2].position, snakePositionsCache[n - 1].position);
    snakePositionsCache[n - 1].length = 0.0f;
}

glm::vec3 SnakeRenderModel::headPosition() const {
    return snakePositionsCache.Length() > 0 ? snakePositionsCache[0].position : glm::vec3(0.0f);
}

void SnakeRenderModel::CreateNeckSnakePosition(SnakePosition& neck) const {
    const int n = snakePositionsCache.Length();
    if (n < 2) {
        neck = n == 1 ? snakePositionsCache[0] : SnakePosition{};
        return;
    }
    const float h = headLength();
    int k = 0;
    float before = 0.0f;
    if (n > 2 && snakePositionsCache[0].length < h) {
        float sum = snakePositionsCache[0].length;
        k = 1;
        while (true) {
            before = sum;
            sum += snakePositionsCache[k].length;
            // Stops at n - 2 at the latest, because the interpolation below reads entry k + 1.
            if (sum >= h || k >= n - 2) break;
            ++k;
        }
    }
    const SnakePosition& newer = snakePositionsCache[k];
    const float t = newer.length > 0.0f ? 1.0f - (h - before) / newer.length : 0.0f;
    neck = SnakePosition::LerpNewPosition(newer.id, snakePositionsCache[k + 1], newer, t);
}

void SnakeRenderModel::CreateTailStartSnakePosition(float distanceTravelled, SnakePosition& position) const {
    snakePositionBuffer.GenerateDistanceTravelledLerpedSnakePosition(distanceTravelled, position);
}

// Empties the lists but keeps them allocated for reuse; lists already disposed are skipped.
void SnakeRenderModel::Reset() {
    snakePositionBuffer.Clear();
    if (gridSnakePositions.IsCreated()) gridSnakePositions.Clear();
    if (gridSnakePositionsOperations.IsCreated()) gridSnakePositionsOperations.Clear();
    if (snakePositionsCache.IsCreated()) snakePositionsCache.Clear();
}

void SnakeRenderModel::Destroy() {
    // Makes repeated calls harmless, since the lists may be disposed only once.
    if (destroyed_) return;
    destroyed_ = true;
    snakePositionBuffer.Destroy();
    gridSnakePositions.Dispose();
    gridSnakePositionsOperations.Dispose();
    snakePositionsCache.Dispose();
}

}  // namespace brenmoor
