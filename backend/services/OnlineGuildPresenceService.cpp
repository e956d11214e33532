/*
 * Queues one request without parameters for the guild's presences, hands it the callback and
 * returns it to the caller.
 */
#include "backend/services/OnlineGuildPresenceService.h"

#include "backend/requests/WebServiceRequests.h"

namespace brenmoor {

std::shared_ptr<IRequest> OnlineGuildPresenceService::GetGuildPresences(
    std::function<void(PresencesResultNode*)> callback) {
    auto request = PresenceRequest::Create(name_, "GetGuildPresences", Now(), std::move(callback));
    Queue(request);
    return request;
}

}  // namespace brenmoor
