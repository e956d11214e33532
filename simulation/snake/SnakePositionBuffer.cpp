#include "simulation/snake/SnakePositionBuffer.h"

#include <algorithm>
#include <cmath>

#include "core/collections/NativeArrayUtils.h"
#include "core/utils/MathUtils.h"

namespace brenmoor {

namespace {
// The single-precision value one step below 1e-10.
constexpr float MIN_BUFFER_SQR_DISTANCE = 9.9999994e-11f;
}  // namespace

SnakePositionBuffer::SnakePositionBuffer(const GroundMaps& maps)
    : groundMaps(maps),
      ignoreGroundMap(false),
      snakePositions(engine::Allocator::Persistent, 4),
      shared_(1, engine::Allocator::Persistent) {}

SnakePositionBuffer::SnakePositionBuffer(bool ignore)
    : groundMaps(),
      ignoreGroundMap(ignore),
      snakePositions(engine::Allocator::Persistent, 4),
      shared_(1, engine::Allocator::Persistent) {}

void SnakePositionBuffer::Clear() {
    if (!snakePositions.IsCreated()) return;
    snakePositions.Clear();
    Emptied();
    Edited();
}

void SnakePositionBuffer::Destroy() {
    if (snakePositions.IsCreated()) snakePositions.Dispose();
    if (shared_.IsCreated()) shared_.Dispose();
}

namespace {
// A point may straddle two lines: both are asked for.
void PrefetchPoint(const SnakePosition* point, int forWrite) {
    const auto* bytes = reinterpret_cast<const char*>(point);
    if (forWrite != 0) {
        __builtin_prefetch(bytes, 1);
        __builtin_prefetch(bytes + sizeof(SnakePosition) - 1, 1);
    } else {
        __builtin_prefetch(bytes);
        __builtin_prefetch(bytes + sizeof(SnakePosition) - 1);
    }
}
}  // namespace

void SnakePositionBuffer::PrefetchEnds() const {
    if (!snakePositions.IsCreated()) return;
    const int count = positionCount();
    if (count == 0) return;
    const SnakePosition* newest = snakePositions.GetUnsafePtr();
    PrefetchPoint(newest, 0);
    __builtin_prefetch(&newest[count - 1].time);
    if (snakePositions.GetBufferData()->headIndex > 0) PrefetchPoint(newest - 1, 1);
    if (!ignoreGroundMap) groundMaps.PrefetchSamples(newest->position);
}

int SnakePositionBuffer::GetInsertionIndex(float time) const {
    int count = positionCount();
    for (int i = 0; i < count; ++i)
        if (snakePositions[i].time <= time) return i;
    return count;
}

int SnakePositionBuffer::GetInsertionIndexReversed(float time, int startIndex) const {
    if (startIndex < 0) return startIndex;
    for (int i = std::min(startIndex, positionCount() - 1); i >= 0; --i)
        if (snakePositions[i].time <= time) return i;
    return -1;
}

float SnakePositionBuffer::RaycastForYPosition(const glm::vec3& position, glm::vec3& surfaceNormal) const {
    if (ignoreGroundMap) {
        surfaceNormal = glm::vec3(0.0f, 1.0f, 0.0f);
        return position.y;
    }
    return groundMaps.GetHeightAndNormal(position, surfaceNormal);
}

SnakePositionBuffer::CreateOutcome SnakePositionBuffer::TryCreateNewPosition(const glm::vec3& p, float time,
                                                                             std::optional<float> currentLength,
                                                                             const SnakePosition& previous,
                                                                             const SnakePosition& next,
                                                                             SnakePosition& created) const {
    std::int32_t id;
    float length;
    float distanceTravelled;
    if (previous.id != 0) {
        length = GroundDistance(previous.position, p);
        distanceTravelled = previous.distanceTravelled + length;
        id = previous.id + 1;
        if (length == 0.0f && previous.id >= 1) return CreateOutcome::SameAsPrevious;
    } else if (next.id == 0) {
        id = DEFAULT_ID;
        length = 0.0f;
        distanceTravelled = 0.0f;
    } else {
        id = std::max(next.id - 1, 1);
        length = 0.0f;
        distanceTravelled = next.distanceTravelled - next.length;
    }
    if (next.id >= 1 && GroundSqrDistance(p, next.position) < MIN_BUFFER_SQR_DISTANCE)
        return CreateOutcome::TooCloseToNext;
    float current;
    if (currentLength.has_value()) {
        current = *currentLength;
    } else {
        float t = std::clamp((time - previous.time) / (next.time - previous.time), 0.0f, 1.0f);
        current = previous.currentLength + (next.currentLength - previous.currentLength) * t;
    }
    glm::vec3 normal;
    float height = RaycastForYPosition(p, normal);
    created.id = id;
    created.position = glm::vec3(p.x, height, p.z);
    created.length = length;
    created.distanceTravelled = distanceTravelled;
    created.time = time;
    created.surfaceNormal = normal;
    created.currentLength = current;
    return CreateOutcome::Created;
}

bool SnakePositionBuffer::TryInsertNewPosition(int index, const glm::vec3& position, float time,
                                               std::optional<float> currentLength) {
    int count = positionCount();
    SnakePosition previous = index < count ? snakePositions[index] : SnakePosition{};
    SnakePosition next = index > 0 ? snakePositions[index - 1] : SnakePosition{};
    SnakePosition created;
    switch (TryCreateNewPosition(position, time, currentLength, previous, next, created)) {
        case CreateOutcome::Created: {
            snakePositions.Insert(index, created);
            // In front, the points kept are left alone; anywhere else the newer ones are renumbered.
            if (index == 0)
                ++shared_[0].stamp.frontShift;
            else
                Edited();
            std::int32_t id = created.id;
            float distance = created.distanceTravelled;
            glm::vec3 older = created.position;
            for (int i = index - 1; i >= 0; --i) {
                SnakePosition& point = snakePositions.GetItemByRef(i);
                point.id = ++id;
                if (i == index - 1) point.length = GroundDistance(older, point.position);
                distance += point.length;
                point.distanceTravelled = distance;
            }
            // The newest distance is the running sum of all: not a number when any stored is.
            if (std::isnan(created.distanceTravelled) || std::isnan(distance)) shared_[0].distanceNotANumber = true;
            return true;
        }
        case CreateOutcome::SameAsPrevious:
            snakePositions.GetItemByRef(index).time = time;
            Edited();
            return false;
        case CreateOutcome::TooCloseToNext: return false;
    }
    return false;
}

bool SnakePositionBuffer::TryInsertInFront(const glm::vec3& p, float time, float currentLength, float length) {
    // TryInsertNewPosition at index 0: the older neighbour is the newest point, the newer one
    // the zero record, so only the first two outcomes can come.
    SnakePosition& newest = snakePositions.GetItemByRef(0);
    SnakePosition created;
    if (newest.id != 0) {
        if (length == 0.0f && newest.id >= 1) {
            newest.time = time;
            Edited();
            return false;
        }
        created.id = newest.id + 1;
        created.length = length;
        created.distanceTravelled = newest.distanceTravelled + length;
    } else {
        created.id = DEFAULT_ID;
        created.length = 0.0f;
        created.distanceTravelled = 0.0f;
    }
    glm::vec3 normal;
    const float height = RaycastForYPosition(p, normal);
    created.position = glm::vec3(p.x, height, p.z);
    created.time = time;
    created.surfaceNormal = normal;
    created.currentLength = currentLength;
    snakePositions.Insert(0, created);
    ++shared_[0].stamp.frontShift;
    if (std::isnan(created.distanceTravelled)) shared_[0].distanceNotANumber = true;
    return true;
}

int SnakePositionBuffer::TryInsertNewPositions(const engine::NativeArray<glm::vec3>& positions, float time,
                                               float headDistance, float currentLength, float defaultSnakeSpeed,
                                               int& insertionIndex) {
    // The positions are read from the ground maps one by one below; their samples are asked
    // for first, so their cache misses overlap.
    if (!ignoreGroundMap) groundMaps.PrefetchSamples(positions);
    // The message's points come together: room for them all is made at once, not by doubling
    // as they arrive (a fresh history holds four).
    if (const int needed = positionCount() + positions.Length(); snakePositions.Capacity() < needed)
        snakePositions.SetCapacity(needed);
    float t = time - (GetDistanceSum(positions) + headDistance) / defaultSnakeSpeed;
    insertionIndex = GetInsertionIndex(t);
    int inserted = 0;
    for (int i = positions.Length() - 1; i >= 0; --i) {
        const glm::vec3 point = positions[i];
        if (insertionIndex == 0 && positionCount() > 0) {
            // At the newest end, where a history that was empty takes every point: the step
            // below for index 0, its distance to the newest point found once for both the time
            // and the new point's length.
            const float length = GroundDistance(point, snakePositions[0].position);
            t += length / defaultSnakeSpeed;
            if (TryInsertInFront(point, t, currentLength, length)) ++inserted;
            insertionIndex = GetInsertionIndexReversed(t, 0);
            continue;
        }
        bool inside = insertionIndex >= 0 && insertionIndex < positionCount();
        if (inside) t += GroundDistance(point, snakePositions[insertionIndex].position) / defaultSnakeSpeed;
        if (TryInsertNewPosition(insertionIndex, point, t, currentLength)) ++inserted;
        if (inside) insertionIndex = GetInsertionIndexReversed(t, insertionIndex);
    }
    return inserted;
}

int SnakePositionBuffer::GenerateTimeLerpedSnakePosition(float time, SnakePosition& position) const {
    int count = positionCount();
    // Nothing to interpolate: the zero record ("no position") behind index 0.
    if (count == 0) {
        position = SnakePosition{};
        return 0;
    }
    const SnakePosition& newest = snakePositions[0];
    int index;
    if (time > newest.time || (time == newest.time && (count == 1 || snakePositions[1].time < time))) {
        // At or after the newest point, and no other at its time: where the search ends.
        index = 0;
    } else {
        SnakePosition key;
        key.time = time;
        index = NativeArrayUtils::ToIndex(NativeArrayUtils::BinarySearch(snakePositions.GetUnsafePtr(), key, 0,
                                                                         count - 1, SnakePosition::timeComparer));
    }
    if (index == 0) {
        position = snakePositions[0];
        return 1;
    }
    if (index == count) {
        position = snakePositions[count - 1];
        return count;
    }
    const SnakePosition& previous = snakePositions[index];
    const SnakePosition& next = snakePositions[index - 1];
    float t = std::min((time - previous.time) / (next.time - previous.time), 1.0f);
    position = SnakePosition::LerpNewPosition(previous.id, previous, next, t);
    return index;
}

int SnakePositionBuffer::DistanceSearchIndex(float distanceTravelled) const {
    SnakePosition key;
    key.distanceTravelled = distanceTravelled;
    return NativeArrayUtils::ToIndex(NativeArrayUtils::BinarySearch(
        snakePositions.GetUnsafePtr(), key, 0, positionCount() - 1, SnakePosition::distanceTravelledComparer));
}

// The binary search's index found from a guess. Every point lies its length (never negative)
// beyond its older neighbour, so while every distance is a number the history is ordered by
// distance, newest first, and the search gives the count of points beyond the key; only when
// two or more points lie exactly at the key does its answer depend on its path. That case, a
// key that is not a number and a history that held one, take the search itself.
int SnakePositionBuffer::DistanceSearchIndex(float distanceTravelled, int hint) const {
    const int count = positionCount();
    if (shared_[0].distanceNotANumber || std::isnan(distanceTravelled)) return DistanceSearchIndex(distanceTravelled);
    const SnakePosition* points = snakePositions.GetUnsafePtr();
    const auto beyond = [&](int i) { return points[i].distanceTravelled > distanceTravelled; };
    // The answer stays within [low, high]: the point before low is beyond, the one at high is not.
    const int start = std::clamp(hint, 0, count);
    int low;
    int high;
    if (start < count && beyond(start)) {
        low = start + 1;
        high = count;
        for (int step = 1; start + step < count; step *= 2) {
            if (!beyond(start + step)) {
                high = start + step;
                break;
            }
            low = start + step + 1;
        }
    } else {
        low = 0;
        high = start;
        for (int step = 1; start - step >= 0; step *= 2) {
            if (beyond(start - step)) {
                low = start - step + 1;
                break;
            }
            high = start - step;
        }
    }
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (beyond(middle))
            low = middle + 1;
        else
            high = middle;
    }
    if (low + 1 < count && points[low].distanceTravelled == distanceTravelled &&
        points[low + 1].distanceTravelled == distanceTravelled)
        return DistanceSearchIndex(distanceTravelled);
    return low;
}

