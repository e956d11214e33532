#pragma once
// The handle of an answer the offline services give on the device after a short random wait
// of scaled game time, as the backend would. The wait runs on the shared routine host and keeps
// the request alive, so a caller may drop the handle; cancelling (or removing the callback)
// stops the wait and the callback never runs.
#include <functional>
#include <memory>
#include <string>

#include "backend/requests/WebServiceRequest.h"
#include "data/nodes/GuildLibrary.h"
#include "engine/Routine.h"

namespace brenmoor {

class OfflineRequest : public virtual IRequest, public std::enable_shared_from_this<OfflineRequest> {
public:
    // Waits a duration drawn uniformly from [minDuration, maxDuration] seconds, then calls back
    // (when a callback is given).
    static std::shared_ptr<OfflineRequest> Create(float minDuration, float maxDuration,
                                                  std::function<void()> callback);
    ~OfflineRequest() override = default;

    bool Cancel() override;
    void RemoveCallback() override { Stop(); }
    // The wait is over (answered or stopped).
    bool isDone() const { return done_; }
    float duration() const { return duration_; }

protected:
    OfflineRequest() = default;
    void Start(float minDuration, float maxDuration, std::function<void()> callback);
    void Stop();

private:
    static engine::Routine Wait(std::shared_ptr<OfflineRequest> self);

    std::function<void()> callback_;
    engine::RoutineHandle routine_;
    float duration_ = 0.0f;
    bool done_ = false;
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
