#pragma once
// The VIP invitation: the qualify menu announces it, the accept menu sends the player to
// support's mail (again when already accepted, without telling the backend twice), the gift menu
// confirms the player and reveals the VIP gift, and the main-menu button reopens the accept menu
// while the player is qualified and not yet confirmed.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class GameObject;
class LayoutElement;
class Transform;
}  // namespace engine
class MenuBase;
class VipManager;

class QualifyVipMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Vip/QualifyVipMenu";
    std::function<void()> callback;

    // Over the top menu, hiding it; the opening qualifies the player. None without its template.
    static QualifyVipMenu* Create(std::function<void()> callback);
    void Show(std::function<void()> done);
    // The continue button: the accept menu takes this menu's place and its callback.
    void OnContinueClick();
};

class AcceptVipMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Vip/AcceptVipMenu";
    engine::GameObject* acceptButton = nullptr;
    engine::GameObject* acceptAgainButton = nullptr;
    engine::GameObject* acceptedButton = nullptr;
    std::function<void()> callback;

    static AcceptVipMenu* Create(std::function<void()> callback, MenuBase* prevMenu);
    void Show(std::function<void()> done);
    // Every accept button: the menu closes, then the player accepts.
    void OnAcceptClick();
    void OnDestroy() override;

private:
    bool accepting_ = false;
};

class VipGiftMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Vip/VipGiftMenu";
    engine::Transform* iconContainer = nullptr;
    std::function<void()> callback;

    static VipGiftMenu* Create(std::function<void()> callback);
    void Show(std::function<void()> done);
    // The open button: the menu closes, the player is confirmed and the gift is revealed.
    void OnOpenClick();

private:
    bool opened_ = false;
};

class VipButton : public engine::Component {
public:
    engine::GameObject* content = nullptr;
    engine::LayoutElement* layoutElement = nullptr;

    void OnEnable() override;
    void OnClick();
};

// The gift visual of the VIP description, or the chest's when it names none that exists.
std::string VipGiftTemplate(const VipManager& vipManager);

}  // namespace brenmoor
