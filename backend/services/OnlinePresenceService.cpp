#include "backend/services/OnlinePresenceService.h"

#include "backend/requests/WebServiceRequests.h"

namespace brenmoor {

std::shared_ptr<IRequest> OnlinePresenceService::GetFriendPresences(
    std::function<void(PresencesResultNode*)> callback) {
    auto request = PresenceRequest::Create(name_, "GetFriendPresences", Now(), std::move(callback));
    Queue(request);
    return request;
}

}  // namespace brenmoor
