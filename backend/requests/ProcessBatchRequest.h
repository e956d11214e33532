#pragma once
// Several validation calls sent as one: each added request travels as its function name and
// parameters only; its callback and flags are not kept, so they never run.
#include <optional>
#include <string>
#include <vector>

#include "backend/requests/WebServiceRequest.h"
#include "data/saves/JsonNode.h"

namespace brenmoor {

class BatchRequestNode : public JsonNode {
public:
    std::optional<std::string> method;
    // The batched request's parameter map, in its order.
    JsonValue parameters;
    BRENMOOR_REFLECT(BatchRequestNode, JsonNode, method, parameters)
};
BRENMOOR_REGISTER(BatchRequestNode)

class ProcessBatchRequest final : public TypedWebServiceRequest<ServerResultNode> {
public:
    ProcessBatchRequest() = default;
    // "Validation" / "ProcessBatch".
    ProcessBatchRequest(DateTime now, Callback callback);

    bool isStorable() const override { return true; }
    const char* className() const override { return "ProcessBatchRequest"; }
    // Appends the request's entry to "batch".
    void AddRequest(const WebServiceRequest& request);
    // The entries in "batch"; 0 without the key.
    int32_t requestCount() const;
};

}  // namespace brenmoor
