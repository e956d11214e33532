#pragma once
// After the local player's match ends: the rewards menu that waits for the match's granted
// rewards, lists them and goes on when next is tapped; and during play the quit confirmation,
// opened by the HUD's restart button and by the key listener of menus.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/input/Input.h"
#include "menus/common/ConfirmMenu.h"
#include "meta/flows/RewardsFlows.h"

namespace brenmoor {

class GameController;
class LocalizeText;
class MenuBase;
class RewardsPanel;

class GameOverRewardsMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/GameOverRewardsMenu";
    RewardsPanel* rewardsPanel = nullptr;
    engine::GameObject* collectButton = nullptr;
    engine::GameObject* chestSlotFullPanel = nullptr;
    GameController* gameController = nullptr;
    std::function<void()> callback;
    bool destroyMenuOnCallback = false;

    // Not ready yet: waits under the loading screen. Ready and empty, or a grant that failed:
    // calls back at once. Otherwise opens the menu. A controller that goes away while the
    // rewards are awaited lets the flow go on without them.
    static void Create(GameController* gameController, bool destroyMenuOnCallback, std::function<void()> callback);
    void Show(GameController* gameController, bool destroyMenuOnCallback, std::function<void()> callback);
    void OnNextButtonClicked();
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRewardsDisplayed();
    engine::Subscription displayed_;
};

// The rewards flow after a match: the match's rewards first, then what every rewards flow
// shows (chests opened as granted by the match, battle-pass and player levels).
class GameOverRewardsFlow final : public BaseRewardsFlow {
public:
    GameOverRewardsFlow(GameController* gameController, bool destroyMenuOnCallback, std::function<void()> callback);
    GameController* gameController;

    // No controller: false. Rewards not ready yet: true (the menu waits for them). Ready:
    // whether there are any.
    static bool ShouldStartGameOverRewardsFlow(GameController* gameController);
    // Starts when it should; otherwise calls back at once. It frees the match's resources,
    // hides the HUD and the game UIs and opens the rewards menu; the callback runs once, when
    // the whole flow has ended.
    static bool TryStart(GameController* gameController, bool destroyMenuOnCallback, std::function<void()> callback);

private:
    void Begin();
};

class QuitGameConfirmMenu : public ConfirmMenu {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/DeathMatch/QuitGameConfirmMenu";
    static constexpr const char* QUIT_APPLICATION_TITLE = "QuitApplicationConfirmMenuTitle";
    LocalizeText* titleLocalizeText = nullptr;

    static QuitGameConfirmMenu* Create(std::function<void()> confirmCallback, MenuBase* prevMenu);
    // With pauseGame the engine's time stands still until the menu closes.
    static QuitGameConfirmMenu* Create(std::function<void()> confirmCallback, MenuBase* prevMenu,
                                       const std::optional<std::string>& titleIdentifier, bool pauseGame);
};

class RestartButton : public engine::Component, public engine::IPointerClickHandler {
public:
    GameController* gameController = nullptr;

    void Initialize(GameController* controller);
    void Update() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void QuitGame();
    QuitGameConfirmMenu* confirmation() const { return confirmation_.Get(); }

private:
    void OnQuitGameConfirmed();
    engine::Routine CloseWhenMatchEnds();

    engine::WeakRef<QuitGameConfirmMenu> confirmation_;
    engine::WeakRef<GameController> controller_;
};

class QuitGameKeyListener : public engine::Component {
public:
    engine::KeyCode key = engine::KeyCode::Back;
    MenuBase* menuBase = nullptr;

    void Start() override;
    void Update() override;
    QuitGameConfirmMenu* confirmation() const { return confirmation_.Get(); }

private:
    engine::WeakRef<QuitGameConfirmMenu> confirmation_;
};

void RegisterGameOverMenuTemplates();

}  // namespace brenmoor
