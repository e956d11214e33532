/*
 * Answers the player badges' questions about Facebook users and sign-in. A single layer object
 * without state of its own is handed to the badge interface, and it looks up the main controller's
 * managers at call time, so a missing controller reads as signed out, no friend or no request. A
 * user lookup wraps the info it receives in an adapter and returns a function that cancels the
 * request.
 */
#include "root/PlayerBadgeWiring.h"

#include <memory>
#include <utility>

#include "root/MainController.h"
#include "social/FacebookBotUserCache.h"
#include "social/facebook/FacebookSocialPlatformManager.h"
#include "ui/widgets/PlayerBadgeFacebook.h"

namespace brenmoor {

namespace {

// The methods use info_ without a null check, so only a non-null info may be wrapped; GetUserInfo
// sees to that.
class BadgeFacebookUser final : public PlayerBadgeFacebookUser {
public:
    explicit BadgeFacebookUser(FacebookUserInfoPtr info) : info_(std::move(info)) {}
    std::string id() const override { return info_->id; }
    std::optional<std::string> firstName() const override { return info_->firstName; }
    std::optional<std::string> lastName() const override { return info_->lastName; }
    std::shared_ptr<engine::Texture> TryGetPicture() override {
        std::shared_ptr<engine::Texture> picture;
        info_->TryGetPicture(picture);
        return picture;
    }
    engine::Subscription OnPictureAvailable(PictureCallback callback) override {
        return info_->PictureAvailableEvent.Subscribe(std::move(callback));
    }

private:
    FacebookUserInfoPtr info_;
};

// Null without a main controller, and also when its manager is null or of another type, so callers
// check the result.
FacebookSocialPlatformManager* Facebook() {
    MainController* mc = MainController::instance;
    return mc != nullptr ? dynamic_cast<FacebookSocialPlatformManager*>(mc->facebookPlatformManager) : nullptr;
}

// The returned function shares ownership of the request and keeps it alive. A null request gives
// an empty function, which must be tested before it is called.
std::function<void()> CancelOf(const std::shared_ptr<ICacheRequest<std::string>>& request) {
    if (request == nullptr) return {};
    return [request] { request->Cancel(); };
}

class PlayerBadgeFacebookLayer final : public IPlayerBadgeFacebook {
public:
    bool isSignedIn() const override {
        const FacebookSocialPlatformManager* facebook = Facebook();
        return facebook != nullptr && facebook->isAuthenticated();
    }
    std::string localFacebookId() const override {
        const auto& source = FacebookUserCache::localUserFacebookId();
        return source ? source() : std::string();
    }
    bool IsFriend(const std::string& facebookId) const override {
        const FacebookSocialPlatformManager* facebook = Facebook();
        return facebook != nullptr && facebook->IsFriend(facebookId);
    }
    engine::Subscription OnAuthentication(std::function<void(bool)> callback) override {
        FacebookSocialPlatformManager* facebook = Facebook();
        if (facebook == nullptr) return {};
        return facebook->AuthenticationEvent.Subscribe(
            [callback = std::move(callback)](bool success, const LoginNodePtr&) { callback(success); });
    }
    std::function<void()> GetUserInfo(const std::string& facebookId, bool bot, LookupCallback callback) override {
        // A lookup that yields no info still reaches the badge, as a null user.
        auto answer = [callback = std::move(callback)](const FacebookUserInfoPtr& info) {
            callback(info != nullptr ? std::make_shared<BadgeFacebookUser>(info) : nullptr);
        };
        // Bot ids go to the bot cache, others to the platform manager. If the one needed is
        // missing, the callback never runs and the returned function is empty.
        if (bot) {
            MainController* mc = MainController::instance;
            if (mc == nullptr || mc->facebookBotUserCache == nullptr) return {};
            return CancelOf(mc->facebookBotUserCache->Get(facebookId, std::move(answer)));
        }
        FacebookSocialPlatformManager* facebook = Facebook();
        if (facebook == nullptr) return {};
        return CancelOf(facebook->GetUserInfo(facebookId, std::move(answer)));
    }
};

}  // namespace

void InstallPlayerBadgeFacebook() {
    // Static because the interface is given a bare pointer; repeated calls pass the same object.
    static PlayerBadgeFacebookLayer layer;
    IPlayerBadgeFacebook::SetCurrent(&layer);
}

}  // namespace brenmoor
