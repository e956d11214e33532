/*
 * Answers a presence request with an empty list, on request timed by a private generator.
 */
#include "offline/backend/OfflineGuildPresenceService.h"

#include "backend/offline/OfflineRequest.h"

namespace brenmoor {

std::shared_ptr<IRequest> OfflineGuildPresenceService::GetGuildPresences(
    std::function<void(PresencesResultNode*)> callback) {
    std::optional<engine::ScopedRandomSource> scope;
    // The scope must still be alive during Create, where the delay is drawn.
    if (random_) scope.emplace(*random_);
    return OfflineRequest::Create(MIN_ANSWER_SECONDS, MAX_ANSWER_SECONDS, [callback = std::move(callback)] {
        PresencesResultNode result;
        result.presences.emplace();
        if (callback) callback(&result);
    });
}

}  // namespace brenmoor
