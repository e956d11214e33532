#pragma once
// A sign-in platform (an outside sign-in and friends service whose identity can be linked to
// the player's account), its users and the face every platform manager shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/nodes/LoginNodes.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class Texture;
}

class FacebookUserNode;
class IRemoteAchievements;
class LocalUser;

using LoginNodePtr = std::shared_ptr<ILoginNode>;

// A user of a social platform.
class GameUser {
public:
    virtual ~GameUser() = default;
    std::string uid;
    std::string name;
    // A picture the platform delivers itself.
    std::shared_ptr<engine::Texture> profileImage;
    std::optional<std::string> profileImageUrl;
    // The user plays this game.
    bool isAppUser = false;

    // The node's id and first name.
    void Update(const FacebookUserNode& node);
};

// An invitation with an item from the platform inbox.
struct Gift {
    std::string id;
    GameUser sender;
    int32_t itemId = 0;
};

// The signed-in platform user.
class LocalGameUser : public GameUser {
public:
    static constexpr int32_t MAX_PLAYING_FRIEND_COUNT = 100;
    static constexpr int32_t MAX_NONPLAYING_FRIEND_COUNT = 400;

    LocalGameUser() { isAppUser = true; }

    std::vector<GameUser> friends;
    // Absent until the platform inbox is loaded.
    std::optional<std::vector<Gift>> gifts;
    int32_t playingFriendCount = 0;
    int32_t nonplayingFriendCount = 0;

    const GameUser* GetFriend(const std::string& id) const;
    // Friends beyond the limits are dropped; the counters are never lowered.
    void TryToAddFriend(const GameUser& newFriend);
};

class ISocialPlatformManager {
public:
    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(const std::string& error)>;

    virtual ~ISocialPlatformManager() = default;

    // The end of every friends load.
    engine::Event<bool> FriendsLoadedEvent;
    // The end of every sign-in attempt: success and the credential (absent on failure).
    engine::Event<bool, const LoginNodePtr&> AuthenticationEvent;
    // The platform user signed out.
    engine::Event<SocialPlatform> LogoutEvent;

    virtual SocialPlatform name() const = 0;
    // The analytics parameter naming this platform, when it has one.
    virtual std::optional<std::string> analyticsEventParameter() const = 0;
    virtual bool isAvailable() const = 0;
    virtual bool isAuthenticated() const = 0;
    virtual bool finishedAuthenticating() const = 0;
    virtual bool isFriendsLoaded() const = 0;
    virtual bool canLogout() const = 0;
    // For a read at once: signing in as another user and signing out replace it.
    virtual const LocalGameUser& localGameUser() const = 0;
    // The same user as a handle to keep (a badge downloading its picture): it expires when the
    // user is replaced or the manager goes.
    virtual std::weak_ptr<LocalGameUser> localGameUserHandle() const = 0;
    virtual const std::string& username() const = 0;
    virtual bool authenticated() const = 0;
    virtual IRemoteAchievements* remoteAchievements() const = 0;
    virtual const LoginNodePtr& loginNode() const = 0;
    virtual void Login(Callback onSuccess, ErrorCallback onError) = 0;
    virtual void Authenticate(Callback onSuccess, Callback onError) = 0;
    virtual bool IsLinked(const LocalUser* user) const = 0;
    virtual bool IsAuthenticatedAndLinked(const LocalUser* user) const = 0;
    virtual void ReAuthenticate() = 0;
    virtual void Logout() = 0;
    // The id of this platform the user holds; absent without a user.
    virtual std::optional<std::string> GetPlatformId(const LocalUser* user) const = 0;
    virtual void SetPlatformId(LocalUser* user) = 0;
    virtual std::vector<std::string> GetFriendIds() const = 0;
    virtual void Destroy() = 0;
};

}  // namespace brenmoor