int SnakePositionBuffer::LerpAtDistanceIndex(int index, float distanceTravelled, SnakePosition& position) const {
    const int count = positionCount();
    if (index == 0) {
        position = snakePositions[0];
        return 1;
    }
    if (index == count) {
        position = snakePositions[count - 1];
        return count;
    }
    const SnakePosition& previous = snakePositions[index];
    const SnakePosition& next = snakePositions[index - 1];
    float t = std::min(
        (distanceTravelled - previous.distanceTravelled) / (next.distanceTravelled - previous.distanceTravelled), 1.0f);
    position = SnakePosition::LerpNewPosition(previous.id, previous, next, t);
    return index;
}

int SnakePositionBuffer::GenerateDistanceTravelledLerpedSnakePosition(float distanceTravelled,
                                                                      SnakePosition& position) const {
    // Nothing to interpolate: the zero record ("no position") behind index 0.
    if (positionCount() == 0) {
        position = SnakePosition{};
        return 0;
    }
    return LerpAtDistanceIndex(DistanceSearchIndex(distanceTravelled), distanceTravelled, position);
}

int SnakePositionBuffer::GenerateDistanceTravelledLerpedSnakePosition(float distanceTravelled, SnakePosition& position,
                                                                      int hint) const {
    if (positionCount() == 0) {
        position = SnakePosition{};
        return 0;
    }
    return LerpAtDistanceIndex(DistanceSearchIndex(distanceTravelled, hint), distanceTravelled, position);
}

