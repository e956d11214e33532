#pragma once
// The cache of users' short public profiles by user id. Every lookup made within one
// frame joins one "GetBasicSocials" call, sent on the next frame; a user id asked for
// again while its lookup is pending joins it. An id the answer leaves out (or every id,
// for a failed answer or one without profiles) stays pending: its callers are not called,
// and later lookups of it join them. Lifetimes run on the monotonic clock, so a change of
// the device's clock neither keeps nor drops entries early. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/SocialResultNodes.h"
#include "core/app/ManagerJournal.h"
#include "core/collections/Cache.h"
#include "engine/Routine.h"

namespace brenmoor {

class IRequest;
class IUserService;

class SocialNodeCache : public Cache<std::string, std::shared_ptr<const BasicSocialNode>> {
public:
    using Profile = std::shared_ptr<const BasicSocialNode>;
    // Monotonic time in 100 ns ticks; the steady clock unless a test gives its own.
    using MonotonicClock = std::function<std::int64_t()>;

    SocialNodeCache(IUserService* userService, float timeToLiveSeconds, MonotonicClock clock = {});
    ~SocialNodeCache() override;

    // Cancels the calls in flight (their answers are dropped) and the batch waiting for
    // its frame, and forgets every entry; waiting callers are not called back.
    void Destroy() override;

    // The ids waiting for the next batch, in request order.
    const std::vector<std::string>& batchUserIds() const { return batchUserIds_; }
    std::size_t serverRequestCount() const { return serverRequests_.size(); }

protected:
    bool RetrieveData(const CollectionPtr& collection) override;
    DateTime GetLocalNow() const override;

private:
    // The lookups of one batch: each id with the collection of its callers.
    struct ServerRequest {
        std::vector<std::pair<std::string, CollectionPtr>> lookups;
        std::shared_ptr<IRequest> request;
        bool answered = false;
    };

    engine::Routine BatchRoutine();
    void SendBatch();
    void OnGetBasicSocials(const std::shared_ptr<ServerRequest>& serverRequest, SocialProfilesResultNode* result);

    IUserService* userService_;
    MonotonicClock clock_;
    std::vector<std::string> batchUserIds_;
    std::vector<CollectionPtr> batchCollections_;
    std::vector<std::shared_ptr<ServerRequest>> serverRequests_;
    engine::RoutineHandle batchCoroutine_;
    bool destroyed_ = false;
    // Answers that arrive after this cache is gone find it expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    ManagerJournal::Entry journal_{"SocialNodeCache"};
};

}  // namespace brenmoor
