#pragma once
// What the tutorial's script, steps and screens reach of the application: the composition
// root fills it once (the tutorial manager, the game-action queue, the menus of later
// subsystems); every hook left empty does nothing, so tests set only what they watch.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brenmoor::engine {
class Component;
class GameObject;
}  // namespace brenmoor::engine

namespace brenmoor {

class BrenmoorLocalUser;
class GameController;
class GameManager;
class IGameAction;
class IGameActionQueue;
class ITutorialServer;
class IValidationService;
class MenuBase;
class QueuedChestItem;
class Reward;
class SnakeSkinItemDescription;
class TutorialDescription;

using TutorialRewards = std::vector<std::shared_ptr<const Reward>>;
// Called with the rewards granted, or none when the tutorial grants nothing (a replay).
using TutorialCompletedCallback = std::function<void(const TutorialRewards* rewards)>;

struct TutorialScriptServices {
    IGameActionQueue* gameActionQueue = nullptr;
    GameManager* gameManager = nullptr;
    BrenmoorLocalUser* localUser = nullptr;
    IValidationService* validationService = nullptr;
    // The main controller's object: the step touch counter lives on it.
    engine::GameObject* mainControllerObject = nullptr;
    bool isFirstLaunch = false;
    std::function<bool()> isQuitting;

    // The tutorial manager.
    std::function<bool(const TutorialDescription*)> hasCompleted;
    std::function<void(const TutorialDescription*, TutorialCompletedCallback)> finishTutorial;
    std::function<void(const TutorialDescription*, TutorialCompletedCallback)> skipTutorial;
    std::function<void(const TutorialDescription*)> forceStartTutorial;
    // The tutorial's game action: one whose start runs onStart; whether an action is one; ending one.
    std::function<std::shared_ptr<IGameAction>(std::function<void()> onStart)> makeTutorialAction;
    std::function<bool(IGameAction*)> isTutorialAction;
    std::function<void(IGameAction*)> endTutorialAction;

    // The running tutorial match's server, or none.
    std::function<ITutorialServer*()> tutorialServer;

    // Scenes and menus of later subsystems.
    std::function<void(const std::string& sceneName)> loadScene;
    std::function<void()> openLoadingMenu;
    std::function<QueuedChestItem*(BrenmoorLocalUser*)> lastExcessQueuedChest;
    std::function<void(GameController*, QueuedChestItem*, MenuBase* prevMenu, bool destroyMenuOnCallback,
                       std::function<void()> callback)>
        openChestSlotsFullMenu;
    std::function<void(const SnakeSkinItemDescription*)> openSnakeCustomizeMenu;
    std::function<void()> openEndlessLobbyMenu;
    std::function<void()> tryHandleDeeplink;
    std::function<void()> tryHandleLaunchNotification;
    std::function<void()> askPostNotificationsPermission;
    std::function<std::shared_ptr<IGameAction>(bool hidePrevMenu)> makeForceAccountGameAction;
    // The chest reveal and summary menus on a menu, or none.
    std::function<engine::Component*(MenuBase*)> chestRevealMenuOf;
    std::function<engine::Component*(MenuBase*)> chestSummaryMenuOf;
    // Counts down a queued chest's unlock appointment on the object's time-left text.
    std::function<void(engine::GameObject*, QueuedChestItem*)> showUnlockCountdown;

    static TutorialScriptServices& current();
    // Back to nothing installed (tests and restarts).
    static void Reset();

    // The helpers the script code calls; each tolerates a missing hook.
    bool HasCompleted(const TutorialDescription* tutorial) const { return hasCompleted && hasCompleted(tutorial); }
    ITutorialServer* TutorialServer() const { return tutorialServer ? tutorialServer() : nullptr; }
    bool IsQuitting() const { return isQuitting && isQuitting(); }
};

}  // namespace brenmoor
