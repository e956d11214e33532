#pragma once
// The sign-in platform managers of this phone platform: Facebook and Google Play Games.
#include <functional>
#include <memory>
#include <vector>

#include "social/platforms/SocialPlatformManager.h"

namespace brenmoor {

class IAdPrivacyManager;
class IGameActionQueue;

class SocialPlatformFactory {
public:
    using ManagerList = std::vector<std::unique_ptr<ISocialPlatformManager>>;
    using Creator = std::function<ManagerList(IAdPrivacyManager*, IGameActionQueue*)>;

    // The Facebook and Google Play Games managers, in that order, those that are available.
    static ManagerList CreateManagers(IAdPrivacyManager* adPrivacyManager, IGameActionQueue* queue);
    // Managers that stand in for the platforms (tests and tools drive sign-ins through them):
    // each takes the place of the factory's own manager of its platform, or is appended. Empty
    // to stop.
    static void SetStandInManagers(Creator creator);
};

// The platform id field of the user that belongs to a platform; nullptr for a platform
// without one or without a user.
std::string* PlatformIdField(LocalUser* user, SocialPlatform platform);
std::optional<std::string> PlatformIdOf(const LocalUser* user, SocialPlatform platform);

}  // namespace brenmoor
