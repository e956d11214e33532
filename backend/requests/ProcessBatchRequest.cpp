/*
 * Collects calls inside the "batch" parameter itself, so the list is part of both the JSON body
 * and the persisted form, and no separate member has to be kept in step.
 */
#include "backend/requests/ProcessBatchRequest.h"

namespace brenmoor {

ProcessBatchRequest::ProcessBatchRequest(DateTime now, Callback callback)
    : TypedWebServiceRequest<ServerResultNode>("Validation", "ProcessBatch", now, std::move(callback)) {}

void ProcessBatchRequest::AddRequest(const WebServiceRequest& request) {
    BatchRequestNode node;
    node.method = request.endpointName;
    node.parameters = JsonValue(request.parameters);
    JsonValue::Array batch;
    // The array is copied, extended and written back whole; a value of another kind gives way to a
    // new array.
    if (const JsonValue* current = GetParameter(BatchKey); current != nullptr && current->IsArray())
        batch = current->AsArray();
    batch.push_back(node.ToDictionary());
    SetParameter(BatchKey, JsonValue(std::move(batch)));
}

int32_t ProcessBatchRequest::requestCount() const {
    const JsonValue* batch = GetParameter(BatchKey);
    return batch != nullptr && batch->IsArray() ? static_cast<int32_t>(batch->AsArray().size()) : 0;
}

}  // namespace brenmoor
