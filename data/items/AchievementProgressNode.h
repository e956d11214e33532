#pragma once
// What a progress report of one achievement carries.
#include <cstdint>

#include "data/saves/JsonNode.h"

namespace brenmoor {

class AchievementProgressNode : public JsonNode {
public:
    // The achievement description's id.
    int32_t id = 0;
    int32_t progress = 0;
    BRENMOOR_REFLECT(AchievementProgressNode, JsonNode, id, progress)
};
BRENMOOR_REGISTER(AchievementProgressNode)

}  // namespace brenmoor
