#pragma once
// The sign-in platform managers of this phone platform, and the placeholders of the two whose
// SDKs are not part of this build yet.
#include <functional>
#include <memory>
#include <vector>

#include "social/platforms/SocialPlatformManager.h"

namespace brenmoor {

class IAdPrivacyManager;
class IGameActionQueue;

// Neither SDK exists in this build, so neither placeholder is available.
class FacebookSocialPlatformManager final : public SocialPlatformManager {
public:
    explicit FacebookSocialPlatformManager(IAdPrivacyManager* adPrivacyManager) : adPrivacyManager_(adPrivacyManager) {
        CreateMirror();
    }
    SocialPlatform name() const override { return SocialPlatform::Facebook; }
    bool isAvailable() const override { return false; }
    void Authenticate(Callback, Callback onError) override { OnAuthenticatedFailure(std::move(onError)); }
    std::optional<std::string> GetPlatformId(const LocalUser* user) const override;
    void SetPlatformId(LocalUser* user) override;

protected:
    bool isDifferentLocalUser() const override { return false; }
    void GetAuthenticationToken(std::function<void(const std::string*)>, bool) override {}
    LoginNodePtr CreateLoginNodeImpl(const std::string&) override { return nullptr; }
    void PopulateLocalGameUser() override {}

private:
    IAdPrivacyManager* adPrivacyManager_;
};

class GooglePlaySocialPlatformManager final : public SocialPlatformManager {
public:
    explicit GooglePlaySocialPlatformManager(IGameActionQueue* queue) : queue_(queue) { CreateMirror(); }
    SocialPlatform name() const override { return SocialPlatform::GooglePlay; }
    bool isAvailable() const override { return false; }
    void Authenticate(Callback, Callback onError) override { OnAuthenticatedFailure(std::move(onError)); }
    std::optional<std::string> GetPlatformId(const LocalUser* user) const override;
    void SetPlatformId(LocalUser* user) override;

protected:
    bool isDifferentLocalUser() const override { return false; }
    void GetAuthenticationToken(std::function<void(const std::string*)>, bool) override {}
    LoginNodePtr CreateLoginNodeImpl(const std::string&) override { return nullptr; }
    void PopulateLocalGameUser() override {}
    std::unique_ptr<IRemoteAchievements> CreateRemoteAchievements() override;

private:
    IGameActionQueue* queue_;
};

class SocialPlatformFactory {
public:
    using ManagerList = std::vector<std::unique_ptr<ISocialPlatformManager>>;
    using Creator = std::function<ManagerList(IAdPrivacyManager*, IGameActionQueue*)>;

    // The Facebook and Google Play Games managers, in that order, those that are available.
    static ManagerList CreateManagers(IAdPrivacyManager* adPrivacyManager, IGameActionQueue* queue);
    // Managers that stand in for the platforms (tests and tools drive sign-ins through them);
    // appended after the factory's own. Empty to stop.
    static void SetStandInManagers(Creator creator);
};

// The platform id field of the user that belongs to a platform; nullptr for a platform
// without one or without a user.
std::string* PlatformIdField(LocalUser* user, SocialPlatform platform);
std::optional<std::string> PlatformIdOf(const LocalUser* user, SocialPlatform platform);

}  // namespace brenmoor
