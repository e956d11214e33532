/*
 * Tells an unsent backend request from a sent one by its send time and completion flag, and
 * cancels only the unsent before dropping the handle.
 */
#include "menus/rewards/MenuRequests.h"

#include "backend/requests/WebServiceRequest.h"

namespace brenmoor {

bool IsRequestSent(const IRequest& request) {
    const auto* web = dynamic_cast<const WebServiceRequest*>(&request);
    if (web == nullptr) return true;
    return web->isCompleted() || web->sendTime != DateTime{};
}

void ReleaseMenuRequest(std::shared_ptr<IRequest>& request) {
    if (request != nullptr && !IsRequestSent(*request)) request->Cancel();
    request.reset();
}

}  // namespace brenmoor
