#pragma once
// What a progress report of one achievement carries, and the saved state of one achievement.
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

// The saved state of one achievement.
class AchievementNode : public JsonNode {
public:
    int32_t id = 0;
    int32_t progress = 0;
    bool collected = false;
    BRENMOOR_REFLECT(AchievementNode, JsonNode, id, progress, collected)
};
BRENMOOR_REGISTER(AchievementNode)

}  // namespace brenmoor
