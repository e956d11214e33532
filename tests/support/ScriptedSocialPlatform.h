/*
 * Plays the platform's side of a sign-in, while the flow itself stays in SocialPlatformManager.
 * Authenticate passes the scripted outcome to the base, and the overrides supply the user, the
 * credential and the login node from the public fields. A credential can be held back until
 * Deliver, which lets a test act in the middle of a sign-in. Steps are logged only when a log was
 * given, and that log must outlive the platform.
 */
#pragma once
// A sign-in platform that signs in as scripted: the platform's answer, the user it reports,
// the credential it hands out (or none, or held until Deliver), and a log of what ran.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/platforms/PlatformAchievementServices.h"
#include "social/platforms/RemoteAchievements.h"
#include "social/platforms/SocialPlatformFactory.h"
#include "social/platforms/SocialPlatformManager.h"

namespace brenmoor::testing {

class ScriptedSocialPlatform final : public SocialPlatformManager {
public:
    explicit ScriptedSocialPlatform(SocialPlatform platform = SocialPlatform::GooglePlay,
                                    std::vector<std::string>* log = nullptr)
        : platform_(platform), log_(log) {
        // Called from the constructor body because by then the members are set up and virtual
        // calls reach this class.
        CreateMirror();
    }

    // The platform's answer to a sign-in.
    bool succeed = true;
    std::string uid = "gp-1";
    std::string displayName = "Player One";
    // The user's picture address, when the platform gives one.
    std::optional<std::string> pictureUrl;
    // The credential; absent hands out none.
    std::optional<std::string> token = std::string("auth-code");
    // Hold the credential until Deliver.
    bool holdToken = false;
    bool differentUser = false;
    bool logoutAllowed = true;
    PlatformAchievementService achievements;
    int logouts = 0;

    SocialPlatform name() const override { return platform_; }
    bool isAvailable() const override { return true; }
    bool canLogout() const override { return logoutAllowed; }
    void Authenticate(Callback onSuccess, Callback onError) override {
        Log("authenticate");
        OnAuthenticated(succeed, std::move(onSuccess), std::move(onError));
    }
    std::optional<std::string> GetPlatformId(const LocalUser* user) const override {
        return PlatformIdOf(user, platform_);
    }
    void SetPlatformId(LocalUser* user) override {
        // The id comes from the local game user, not from the scripted uid, so the user must have
        // been populated first. Without a field for this platform nothing is written.
        if (std::string* field = PlatformIdField(user, platform_)) *field = localGameUser().uid;
    }
    void Logout() override {
        // Counted and logged before the base runs, so the attempt is recorded whatever the base
        // does.
        ++logouts;
        Log("logout");
        SocialPlatformManager::Logout();
    }
    void LoadFriends() override { Log("friends"); }
    void Deliver() {
        if (!heldToken_) return;
        // Taken out and cleared before the call, so the callback may start another held sign-in,
        // and a second Deliver does nothing. The token is read only now, so a test can still
        // change it while it is held.
        auto callback = std::move(heldToken_);
        heldToken_ = nullptr;
        const std::string value = token.value_or("");
        // A null pointer means no credential, which differs from an empty one. The pointer is to a
        // local and holds only during the call.
        callback(token ? &value : nullptr);
    }
    LocalGameUser& user() { return mutableLocalGameUser(); }
    using SocialPlatformManager::OnFriendsLoaded;

protected:
    bool isDifferentLocalUser() const override { return differentUser; }
    void GetAuthenticationToken(std::function<void(const std::string*)> callback, bool) override {
        if (holdToken) {
            // There is one slot: a second held request replaces the first.
            heldToken_ = std::move(callback);
            return;
        }
        const std::string value = token.value_or("");
        callback(token ? &value : nullptr);
    }
    LoginNodePtr CreateLoginNodeImpl(const std::string& authenticationToken) override {
        switch (platform_) {
            case SocialPlatform::Facebook: {
                auto node = std::make_shared<FacebookLoginNode>();
                node->user_id = uid;
                node->access_token = authenticationToken;
                return node;
            }
            // Every platform other than Facebook gets a Google Play node.
            default: {
                auto node = std::make_shared<GooglePlayLoginNode>();
                node->authCode = authenticationToken;
                node->googleId = uid;
                return node;
            }
        }
    }
    void PopulateLocalGameUser() override {
        Log("populate");
        // Overwrites the user from the script each time, so changes to uid or displayName take
        // effect at the next populate.
        mutableLocalGameUser().uid = uid;
        mutableLocalGameUser().name = displayName;
        mutableLocalGameUser().profileImageUrl = pictureUrl;
    }
    std::unique_ptr<IRemoteAchievements> CreateRemoteAchievements() override {
        // Hands over the address of the public member, so the test can reach the same service
        // through achievements.
        return std::make_unique<GooglePlayGameServicesRemoteAchievements>(&achievements);
    }

private:
    void Log(const char* what) {
        if (log_ != nullptr) log_->push_back(what);
    }
    SocialPlatform platform_;
    std::vector<std::string>* log_;
    std::function<void(const std::string*)> heldToken_;
};

}  // namespace brenmoor::testing
