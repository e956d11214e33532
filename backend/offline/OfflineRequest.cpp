#include "backend/offline/OfflineRequest.h"

#include "core/app/CoroutineManager.h"
#include "core/utils/RandomUtils.h"

namespace brenmoor {

std::shared_ptr<OfflineRequest> OfflineRequest::Create(float minDuration, float maxDuration,
                                                       std::function<void()> callback) {
    std::shared_ptr<OfflineRequest> request(new OfflineRequest());
    request->Start(minDuration, maxDuration, std::move(callback));
    return request;
}

void OfflineRequest::Start(float minDuration, float maxDuration, std::function<void()> callback) {
    callback_ = std::move(callback);
    duration_ = RandomUtils::RangeFloat(minDuration, maxDuration);
    routine_ = CoroutineManager::StartCoroutine(Wait(shared_from_this()));
    // Without a routine host (shutting down) nothing will ever answer.
    if (!routine_) Stop();
}

engine::Routine OfflineRequest::Wait(std::shared_ptr<OfflineRequest> self) {
    co_await engine::WaitSeconds{self->duration_};
    self->done_ = true;
    // The routine is ending: a Cancel from the callback must not stop it from inside.
    self->routine_.Reset();
    std::function<void()> callback = std::move(self->callback_);
    self->callback_ = nullptr;
    if (callback) callback();
}

bool OfflineRequest::Cancel() {
    Stop();
    return true;
}

void OfflineRequest::Stop() {
    done_ = true;
    callback_ = nullptr;
    // Stopping the routine drops its hold on this request; keep it alive until we return.
    std::shared_ptr<OfflineRequest> keep = weak_from_this().lock();
    CoroutineManager::StopCoroutineAndSetToNull(routine_);
}

std::shared_ptr<OfflineFriendRequest> OfflineFriendRequest::Create(std::string userId, float minDuration,
                                                                   float maxDuration, std::function<void()> callback) {
    std::shared_ptr<OfflineFriendRequest> request(new OfflineFriendRequest());
    request->userId_ = std::move(userId);
    request->Start(minDuration, maxDuration, std::move(callback));
    return request;
}

std::shared_ptr<OfflineGuildRequest> OfflineGuildRequest::Create(float minDuration, float maxDuration,
                                                                 std::function<void()> callback) {
    std::shared_ptr<OfflineGuildRequest> request(new OfflineGuildRequest());
    request->Start(minDuration, maxDuration, std::move(callback));
    return request;
}

}  // namespace brenmoor
