#include "social/platforms/SocialPlatformFactory.h"

#include "data/items/LocalUser.h"
#include "social/facebook/FacebookSocialPlatformManager.h"
#include "social/platforms/GooglePlayGameServicesSocialPlatformManager.h"

namespace brenmoor {

namespace {

SocialPlatformFactory::Creator& StandIns() {
    static SocialPlatformFactory::Creator creator;
    return creator;
}

}  // namespace

// The pointer leads into the user itself: writing through it changes the user, and it is valid
// only while the user lives.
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
    // The cast only lets both functions share one lookup; the field is copied, not written. An
    // empty field gives an empty string rather than none.
    const std::string* field = PlatformIdField(const_cast<LocalUser*>(user), platform);
    if (field == nullptr) return std::nullopt;
    return *field;
}

SocialPlatformFactory::ManagerList SocialPlatformFactory::CreateManagers(IAdPrivacyManager* adPrivacyManager,
                                                                         IGameActionQueue* queue) {
    ManagerList more;
    if (StandIns()) more = StandIns()(adPrivacyManager, queue);
    auto standsIn = [&more](SocialPlatform platform) {
        for (const auto& manager : more)
            if (manager && manager->name() == platform) return true;
        return false;
    };
    ManagerList all;
    if (!standsIn(SocialPlatform::Facebook))
        all.push_back(std::make_unique<FacebookSocialPlatformManager>(adPrivacyManager));
    if (!standsIn(SocialPlatform::GooglePlay))
        all.push_back(std::make_unique<GooglePlayGameServicesSocialPlatformManager>(queue));
    for (auto& manager : more) all.push_back(std::move(manager));
    ManagerList available;
    for (auto& manager : all)
        if (manager && manager->isAvailable()) available.push_back(std::move(manager));
    return available;
}

void SocialPlatformFactory::SetStandInManagers(Creator creator) { StandIns() = std::move(creator); }

}  // namespace brenmoor
