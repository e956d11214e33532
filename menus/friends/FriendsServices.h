#pragma once
// What the friends screens reach of the running application; the root fills it. Each source
// may be empty or answer null, and the widget that needs it then does nothing.
#include <functional>
#include <string>

namespace brenmoor {

class BrenmoorLocalUser;
class FrameTimer;
class FriendsManager;
class IUserService;
class SocialNodeCache;

struct FriendsServices {
    std::function<FriendsManager*()> friendsManager;
    std::function<SocialNodeCache*()> socialNodeCache;
    std::function<FrameTimer*()> frameTimer;
    std::function<BrenmoorLocalUser*()> localUser;
    std::function<IUserService*()> userService;
    // Opens the screen the main menu's friends button leads to; unset, the friends screen.
    std::function<void()> openFriendsScreen;

    static FriendsServices& Get();

    static FriendsManager* FriendsManagerOrNull();
    static BrenmoorLocalUser* LocalUserOrNull();
    // The local user's id; empty without a user.
    static std::string LocalUserId();
};

}  // namespace brenmoor
