#pragma once
// Several validation calls sent as one: each added request travels as its function name and
// parameters only. The folded requests are kept here, so that their callbacks run with the
// batch's answer (a node of each one's own result class carrying the batch's error, if any).
#include <memory>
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
    // The same, and keeps the request to call it back when the batch is answered.
    void AddRequest(std::shared_ptr<WebServiceRequest> request);
    // Hands the batch's answer to every folded request that still has a callback, in the
    // order they were added; answers whether all of them handled it.
    bool CompleteFoldedRequests();
    const std::vector<std::shared_ptr<WebServiceRequest>>& foldedRequests() const { return folded_; }
    // The entries in "batch"; 0 without the key.
    int32_t requestCount() const;

private:
    std::vector<std::shared_ptr<WebServiceRequest>> folded_;
};

}  // namespace brenmoor
