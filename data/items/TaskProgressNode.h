#pragma once
// One task's progress during a match as it is saved on the match equipment item and returned by
// the grant answer.
#include <cstdint>

#include "data/saves/JsonNode.h"

namespace brenmoor {

class TaskProgressNode : public JsonNode {
public:
    int32_t count = 0;
    // The task's id.
    int32_t id = 0;
    BRENMOOR_REFLECT(TaskProgressNode, JsonNode, count, id)
};
BRENMOOR_REGISTER(TaskProgressNode)

}  // namespace brenmoor
