#pragma once
// Merging the body segments the server sends when a snake comes into view. A plain record
// copied by value: it shares the model's native lists, so a copy can run as a job without
// copying the data.

#include <algorithm>
#include <cstdint>

#include <glm/vec3.hpp>

#include "core/collections/NativeScrollToFrontList.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/native/NativeArray.h"
#include "engine/native/NativeList.h"
#include "simulation/grids/GridSnakePositionOperation.h"
#include "simulation/snake/SnakePositionBuffer.h"

namespace brenmoor {

// A server state received while the snake was out of view.
struct PendingSnakePosition {
    float time = 0.0f;  // server time
    glm::vec3 position{0.0f};
    std::uint32_t pelletCount = 0;
};

struct ApplyServerPositionsJob {
    SnakePositionBuffer snakePositionBuffer;
    NativeScrollToFrontList<Grid2DMaxRadiusObject> gridSnakePositions;
    engine::NativeList<GridSnakePositionOperation> gridSnakePositionsOperations;
    engine::NativeList<PendingSnakePosition> pendingSnakePositions;
    engine::NativeArray<std::int32_t> predictedSnakePositionCount;
    SnakeDescriptionJob description;
    float hatchTime = 0.0f;
    float currentLength = 0.0f;
    float time = 0.0f;
    float headDistance = 0.0f;
    engine::NativeArray<glm::vec3> positions;

    void Execute();
};

}  // namespace brenmoor
