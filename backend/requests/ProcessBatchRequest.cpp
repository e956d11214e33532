#include "backend/requests/ProcessBatchRequest.h"

namespace brenmoor {

ProcessBatchRequest::ProcessBatchRequest(DateTime now, Callback callback)
    : TypedWebServiceRequest<ServerResultNode>("Validation", "ProcessBatch", now, std::move(callback)) {}

void ProcessBatchRequest::AddRequest(const WebServiceRequest& request) {
    BatchRequestNode node;
    node.method = request.endpointName;
    node.parameters = JsonValue(request.parameters);
    JsonValue::Array batch;
    if (const JsonValue* current = GetParameter(BatchKey); current != nullptr && current->IsArray())
        batch = current->AsArray();
    batch.push_back(node.ToDictionary());
    SetParameter(BatchKey, JsonValue(std::move(batch)));
}

void ProcessBatchRequest::AddRequest(std::shared_ptr<WebServiceRequest> request) {
    if (!request) return;
    AddRequest(*request);
    folded_.push_back(std::move(request));
}

bool ProcessBatchRequest::CompleteFoldedRequests() {
    bool handled = true;
    for (const auto& folded : folded_) {
        if (folded->isCanceled || !folded->callback) continue;
        const engine::ClassInfo* cls = folded->resultClass();
        folded->result = WebService::ErrorNode(cls != nullptr ? *cls : engine::ClassOf<ServerResultNode>(),
                                               result && result->error ? *result->error : std::string());
        if (!folded->result->HasError()) folded->result->error.reset();
        if (result) {
            folded->result->errorDetail = result->errorDetail;
            folded->result->balanceVersion = result->balanceVersion;
        }
        WebServiceRequest::Callback callback = folded->callback;
        if (!callback(*folded)) handled = false;
    }
    folded_.clear();
    return handled;
}

int32_t ProcessBatchRequest::requestCount() const {
    const JsonValue* batch = GetParameter(BatchKey);
    return batch != nullptr && batch->IsArray() ? static_cast<int32_t>(batch->AsArray().size()) : 0;
}

}  // namespace brenmoor
