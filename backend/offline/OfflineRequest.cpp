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
    pending_->callback = std::move(callback);
    pending_->duration = RandomUtils::RangeFloat(minDuration, maxDuration);
    routine_ = CoroutineManager::StartCoroutine(Wait(pending_));
    // Without a routine host (shutting down) nothing will ever answer.
    if (!routine_) Stop();
}

engine::Routine OfflineRequest::Wait(std::shared_ptr<Pending> pending) {
    co_await engine::WaitSeconds{pending->duration};
    if (pending->done) co_return;
    pending->done = true;
    std::function<void()> callback = std::move(pending->callback);
    pending->callback = nullptr;
    if (callback) callback();
}

bool OfflineRequest::Cancel() {
    Stop();
    return true;
}

void OfflineRequest::Stop() {
    const bool waiting = !pending_->done;
    pending_->done = true;
    pending_->callback = nullptr;
    // A routine that has answered is left to end by itself.
    if (waiting) CoroutineManager::StopCoroutineAndSetToNull(routine_);
    routine_.Reset();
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
