#pragma once
// The path history of a snake, newest point first (index 0 is the head end). Kept in
// descending order of time, distance travelled and id; points enter only through the
// insertion rule so that ids, lengths and distances stay consistent. A value type: copies
// share the list storage and its stamp, and the owner destroys them once.
//
// The stamp lets a reader keep what it copied from the history: its front shift counts the
// points added in front, its revision changes with every other change but the removal of
// the oldest points. Between two stamps of one revision, the point at index i is the one at
// index i + (the change of the front shift), with the value it had, unless it was removed
// from the back; removing the oldest points zeroes the length of the point left oldest.

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "core/collections/NativeScrollToFrontList.h"
#include "engine/native/NativeArray.h"
#include "engine/native/NativeList.h"
#include "simulation/level/GroundMaps.h"
#include "simulation/snake/SnakePosition.h"

namespace brenmoor {

struct SnakePositionBufferStamp {
    std::uint32_t revision = 0;
    std::int32_t frontShift = 0;
    bool operator==(const SnakePositionBufferStamp&) const = default;
};

struct SnakePositionBuffer {
    static constexpr std::int32_t DEFAULT_ID = 1;

    GroundMaps groundMaps;
    bool ignoreGroundMap = false;

    SnakePositionBuffer() = default;
    explicit SnakePositionBuffer(const GroundMaps& maps);
    explicit SnakePositionBuffer(bool ignoreGroundMap);

    bool IsCreated() const { return snakePositions.IsCreated(); }
    int positionCount() const { return snakePositions.Count(); }
    // Points change only through the buffer's own operations, which keep the stamp.
    const SnakePosition& GetPositionAt(int index) const { return snakePositions.GetItemByRef(index); }
    // The count points from index on, side by side.
    const SnakePosition* GetPositionsFrom(int index) const { return snakePositions.GetUnsafePtr() + index; }
    SnakePositionBufferStamp stamp() const { return shared_[0].stamp; }

    void Clear();
    void Destroy();

    // Asks the memory for what a frame reads and writes at the history's ends: the newest and
    // oldest points, the free slot a new newest point takes and the ground samples under the
    // newest point. Each lies on a line of its own, cold since the last frame.
    void PrefetchEnds() const;

    int GetInsertionIndex(float time) const;
    int GetInsertionIndexReversed(float time, int startIndex) const;

    bool TryInsertNewPosition(int index, const glm::vec3& position, float time,
                              std::optional<float> currentLength = std::nullopt);
    int TryInsertNewPositions(const engine::NativeArray<glm::vec3>& positions, float time, float headDistance,
                              float currentLength, float defaultSnakeSpeed, int& insertionIndex);

    int GenerateTimeLerpedSnakePosition(float time, SnakePosition& position) const;
    int GenerateDistanceTravelledLerpedSnakePosition(float distanceTravelled, SnakePosition& position) const;
    // The same, its point sought from `hint`, an index near the answer (any value will do): the
    // few lines around it are read instead of the search's path across the history.
    int GenerateDistanceTravelledLerpedSnakePosition(float distanceTravelled, SnakePosition& position, int hint) const;

    static float GetDistanceSum(const engine::NativeArray<glm::vec3>& positions);
    void AddSnakePositionsTo(engine::NativeList<SnakePosition>& list, int index, int count) const;
    glm::vec3 GetDirection(int index) const;
    float RaycastForYPosition(const glm::vec3& position, glm::vec3& surfaceNormal) const;
    void AddTimeOffsetToSnakePositions(float offset);
    void RefreshEggPositions(const glm::vec3& eggPosition, const glm::vec3& position);
    void RemoveSnakePositionsRange(int index, int count);
    void TrimSnakePositionsBeforeTime(float time);

    // Outcomes of making a point between two neighbours.
    enum class CreateOutcome { Created = 1, SameAsPrevious = 2, TooCloseToNext = 3 };
    CreateOutcome TryCreateNewPosition(const glm::vec3& position, float time, std::optional<float> currentLength,
                                       const SnakePosition& previous, const SnakePosition& next,
                                       SnakePosition& created) const;

private:
    // Shared by the copies, like the list: the stamp, and whether a distance that is not a
    // number was stored since the history was last empty.
    struct Shared {
        SnakePositionBufferStamp stamp;
        bool distanceNotANumber;
    };

    void Edited() { ++shared_[0].stamp.revision; }
    void Emptied() {
        if (positionCount() == 0) shared_[0].distanceNotANumber = false;
    }
    // TryInsertNewPosition at index 0 of a history that is not empty, with the new point's
    // ground distance to the newest point already known.
    bool TryInsertInFront(const glm::vec3& position, float time, float currentLength, float length);
    int DistanceSearchIndex(float distanceTravelled) const;
    int DistanceSearchIndex(float distanceTravelled, int hint) const;
    int LerpAtDistanceIndex(int index, float distanceTravelled, SnakePosition& position) const;

    NativeScrollToFrontList<SnakePosition> snakePositions;
    engine::NativeArray<Shared> shared_;
};

}  // namespace brenmoor
