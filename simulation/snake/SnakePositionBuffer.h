#pragma once
// The path history of a snake, newest point first (index 0 is the head end). Kept in
// descending order of time, distance travelled and id; points enter only through the
// insertion rule so that ids, lengths and distances stay consistent. A value type: copies
// share the list storage, and the owner destroys it once.

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "core/collections/NativeScrollToFrontList.h"
#include "engine/native/NativeArray.h"
#include "engine/native/NativeList.h"
#include "simulation/level/GroundMaps.h"
#include "simulation/snake/SnakePosition.h"

namespace brenmoor {

struct SnakePositionBuffer {
    static constexpr std::int32_t DEFAULT_ID = 1;

    NativeScrollToFrontList<SnakePosition> snakePositions;
    GroundMaps groundMaps;
    bool ignoreGroundMap = false;

    SnakePositionBuffer() = default;
    explicit SnakePositionBuffer(const GroundMaps& maps);
    explicit SnakePositionBuffer(bool ignoreGroundMap);

    bool IsCreated() const { return snakePositions.IsCreated(); }
    int positionCount() const { return snakePositions.Count(); }
    SnakePosition& GetPositionAt(int index) const { return snakePositions.GetItemByRef(index); }

    void Clear();
    void Destroy();

    int GetInsertionIndex(float time) const;
    int GetInsertionIndexReversed(float time, int startIndex) const;

    bool TryInsertNewPosition(int index, const glm::vec3& position, float time,
                              std::optional<float> currentLength = std::nullopt);
    int TryInsertNewPositions(const engine::NativeArray<glm::vec3>& positions, float time, float headDistance,
                              float currentLength, float defaultSnakeSpeed, int& insertionIndex);

    int GenerateTimeLerpedSnakePosition(float time, SnakePosition& position) const;
    int GenerateDistanceTravelledLerpedSnakePosition(float distanceTravelled, SnakePosition& position) const;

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
};

}  // namespace brenmoor
