#pragma once
// What a player badge needs of Facebook, in the least form: the application installs one over
// its Facebook platform manager and its profile caches; without one, badges show game names
// and avatars only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class Texture;
}

// A Facebook user (or a bot's Facebook-like identity) as a badge shows it.
class PlayerBadgeFacebookUser {
public:
    using PictureCallback = std::function<void(const std::shared_ptr<engine::Texture>&)>;
    virtual ~PlayerBadgeFacebookUser() = default;
    virtual std::string id() const = 0;
    virtual std::optional<std::string> firstName() const = 0;
    virtual std::optional<std::string> lastName() const = 0;
    // The picture when downloaded; otherwise null, and the download is started.
    virtual std::shared_ptr<engine::Texture> TryGetPicture() = 0;
    // Called when the picture arrives, until the subscription goes.
    virtual engine::Subscription OnPictureAvailable(PictureCallback callback) = 0;
};
using PlayerBadgeFacebookUserPtr = std::shared_ptr<PlayerBadgeFacebookUser>;

class IPlayerBadgeFacebook {
public:
    // Answers a look-up; null when nobody was found.
    using LookupCallback = std::function<void(const PlayerBadgeFacebookUserPtr&)>;
    virtual ~IPlayerBadgeFacebook() = default;

    virtual bool isSignedIn() const = 0;
    // The local user's Facebook id (empty: none).
    virtual std::string localFacebookId() const = 0;
    virtual bool IsFriend(const std::string& facebookId) const = 0;
    // Called at the end of every sign-in attempt with its success.
    virtual engine::Subscription OnAuthentication(std::function<void(bool)> callback) = 0;
    // Looks a user up (a bot through the bot identity cache); may answer before it returns.
    // The returned function, when there is one, cancels the answer.
    virtual std::function<void()> GetUserInfo(const std::string& facebookId, bool bot, LookupCallback callback) = 0;

    // The one the application installed, or none.
    static IPlayerBadgeFacebook* Current();
    static void SetCurrent(IPlayerBadgeFacebook* facebook);
};

}  // namespace brenmoor
