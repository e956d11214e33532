#pragma once
// The one-time reward for linking a Facebook identity to the account. The info button and menu
// advertise it and offer the Facebook sign-in; the trigger, placed in a screen, queues the claim
// once the account has a Facebook identity; the rewards menu, shown by the claim action, grants
// the reward, tells the backend and marks it claimed with the incentive item.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor::engine {
class GameObject;
class Text;
}  // namespace brenmoor::engine

namespace brenmoor {

class BrenmoorLocalUser;
class GameLoginMenuSocialPlatformEntryStatus;
class IAccountManager;
class IGameActionQueue;
class ILoadingScreen;
class ISocialPlatformManager;
class IValidationService;
class LocalUser;
class RewardsPanel;

// What the incentive reaches of the running application (the root sets it).
struct FacebookIncentiveServices {
    std::function<BrenmoorLocalUser*()> localUser;
    std::function<IAccountManager*()> accountManager;
    std::function<ILoadingScreen*()> loadingScreen;
    std::function<ISocialPlatformManager*()> facebookPlatformManager;
    std::function<IValidationService*()> validationService;
    std::function<IGameActionQueue*()> gameActionQueue;
    static FacebookIncentiveServices& Get();
};

class FacebookIncentiveInfoButton final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/FacebookIncentiveInfoButton";
    void OnPointerClick();
};

class FacebookIncentiveInfoMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/FacebookIncentiveInfoMenu";
    GameLoginMenuSocialPlatformEntryStatus* gameLoginStatus = nullptr;
    engine::Text* rewardDescriptionText = nullptr;
    engine::Text* rewardText = nullptr;

    // Over the top menu, without hiding it.
    static FacebookIncentiveInfoMenu* Create();
    void Show();
};

class FacebookIncentiveRewardsMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/FacebookIncentiveRewardsMenu";
    RewardsPanel* rewardsPanel = nullptr;
    engine::GameObject* collectButton = nullptr;

    // Over the top menu, hiding it.
    static FacebookIncentiveRewardsMenu* Create();
    void Show();
    void OnCollectButtonClicked();
    void OnDestroy() override;

private:
    void OnRewardsDisplayed();
    engine::Subscription displayed_;
};

class FacebookIncentiveTrigger final : public engine::Component {
public:
    IAccountManager* accountManager = nullptr;
    LocalUser* localUser = nullptr;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription linked_;
};

// The button, the two menus and their looks, drawn with the UI widgets.
void RegisterFacebookIncentiveTemplates();

}  // namespace brenmoor
