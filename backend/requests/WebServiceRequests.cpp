/*
 * Builds the completion of a SocialsRequest, which accepts an answer only after the result has the
 * expected class and its binary content has been decoded in place.
 */
#include "backend/requests/WebServiceRequests.h"

#include "data/saves/Json.h"
#include "engine/Log.h"

namespace brenmoor {

std::shared_ptr<SocialsRequest> SocialsRequest::Create(std::string webServiceName, std::string endpoint, DateTime now,
                                                       std::function<void(SocialsResultNode*)> callback) {
    Callback completion = [callback = std::move(callback)](WebServiceRequest& request) {
        auto* node = dynamic_cast<SocialsResultNode*>(request.result.get());
        // This text stands when the cast gives null, since DeserializeBinary() is then not called;
        // otherwise that call gets its address and can replace it with its own reason.
        std::string failure = "The result is not a SocialsResultNode";
        if (node != nullptr && node->DeserializeBinary(&failure)) {
            // Without a callback, a decoded answer still counts as success.
            if (callback) callback(node);
            return true;
        }
        engine::Log::Error(engine::Log::Format("[{0}.{1}] endpoint={2}.{3} params={4}", "SocialsRequest", "Create",
                                               request.webServiceName, request.endpointName,
                                               Json::Serialize(JsonValue(request.parameters))));
        engine::Log::Error(std::string(InvalidResponseMessage) +
                           (request.result ? request.result->ToJSONString() : std::string("null")) + " (" + failure +
                           ")");
        return false;
    };
    return std::make_shared<SocialsRequest>(std::move(webServiceName), std::move(endpoint), now, std::move(completion));
}

}  // namespace brenmoor
