/*
 * Keeps one process-wide set of sources, created on the first Get. The lookups call their source
 * anew on each use, so an unset source and one that answers null look alike to callers.
 */
#include "menus/friends/FriendsServices.h"

#include "data/items/BrenmoorLocalUser.h"

namespace brenmoor {

FriendsServices& FriendsServices::Get() {
    static FriendsServices services;
    return services;
}

FriendsManager* FriendsServices::FriendsManagerOrNull() {
    const auto& source = Get().friendsManager;
    return source ? source() : nullptr;
}

BrenmoorLocalUser* FriendsServices::LocalUserOrNull() {
    const auto& source = Get().localUser;
    return source ? source() : nullptr;
}

std::string FriendsServices::LocalUserId() {
    BrenmoorLocalUser* user = LocalUserOrNull();
    return user != nullptr ? user->userId : std::string();
}

}  // namespace brenmoor
