#pragma once
// Game Center: signs in silently when made, guarded by a 5-second time-out, on iOS only (on
// any other runtime platform the sign-in fails at once). Both buttons queue a tip.
#include "engine/Routine.h"
#include "social/platforms/PlatformSignInServices.h"
#include "social/platforms/SocialPlatformManager.h"

namespace brenmoor {

class IGameActionQueue;

class GameCenterSocialPlatformManager final : public SocialPlatformManager {
public:
    static constexpr float AUTHENTICATION_TIMEOUT = 5.0f;
    static constexpr float LOAD_USERS_TIMEOUT = 5.0f;

    explicit GameCenterSocialPlatformManager(IGameActionQueue* gameActionQueue,
                                             GameCenterPlatform* platform = &GameCenterPlatform::Shared());
    ~GameCenterSocialPlatformManager() override;

    SocialPlatform name() const override { return SocialPlatform::GameCenter; }
    std::optional<std::string> analyticsEventParameter() const override { return "gameCenterLoggedIn"; }
    bool isAvailable() const override { return true; }
    bool canLogout() const override { return false; }
    bool authenticated() const override { return platform_->localPlayer.authenticated; }
    void Authenticate(Callback onSuccess, Callback onError) override;
    std::optional<std::string> GetPlatformId(const LocalUser* user) const override;
    void SetPlatformId(LocalUser* user) override;
    void Login(Callback onSuccess, ErrorCallback onError) override;
    void ReAuthenticate() override { Authenticate(nullptr, nullptr); }
    void LoadUsers(const std::vector<std::string>& userIds,
                   std::function<void(const std::vector<GameUser>&)> callback) override;
    void LoadFriends() override {}
    void Logout() override;

    void StartTimeout(float seconds, std::function<void()> callback);
    void OnGameCenterAuthenticated(bool success, Callback onSuccess, Callback onError);
    void RetryGameCenterAuthenticated(Callback onSuccess, Callback onError);
    void OnLoadedUsers(const std::vector<GameUser>* profiles);
    // A 76 x 76 picture is the platform's placeholder: no picture.
    static void PopulateGameUser(GameUser& gameUser, const GameUser& platformUser, const std::string& uid);
    bool isTimeoutRunning() const { return timeout_.IsRunning(); }

protected:
    bool isDifferentLocalUser() const override { return localGameUser().uid != platform_->localPlayer.id; }
    // The identity-verification data comes from Game Center on iOS builds only.
    void GetAuthenticationToken(std::function<void(const std::string* token)>, bool) override {}
    LoginNodePtr CreateLoginNodeImpl(const std::string& authenticationToken) override;
    void PopulateLocalGameUser() override;
    std::unique_ptr<IRemoteAchievements> CreateRemoteAchievements() override;

private:
    void StartAttempt(Callback onSuccess, Callback onError);
    IGameActionQueue* gameActionQueue_;
    GameCenterPlatform* platform_;
    engine::RoutineHandle timeout_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
