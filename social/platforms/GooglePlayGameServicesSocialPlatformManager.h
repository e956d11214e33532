#pragma once
// Google Play Games: signs in silently once, when made, and turns the server authorisation
// code into the login node. It never signs in or out interactively: both buttons queue a tip.
#include "social/platforms/PlatformSignInServices.h"
#include "social/platforms/SocialPlatformManager.h"

namespace brenmoor {

class IGameActionQueue;

class GooglePlayGameServicesSocialPlatformManager final : public SocialPlatformManager {
public:
    explicit GooglePlayGameServicesSocialPlatformManager(IGameActionQueue* gameActionQueue,
                                                         GooglePlayGamesPlatform* platform = &GooglePlayGamesPlatform::Shared());
    ~GooglePlayGameServicesSocialPlatformManager() override;

    SocialPlatform name() const override { return SocialPlatform::GooglePlay; }
    std::optional<std::string> analyticsEventParameter() const override { return "googlePlayLoggedIn"; }
    bool isAvailable() const override { return true; }
    bool canLogout() const override { return false; }
    bool authenticated() const override { return platform_->localPlayer.authenticated; }
    void Authenticate(Callback onSuccess, Callback onError) override;
    std::optional<std::string> GetPlatformId(const LocalUser* user) const override;
    void SetPlatformId(LocalUser* user) override;
    void Login(Callback onSuccess, ErrorCallback onError) override;
    void LoadUsers(const std::vector<std::string>& userIds,
                   std::function<void(const std::vector<GameUser>&)> callback) override;
    void Logout() override;

    void ByPassOnAuthenticated(bool success, Callback onSuccess, Callback onError);
    bool callbackUsed() const { return callbackUsed_; }

protected:
    bool isDifferentLocalUser() const override;
    void GetAuthenticationToken(std::function<void(const std::string* token)> callback,
                                bool reAuthenticateIfNeeded) override;
    LoginNodePtr CreateLoginNodeImpl(const std::string& authenticationToken) override;
    void PopulateLocalGameUser() override;
    std::unique_ptr<IRemoteAchievements> CreateRemoteAchievements() override;

private:
    IGameActionQueue* gameActionQueue_;
    GooglePlayGamesPlatform* platform_;
    bool callbackUsed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
