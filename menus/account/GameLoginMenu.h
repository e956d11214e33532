#pragma once
// The game login menu: whether the account is backed up and by which platforms, and one row per
// sign-in platform with its sign-in, sync and sign-out buttons. The row's status widget (reused
// by the Facebook reward menu) shows the loading animation while the signed-in identity is being
// verified, the status text and the platform user's badge once the account is backed up by it;
// it refreshes on that platform's sign-ins, sign-outs and verifications only.
#include <string>
#include <vector>

#include "backend/nodes/LoginNodes.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/widgets/UserBadge.h"

namespace brenmoor::engine {
class GameObject;
class Text;
}  // namespace brenmoor::engine

namespace brenmoor {

class GameUser;
class MenuBase;
class IAccountManager;
class ILoadingScreen;
class ISocialPlatformManager;
class LocalUser;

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

// One platform's row: its icon, its localised name and its status.
class GameLoginMenuSocialPlatformEntry final : public engine::Component {
public:
    // An icon template by address, with the platform its SocialPlatformIcon stands for.
    struct IconPrefab {
        SocialPlatform socialPlatform = SocialPlatform::Null;
        std::string address;
    };
    engine::GameObject* platformIconContainer = nullptr;
    std::vector<IconPrefab> socialPlatformIcons;
    engine::Text* socialPlatformName = nullptr;
    GameLoginMenuSocialPlatformEntryStatus* status = nullptr;

    void Initialize(LocalUser* user, ISocialPlatformManager* platformManager, IAccountManager* account,
                    ILoadingScreen* loading, bool showUserBadge);
};

class GameLoginMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/GameLoginMenu";
    static constexpr const char* ENTRY_PREFAB = "Prefabs/GameLoginMenuSocialPlatformEntry";

    struct SocialPlatformPrefab {
        SocialPlatform socialPlatform = SocialPlatform::Null;
        std::string prefab;
        // The platform user's badge instead of the platform icon once backed up.
        bool useUserBadge = false;
    };

    engine::GameObject* backedUpMessageContainer = nullptr;
    engine::GameObject* notBackedUpMessageContainer = nullptr;
    engine::Text* backedUpText = nullptr;
    engine::GameObject* socialPlatformEntriesContainer = nullptr;
    std::vector<SocialPlatformPrefab> socialPlatformEntryPrefabs;
    IAccountManager* accountManager = nullptr;

    // Opens the menu over `prevMenu`, hiding it.
    static GameLoginMenu* Create(MenuBase* prevMenu);
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription linkedSubscription_;
};

// Opens the game login menu over the menu that holds it.
class GameLoginButton final : public engine::Component {
public:
    void OnButtonClicked();
};

// The login menu, its row and the status widget's look, drawn with the UI widgets.
void RegisterGameLoginMenuTemplates();
// A status widget with every button, the animation, the text, the icon and the badge, under
// `parent` (the Facebook reward menu shows one too).
GameLoginMenuSocialPlatformEntryStatus* AddGameLoginStatus(engine::GameObject& parent, const char* name);

}  // namespace brenmoor
