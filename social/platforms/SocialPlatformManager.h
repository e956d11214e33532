#pragma once
// What every sign-in platform shares: the platform user shown in the game, the sign-in state,
// the credential handed to the account manager (the login node), the friends-loaded state and
// the platform's achievement mirror. A platform only says how it signs in, who its user is and
// how a credential is obtained. Nothing here talks to the game backend. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/achievements/IRemoteAchievements.h"
#include "social/ISocialPlatformManager.h"

namespace brenmoor {

class SocialPlatformManager : public ISocialPlatformManager {
public:
    ~SocialPlatformManager() override;

    // One-shot: cleared after it fires, each subscription serving one load.
    engine::Event<bool> remoteAchievementsLoadedEvent;
    engine::Event<bool, const std::vector<GameUser>&> usersLoadedEvent;

    std::optional<std::string> analyticsEventParameter() const override { return std::nullopt; }
    bool canLogout() const override { return true; }
    bool authenticated() const override { return authenticated_; }
    bool finishedAuthenticating() const override { return finishedAuthenticating_; }
    bool isAuthenticated() const override { return authenticated() && !isDifferentLocalUser(); }
    bool isFriendsLoaded() const override { return isFriendsLoaded_; }
    bool isFriendsLoading() const { return isFriendsLoading_; }
    const LocalGameUser& localGameUser() const override { return *localGameUser_; }
    std::weak_ptr<LocalGameUser> localGameUserHandle() const override { return localGameUser_; }
    const std::string& username() const override { return localGameUser_->name; }
    IRemoteAchievements* remoteAchievements() const override { return remoteAchievements_.get(); }
    const LoginNodePtr& loginNode() const override { return loginNode_; }

    void Login(Callback onSuccess, ErrorCallback onError) override;
    bool IsLinked(const LocalUser* user) const override;
    bool IsAuthenticatedAndLinked(const LocalUser* user) const override;
    void ReAuthenticate() override {}
    void Logout() override;
    std::vector<std::string> GetFriendIds() const override;
    void Destroy() override {}
    virtual void LoadUsers(const std::vector<std::string>& userIds,
                           std::function<void(const std::vector<GameUser>&)> callback) {
        (void)userIds;
        (void)callback;
    }
    virtual void DeleteGifts(const std::vector<Gift>& gifts) { (void)gifts; }
    virtual void LoadFriends() {}
    virtual void LoadLeaderboards() {}

    bool IsInboxReady() const { return localGameUser_->gifts.has_value(); }
    bool HasGifts() const { return localGameUser_->gifts && !localGameUser_->gifts->empty(); }
    // Absent for an absent or empty token.
    LoginNodePtr CreateLoginNode(const std::string* token);
    static bool IsValidAuthenticationToken(const std::string* token) { return token != nullptr && !token->empty(); }

protected:
    SocialPlatformManager();
    // The second construction step: the platform's mirror, made before the platform's own
    // set-up (a base constructor cannot reach the platform's CreateRemoteAchievements).
    void CreateMirror();

    void finishedAuthenticating(bool value) { finishedAuthenticating_ = value; }
    virtual bool isDifferentLocalUser() const = 0;
    virtual void GetAuthenticationToken(std::function<void(const std::string* token)> callback,
                                        bool reAuthenticateIfNeeded) = 0;
    virtual LoginNodePtr CreateLoginNodeImpl(const std::string& authenticationToken) = 0;
    virtual void PopulateLocalGameUser() = 0;
    virtual std::unique_ptr<IRemoteAchievements> CreateRemoteAchievements() { return nullptr; }
    virtual void OnAuthenticatedSuccess(Callback onSuccess, Callback onError);

    // The platform SDK's end-of-initialisation notice.
    void OnInitialized() { Authenticate(nullptr, nullptr); }
    void OnAuthenticated(bool success, Callback onSuccess, Callback onError);
    void OnAuthenticatedFailure(Callback onError);
    void OnFriendsLoaded(bool success);
    void OnUsersLoaded(bool success, const std::vector<GameUser>& users) { usersLoadedEvent.Invoke(success, users); }
    void OnRemoteAchievementsLoaded(bool success, IRemoteAchievements* source);

    LocalGameUser& mutableLocalGameUser() { return *localGameUser_; }
    void isFriendsLoading(bool value) { isFriendsLoading_ = value; }
    void isFriendsLoaded(bool value) { isFriendsLoaded_ = value; }
    void authenticated(bool value) { authenticated_ = value; }

private:
    std::unique_ptr<IRemoteAchievements> remoteAchievements_;
    // Shared only with the weak handles given out: replacing the user ends them.
    std::shared_ptr<LocalGameUser> localGameUser_;
    bool isFriendsLoading_ = false;
    bool isFriendsLoaded_ = false;
    LoginNodePtr loginNode_;
    bool authenticated_ = false;
    bool finishedAuthenticating_ = false;
    engine::Subscription mirrorLoaded_;
    // Answers of the platform after this manager is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
