#pragma once
// Placeholder of the friends manager and its friend list.
#include <algorithm>
#include <string>
#include <vector>
#include "core/app/ManagerJournal.h"

#include "data/items/IFriendsData.h"

namespace brenmoor {

class ISocialPlatformManager;
class IValidationService;
class IUserService;
class Messenger;
class IGameDateTime;
class SocialNodeCache;
class BrenmoorLocalUser;

class FriendsData final : public IFriendsData {
public:
    std::vector<std::string> userIds;
    int friendCount() const override { return static_cast<int>(userIds.size()); }
    bool IsFriend(const std::string& userId) const override {
        return std::find(userIds.begin(), userIds.end(), userId) != userIds.end();
    }
};

class FriendsManager {
public:
    FriendsManager(ISocialPlatformManager* facebook, IValidationService* validationService, IUserService* userService,
                   Messenger* messenger, IGameDateTime* gameDateTime, SocialNodeCache* socialNodeCache)
        : socialNodeCache_(socialNodeCache) {
        (void)facebook, (void)validationService, (void)userService, (void)messenger, (void)gameDateTime;
    }
    FriendsManager(const FriendsManager&) = delete;
    FriendsManager& operator=(const FriendsManager&) = delete;

    FriendsData& friends() { return friends_; }
    void SetLocalUser(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser() const { return localUser_; }
    void Destroy();

private:
    FriendsData friends_;
    SocialNodeCache* socialNodeCache_;
    BrenmoorLocalUser* localUser_ = nullptr;

    ManagerJournal::Entry journal_{"FriendsManager"};
};

}  // namespace brenmoor
