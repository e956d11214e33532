#pragma once
// The level as the simulation sees it: its configuration record and the arena's box.

#include "core/utils/Shapes.h"

namespace brenmoor {

class LevelDescription;

class LevelModel {
public:
    // `bounds` is the description's box, copied when the model is made.
    explicit LevelModel(const Bounds& bounds, const LevelDescription* description = nullptr)
        : description(description), bounds(bounds) {}

    const LevelDescription* description;
    Bounds bounds;
};

}  // namespace brenmoor