float SnakePositionBuffer::GetDistanceSum(const engine::NativeArray<glm::vec3>& positions) {
    float sum = 0.0f;
    for (int i = 1; i < positions.Length(); ++i) {
        glm::vec3 a = positions[i - 1];
        glm::vec3 b = positions[i];
        sum += std::sqrt(MathUtils::SqrMagnitudeDifference(a, b));
    }
    return sum;
}

void SnakePositionBuffer::AddSnakePositionsTo(engine::NativeList<SnakePosition>& list, int index, int count) const {
    for (int i = index; i < index + count; ++i) list.Add(snakePositions[i]);
}

glm::vec3 SnakePositionBuffer::GetDirection(int index) const {
    if (index + 1 >= positionCount()) return glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3& newer = snakePositions[index].position;
    const glm::vec3& older = snakePositions[index + 1].position;
    float dx = newer.x - older.x;
    float dz = newer.z - older.z;
    float length = std::sqrt(dx * dx + dz * dz);
    if (length <= 0.00001f) return glm::vec3(0.0f);
    return glm::vec3(dx / length, 0.0f, dz / length);
}

void SnakePositionBuffer::AddTimeOffsetToSnakePositions(float offset) {
    for (int i = 0; i < positionCount(); ++i) snakePositions.GetItemByRef(i).time += offset;
    Edited();
}

