#pragma once
// The Facebook sign-in platform: signs in whenever the Facebook layer holds a valid session,
// fills the platform user from the Facebook profile, loads the player's Facebook friends and
// the app-request inbox (as gifts), and keeps the cache of Facebook profiles with pictures.
// It forwards the personalised-ads consent to Facebook. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "social/facebook/FacebookUserCaches.h"
#include "social/platforms/SocialPlatformManager.h"

namespace brenmoor {

class IAdPrivacyManager;
class FacebookFriendsNode;
class FacebookRequestsNode;

class FacebookSocialPlatformManager final : public SocialPlatformManager {
public:
    static constexpr const char* AUTHENTICATION_TOKEN = "--FACEBOOK--";
    static constexpr int FRIENDS_LIMIT = 100;
    static constexpr int TRIM_KEEP_MINUTES = 15;

    explicit FacebookSocialPlatformManager(IAdPrivacyManager* adPrivacyManager);
    ~FacebookSocialPlatformManager() override;

    // The end of an inbox load.
    engine::Event<bool> inboxLoadedEvent;

    FacebookUserCache& userCache() { return *userCache_; }
    bool isAuthenticating() const { return isAuthenticating_; }

    SocialPlatform name() const override { return SocialPlatform::Facebook; }
    std::optional<std::string> analyticsEventParameter() const override { return "facebookLoggedIn"; }
    bool isAvailable() const override { return true; }
    void Authenticate(Callback onSuccess, Callback onError) override;
    std::optional<std::string> GetPlatformId(const LocalUser* user) const override;
    void SetPlatformId(LocalUser* user) override;
    void Login(Callback onSuccess, ErrorCallback onError) override;
    void LoadFriends() override;
    void Logout() override;
    void Destroy() override;

    // The cached profile at once (returning no handle) or a pending, cancellable request.
    FacebookUserCache::RequestHandle GetUserInfo(const std::string& id, FacebookUserCache::Callback callback);
    bool IsFriend(const std::string& facebookId) const;
    // Drops every profile stored more than a quarter of an hour ago, but friends' and the
    // player's own.
    void TrimUserCache(const LocalUser* localUser);
    void LoadInbox();
    void OnFacebookInboxLoaded(FacebookResponseType responseType, const std::shared_ptr<FacebookRequestsNode>& requests);
    bool CanLogin(bool displayPopup) const {
        (void)displayPopup;
        return true;
    }
    static GameUser CreateGameUserFromUserNode(const FacebookUserNode& node);

protected:
    bool isDifferentLocalUser() const override;
    void GetAuthenticationToken(std::function<void(const std::string* token)> callback,
                                bool reAuthenticateIfNeeded) override;
    LoginNodePtr CreateLoginNodeImpl(const std::string& authenticationToken) override;
    void PopulateLocalGameUser() override;
    void OnAuthenticatedSuccess(Callback onSuccess, Callback onError) override;

private:
    void OnLoginEvent(bool isLoggedIn);
    void OnLogoutEvent();
    void OnConsentChanged(bool consented);
    void OnFacebookFriendsLoaded(FacebookResponseType responseType, const std::shared_ptr<FacebookFriendsNode>& friends);

    std::unique_ptr<FacebookUserCache> userCache_ = std::make_unique<FacebookUserCache>();
    bool isAuthenticating_ = false;
    IAdPrivacyManager* adPrivacyManager_;
    engine::Subscription loginSubscription_;
    engine::Subscription logoutSubscription_;
    engine::Subscription consentSubscription_;
    engine::Subscription initSubscription_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
