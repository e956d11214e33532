#pragma once
// A change of the match grid that a snake model records (possibly inside a worker job) for
// the snake manager to apply on the main thread.

#include <cstdint>

#include "simulation/grids/Grid2DMaxRadiusObject.h"

namespace brenmoor {

enum class GridOperationType : std::int32_t { Insertion = 0, Deletion = 1 };

struct GridSnakePositionOperation {
    Grid2DMaxRadiusObject gridSnakePosition;
    GridOperationType operationType = GridOperationType::Insertion;
};

}  // namespace brenmoor
