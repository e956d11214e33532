#pragma once
// Sign in with Apple: the user record handed out at login is kept across runs (sealed at rest:
// it holds the identity token); at start-up the platform is asked whether that user's
// credential is still authorised. Not available on this phone platform, so it is not made here.
#include <optional>

#include "social/platforms/PlatformSignInServices.h"
#include "social/platforms/SocialPlatformManager.h"

namespace brenmoor {

class IGameActionQueue;

class AppleSignInSocialPlatformManager final : public SocialPlatformManager {
public:
    static constexpr const char* AUTHENTICATION_TOKEN = "--Sign in with Apple--";
    static constexpr const char* USER_INFO_KEY = "AppleSignInUserInfo";

    explicit AppleSignInSocialPlatformManager(IGameActionQueue* gameActionQueue,
                                              AppleSignInPlugin* plugin = &AppleSignInPlugin::Shared());

    // Declared minimum system version; not read.
    const std::string MIN_IOS_VERSION = "13.0";

    SocialPlatform name() const override { return SocialPlatform::AppleSignIn; }
    std::optional<std::string> analyticsEventParameter() const override { return "signInWithAppleLoggedIn"; }
    bool isAvailable() const override { return false; }
    bool authenticated() const override { return userInfo_.has_value(); }
    void Authenticate(Callback onSuccess, Callback onError) override;
    std::optional<std::string> GetPlatformId(const LocalUser* user) const override;
    void SetPlatformId(LocalUser* user) override;
    void Login(Callback onSuccess, ErrorCallback onError) override;
    void Logout() override;

    void SetUser(const std::optional<AppleSignInUserInfo>& record);
    static std::optional<AppleSignInUserInfo> StoredUser();
    const std::optional<AppleSignInUserInfo>& userInfo() const { return userInfo_; }
    void OnGetCredientialState(const AppleSignInPlugin::Response& response, Callback onSuccess, Callback onError);
    void OnLogin(const AppleSignInPlugin::Response& response, Callback onSuccess, ErrorCallback onError);

protected:
    bool isDifferentLocalUser() const override {
        return userInfo_.has_value() && localGameUser().uid != userInfo_->userId;
    }
    void GetAuthenticationToken(std::function<void(const std::string* token)> callback, bool) override {
        const std::string token = AUTHENTICATION_TOKEN;
        callback(&token);
    }
    LoginNodePtr CreateLoginNodeImpl(const std::string& authenticationToken) override;
    void PopulateLocalGameUser() override;

private:
    // Kept, not used.
    [[maybe_unused]] IGameActionQueue* gameActionQueue_;
    AppleSignInPlugin* plugin_;
    std::optional<AppleSignInUserInfo> userInfo_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
