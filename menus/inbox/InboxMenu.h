#pragma once
// The inbox: a menu with two tabs (messages from friends, from others) and the switch that
// blocks messages from players who are not friends, and the main-menu button that shows only
// while the inbox holds messages and marks unseen ones.
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace engine {
class GameObject;
class LayoutElement;
class Toggle;
class ToggleGroup;
class Transform;
}  // namespace engine
class IFriendsData;
class IMainController;
class InboxManager;
class InboxMessage;
class TooltipEntry;

// What the inbox screens reach of the game; the composition root fills it.
struct InboxServices {
    std::function<InboxManager*()> inboxManager;
    std::function<const IFriendsData*()> friends;
    std::function<IMainController*()> controller;
    // Whether the local user is ready (otherwise the screens wait for the user-ready event).
    std::function<bool()> userReady;

    static InboxServices& Get() {
        static InboxServices services;
        return services;
    }
};

enum class InboxFilterValue { Friends = 0, Others = 1 };

// One tab toggle: shows `onChild` while on and `offChild` while off.
class InboxFilterToggle final : public engine::Component {
public:
    InboxFilterValue value = InboxFilterValue::Friends;
    engine::Toggle* toggle = nullptr;
    engine::GameObject* onChild = nullptr;
    engine::GameObject* offChild = nullptr;

    void OnChange(bool isOn);
    void Start() override;
    void OnEnable() override;

private:
    engine::Subscription changed_;
};

// Waits for the local user when it is not ready yet, then runs the step once.
class InboxUserWait {
public:
    void Run(std::function<void()> step);
    void Cancel() { ready_ = {}; }

private:
    engine::Subscription ready_;
};

class InboxMenu final : public MenuBase {
public:
    static constexpr const char* PREFAB = "Prefabs/Inbox/InboxMenu";

    engine::Transform* entriesContainer = nullptr;
    engine::ToggleGroup* options = nullptr;
    // On: messages from players who are not friends are blocked.
    engine::Toggle* allowInviteOthersToggle = nullptr;
    const IFriendsData* friendsManager = nullptr;
    InboxManager* inboxManager = nullptr;

    static InboxMenu* Create();

    void ToggleAllowInviteOthers(bool blockOthers);
    void OnInboxUpdate();
    // The tab shown: that of the active tab toggle, `Friends` when none is active.
    InboxFilterValue filterValue() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Enable();
    engine::Routine RefreshNextFrame();

    InboxUserWait userWait_;
    engine::Subscription toggleHandler_;
    engine::Subscription inboxUpdated_;
    engine::RoutineHandle refresh_;
};

class InboxButton final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Inbox/InboxButton";

    const IFriendsData* friendsManager = nullptr;
    InboxManager* inboxManager = nullptr;
    engine::GameObject* button = nullptr;
    engine::LayoutElement* layoutElement = nullptr;
    engine::GameObject* newIndicator = nullptr;
    TooltipEntry* tooltip = nullptr;
    bool hasNew = false;

    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    InboxUserWait userWait_;
    engine::Subscription countUpdated_;
};

void RegisterInboxTemplates();

}  // namespace brenmoor
