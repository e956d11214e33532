#pragma once
// The way into party lobbies: the play-with-friends menu with its create and join buttons,
// and the create flow's first step, where the player picks the lobby's mode and power-up
// before the code is drawn.
#include <functional>
#include <string>

#include "core/events/GameMode.h"
#include "core/utils/PointerClickFrame.h"
#include "data/items/RequirementEnums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/lobby/GameModeLogo.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class GameModeDescription;
class MenuBase;
class PresenceManager;

struct PlayWithFriendsServices {
    // Queues the tutorial of a menu when one is due (not at the front of the queue).
    std::function<void(MenuName)> triggerTutorial;
    std::function<PresenceManager*()> presenceManager;
    static PlayWithFriendsServices& Get();
};

class PlayWithFriendsMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/PlayWithFriends/PlayWithFriendsMenu";
    // Opens over the top menu, hiding it; null without a template.
    static PlayWithFriendsMenu* Create();
    void Start() override;
};

class CreateLobbyStep1Menu final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/PlayWithFriends/CreateLobbyStep1Menu";
    std::string powerupSelectionMenuPrefab = "Prefabs/PowerupSelectionMenu";

    // Opens over the menu that holds the create button, hiding it; null without a template.
    static CreateLobbyStep1Menu* Create(MenuBase* holder);
    // A mode button: the power-up choice over this menu, then the lobby's code.
    void SelectGameMode(const GameModeDescription* gameModeDescription);
};

// The menu's create and join buttons; each takes only the first click of a frame.
class CreateLobbyMenuButton final : public MonoTouchButton {
public:
    void OnPointerClick() override;
};

class JoinLobbyMenuButton final : public MonoTouchButton {
public:
    void OnPointerClick() override;
};

// How many friends are online: hidden with none, "FriendOnline" for one, "FriendsOnline"
// (with the token "count") for more.
class FriendsOnlineIndicator final : public engine::Component {
public:
    static constexpr const char* OneOnline = "FriendOnline";
    static constexpr const char* SomeOnline = "FriendsOnline";

    engine::GameObject* container = nullptr;
    engine::Text* text = nullptr;
    PresenceManager* presenceManager = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh(int count);

private:
    engine::Subscription updated_;
};

// A mode toggle that shows its active panel while on and its inactive panel while off.
class GameModeToggle final : public engine::Component {
public:
    GameMode gameMode = GameMode::EndlessMode;
    engine::GameObject* activePanel = nullptr;
    engine::GameObject* inactivePanel = nullptr;

    void Start() override;
    void OnValueChange(bool on);

private:
    engine::Subscription changed_;
};

void RegisterPlayWithFriendsMenus();

}  // namespace brenmoor
