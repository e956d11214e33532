#pragma once
// The sign-in state of one platform, as the game login menu and the Facebook reward menu show
// it: sign-in, sync and sign-out buttons, the loading animation while the signed-in identity is
// being verified, the status text and the platform user's badge once the account is backed up
// by it. It refreshes on that platform's sign-ins, sign-outs and verifications only.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor::engine {
class GameObject;
class Text;
}  // namespace brenmoor::engine

namespace brenmoor {

class GameUser;
class IAccountManager;
class ILoadingScreen;
class ISocialPlatformManager;
class LocalUser;

// A platform user's name where a badge shows it.
class UserBadge final : public engine::Component {
public:
    engine::Text* nameLabel = nullptr;
    void SetUser(const GameUser& user);
};

class GameLoginMenuSocialPlatformEntryStatus final : public engine::Component {
public:
    // Each may be absent in a template and is then skipped.
    engine::GameObject* signInButton = nullptr;
    engine::GameObject* smallSignOutButton = nullptr;
    engine::GameObject* largeSignOutButton = nullptr;
    engine::GameObject* syncButton = nullptr;
    engine::GameObject* loadingAnimation = nullptr;
    engine::Text* statusText = nullptr;
    UserBadge* userBadge = nullptr;
    engine::GameObject* platformIconContainer = nullptr;
    LocalUser* localUser = nullptr;
    ISocialPlatformManager* socialPlatformManager = nullptr;
    IAccountManager* accountManager = nullptr;
    ILoadingScreen* loadingScreen = nullptr;
    bool useUserBadge = false;

    void Initialize(LocalUser* user, ISocialPlatformManager* platformManager, IAccountManager* account,
                    ILoadingScreen* loading, bool showUserBadge);
    void Refresh();

    // Bound to the buttons in the template.
    void OnSignInButtonClicked();
    void OnSyncButtonClicked();
    void OnSignOutButtonClicked();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();

    engine::Subscription authenticationSubscription_;
    engine::Subscription logoutSubscription_;
    engine::Subscription verifiedSubscription_;
};

}  // namespace brenmoor
