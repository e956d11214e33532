#include "social/platforms/FakeSocialPlatformManager.h"

#include "social/platforms/RemoteAchievements.h"

namespace brenmoor {

void FakeSocialPlatformManager::PopulateLocalGameUser() {
    LocalGameUser& user = mutableLocalGameUser();
    user.name = LOCAL_PLAYER_NAME;
    user.uid = LOCAL_PLAYER_NAME;
}

std::unique_ptr<IRemoteAchievements> FakeSocialPlatformManager::CreateRemoteAchievements() {
    return std::make_unique<NullRemoteAchievements>();
}

void FakeSocialPlatformManager::LoadFriends() {
    LocalGameUser& user = mutableLocalGameUser();
    // Added directly: the made-up friends are not counted against the limits.
    for (int i = 0; i < 10; ++i) {
        GameUser dummy;
        dummy.name = "Dummy " + std::to_string(i);
        dummy.uid = dummy.name;
        user.friends.push_back(dummy);
    }
    OnFriendsLoaded(true);
}

}  // namespace brenmoor