void SnakePositionBuffer::RefreshEggPositions(const glm::vec3& eggPosition, const glm::vec3& position) {
    int count = positionCount();
    if (count == 0) return;
    Edited();
    SnakePosition& newest = snakePositions.GetItemByRef(0);
    glm::vec3 normal;
    newest.position = glm::vec3(position.x, RaycastForYPosition(position, normal), position.z);
    newest.surfaceNormal = normal;
    float dx = eggPosition.x - position.x;
    float dz = eggPosition.z - position.z;
    float length = std::sqrt(dx * dx + dz * dz);
    glm::vec2 d = length > 0.00001f ? glm::vec2(dx / length, dz / length) : glm::vec2(0.0f);
    for (int i = 1; i < count; ++i) {
        SnakePosition& point = snakePositions.GetItemByRef(i);
        float behind = newest.distanceTravelled - point.distanceTravelled;
        glm::vec3 moved(position.x + d.x * behind, point.position.y, position.z + d.y * behind);
        moved.y = RaycastForYPosition(moved, normal);
        point.position = moved;
        point.surfaceNormal = normal;
    }
}

void SnakePositionBuffer::RemoveSnakePositionsRange(int index, int count) {
    const int before = positionCount();
    snakePositions.RemoveRange(index, count);
    if (count == 0) return;
    Emptied();
    // Only a cut at the back keeps the other points at their indexes: points removed in front
    // could not be told from points added there afterwards.
    if (index + count != before || index == 0) Edited();
}

void SnakePositionBuffer::TrimSnakePositionsBeforeTime(float time) {
    int count = positionCount();
    int first = count;
    while (first > 0 && snakePositions[first - 1].time < time) --first;
    if (first == count) return;
    snakePositions.RemoveRange(first, count - first);
    Emptied();
    if (first > 0) snakePositions.GetItemByRef(first - 1).length = 0.0f;
}

}  // namespace brenmoor
