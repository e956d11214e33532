#pragma once
// The handle of an answer the offline services give on the device after a short random wait
// of scaled game time, as the backend would. The wait runs on the shared routine host and keeps
// the pending answer alive (not the handle, so the routine never owns what owns it), so a caller
// may drop the handle; cancelling (or removing the callback) stops the wait and the callback never
// runs.
#include <functional>
#include <memory>
#include <string>

#include "backend/requests/WebServiceRequest.h"
#include "data/nodes/GuildLibrary.h"
#include "engine/Routine.h"

namespace brenmoor {

class OfflineRequest : public virtual IRequest {
public:
    // Waits a duration drawn uniformly from [minDuration, maxDuration] seconds, then calls back
    // (when a callback is given).
    static std::shared_ptr<OfflineRequest> Create(float minDuration, float maxDuration,
                                                  std::function<void()> callback);
    ~OfflineRequest() override = default;

    bool Cancel() override;
    void RemoveCallback() override { Stop(); }
    // The wait is over (answered or stopped).
    bool isDone() const { return pending_->done; }
    float duration() const { return pending_->duration; }

protected:
    OfflineRequest() = default;
    void Start(float minDuration, float maxDuration, std::function<void()> callback);
    void Stop();

private:
    struct Pending {
        std::function<void()> callback;
        float duration = 0.0f;
        bool done = false;
    };
    static engine::Routine Wait(std::shared_ptr<Pending> pending);

    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
    engine::RoutineHandle routine_;
};

// A friend invite's answer, with the invited player.
class OfflineFriendRequest final : public OfflineRequest {
public:
    static std::shared_ptr<OfflineFriendRequest> Create(std::string userId, float minDuration, float maxDuration,
                                                        std::function<void()> callback);
    const std::string& userId() const { return userId_; }

private:
    std::string userId_;
};

// An offline guild answer, also the guild library's handle.
class OfflineGuildRequest final : public OfflineRequest, public IGuildRequest {
public:
    static std::shared_ptr<OfflineGuildRequest> Create(float minDuration, float maxDuration,
                                                       std::function<void()> callback);
    bool Cancel() override { return OfflineRequest::Cancel(); }
};

}  // namespace brenmoor
