#pragma once
// The stored form of the unsent requests that change the player's state: written when the
// application goes to the background or quits, read back first at the next start.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/saves/JsonNode.h"

namespace brenmoor {

class PendingRequestNode : public JsonNode {
public:
    // The request's plain class name.
    std::optional<std::string> type;
    // The request's persisted form.
    std::optional<std::string> data;
    BRENMOOR_REFLECT(PendingRequestNode, JsonNode, type, data)
};
BRENMOOR_REGISTER(PendingRequestNode)

class PendingRequestsNode : public JsonNode {
public:
    // The request id when the queue was written.
    uint32_t startRequestId = 0;
    std::vector<std::unique_ptr<PendingRequestNode>> pendingRequests;
    BRENMOOR_REFLECT(PendingRequestsNode, JsonNode, startRequestId, pendingRequests)
};
BRENMOOR_REGISTER(PendingRequestsNode)

}  // namespace brenmoor
