#pragma once
// Placeholder of the cache of public user profiles by user id.
#include "core/app/ManagerJournal.h"
namespace brenmoor {

class IUserService;

class SocialNodeCache {
public:
    SocialNodeCache(IUserService* userService, float timeToLiveSeconds)
        : userService_(userService), timeToLive_(timeToLiveSeconds) {}
    float timeToLive() const { return timeToLive_; }
    void ClearExpiredData() {}
    void Destroy() { journal_.Destroyed(); }

private:
    IUserService* userService_;
    float timeToLive_;

    ManagerJournal::Entry journal_{"SocialNodeCache"};
};

}  // namespace brenmoor
