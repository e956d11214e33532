#pragma once
// The friends screen's Facebook button: whether Facebook is connected and, until the Facebook
// reward has been claimed, the reward's amount. A tap signs in to Facebook. Set to, it goes
// away once the player's account is linked to Facebook.
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class BrenmoorLocalUser;
class ISocialPlatformManager;

class FacebookConnectButton final : public engine::Component {
public:
    engine::GameObject* connectedState = nullptr;
    engine::GameObject* notConnectedState = nullptr;
    engine::GameObject* rewardContainer = nullptr;
    engine::Text* rewardText = nullptr;
    bool deactivateOnLinked = false;
    BrenmoorLocalUser* localUser = nullptr;
    ISocialPlatformManager* socialPlatformManager = nullptr;

    void RefreshButton(bool connected);
    void OnClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription linked_;
    engine::Subscription authenticated_;
    engine::Subscription loggedOut_;
};

}  // namespace brenmoor
