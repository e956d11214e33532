#pragma once
// A sign-in platform that needs no outside service: it signs in at once as a fixed local
// player with ten made-up friends, and, having no credential to hand out, every sign-in ends
// signed out. It lets the sign-in flows run without a real platform.
#include "social/platforms/SocialPlatformManager.h"

namespace brenmoor {

class FakeSocialPlatformManager final : public SocialPlatformManager {
public:
    static constexpr const char* AUTHENTICATION_TOKEN = "--HsamMpsstqWbiuhbnyqixpprRpcqg--";
    static constexpr const char* LOCAL_PLAYER_NAME = "Local Player";

    FakeSocialPlatformManager() { CreateMirror(); }

    SocialPlatform name() const override { return SocialPlatform::Fake; }
    bool isAvailable() const override { return true; }
    void Authenticate(Callback onSuccess, Callback onError) override {
        OnAuthenticatedSuccess(std::move(onSuccess), std::move(onError));
    }
    std::optional<std::string> GetPlatformId(const LocalUser*) const override { return std::nullopt; }
    void SetPlatformId(LocalUser*) override {}
    void LoadFriends() override;

protected:
    bool isDifferentLocalUser() const override { return true; }
    void GetAuthenticationToken(std::function<void(const std::string* token)> callback, bool) override {
        const std::string token = AUTHENTICATION_TOKEN;
        callback(&token);
    }
    LoginNodePtr CreateLoginNodeImpl(const std::string&) override { return nullptr; }
    void PopulateLocalGameUser() override;
    std::unique_ptr<IRemoteAchievements> CreateRemoteAchievements() override;
};

}  // namespace brenmoor
