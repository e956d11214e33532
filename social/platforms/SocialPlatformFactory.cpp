#include "social/platforms/SocialPlatformFactory.h"

#include "data/items/LocalUser.h"
#include "social/platforms/RemoteAchievements.h"

namespace brenmoor {

namespace {

SocialPlatformFactory::Creator& StandIns() {
    static SocialPlatformFactory::Creator creator;
    return creator;
}

}  // namespace

std::string* PlatformIdField(LocalUser* user, SocialPlatform platform) {
    if (user == nullptr) return nullptr;
    switch (platform) {
        case SocialPlatform::GooglePlay: return &user->googleId;
        case SocialPlatform::GameCenter: return &user->gameCenterId;
        case SocialPlatform::Facebook: return &user->facebookId;
        case SocialPlatform::AppleSignIn: return &user->appleSignInId;
        default: return nullptr;
    }
}

std::optional<std::string> PlatformIdOf(const LocalUser* user, SocialPlatform platform) {
    const std::string* field = PlatformIdField(const_cast<LocalUser*>(user), platform);
    if (field == nullptr) return std::nullopt;
    return *field;
}

std::optional<std::string> FacebookSocialPlatformManager::GetPlatformId(const LocalUser* user) const {
    return PlatformIdOf(user, name());
}

void FacebookSocialPlatformManager::SetPlatformId(LocalUser* user) {
    if (std::string* field = PlatformIdField(user, name())) *field = localGameUser().uid;
}

std::optional<std::string> GooglePlaySocialPlatformManager::GetPlatformId(const LocalUser* user) const {
    return PlatformIdOf(user, name());
}

void GooglePlaySocialPlatformManager::SetPlatformId(LocalUser* user) {
    if (std::string* field = PlatformIdField(user, name())) *field = localGameUser().uid;
}

std::unique_ptr<IRemoteAchievements> GooglePlaySocialPlatformManager::CreateRemoteAchievements() {
    return std::make_unique<GooglePlayGameServicesRemoteAchievements>();
}

SocialPlatformFactory::ManagerList SocialPlatformFactory::CreateManagers(IAdPrivacyManager* adPrivacyManager,
                                                                         IGameActionQueue* queue) {
    ManagerList all;
    all.push_back(std::make_unique<FacebookSocialPlatformManager>(adPrivacyManager));
    all.push_back(std::make_unique<GooglePlaySocialPlatformManager>(queue));
    if (StandIns()) {
        ManagerList more = StandIns()(adPrivacyManager, queue);
        for (auto& manager : more) all.push_back(std::move(manager));
    }
    ManagerList available;
    for (auto& manager : all)
        if (manager && manager->isAvailable()) available.push_back(std::move(manager));
    return available;
}

void SocialPlatformFactory::SetStandInManagers(Creator creator) { StandIns() = std::move(creator); }

}  // namespace brenmoor
