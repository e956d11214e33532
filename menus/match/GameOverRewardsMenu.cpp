/*
 * Takes the player from a finished match to what comes next: it shows the match's rewards, and it
 * also asks before a match or the application is quit. The rewards flow hides the match's UI and
 * opens the rewards menu, first waiting under the loading screen if the rewards are not in yet.
 * One callback is handed along this whole path, and when there is nothing to show it is called
 * directly, so the flow never stalls. The quit buttons share one confirmation menu and remember it
 * weakly, so that a second press opens no second one.
 */
#include "menus/match/GameOverRewardsMenu.h"

#include <utility>

#include "core/app/IMainController.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/GameRewards.h"
#include "data/items/QueuedChests.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/Game.h"
#include "match/controller/GameController.h"
#include "menus/match/MatchMenuServices.h"
#include "menus/tasks/TaskBoardMenus.h"
#include "menus/tasks/TaskBoardTemplates.h"
#include "ui/localization/LocalizeText.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/DialogLook.h"
#include "ui/rewards/RewardTemplates.h"
#include "ui/rewards/RewardsPanel.h"

namespace brenmoor {

namespace {

ILoadingScreen* LoadingScreen() { return MatchMenuServices::Get().loadingScreen; }

// Waits for a controller's rewards under the loading screen; the flow goes on without them
// when the controller goes away first.
class GameRewardsWait final : public engine::Component {
public:
    // Weak, so that a controller destroyed during the wait reads as null in Update instead of
    // leaving a stale pointer.
    engine::WeakRef<GameController> controller;
    // This and the callback are only carried through the wait, to be given back to Create once the
    // rewards are in.
    bool destroyMenuOnCallback = false;
    std::function<void()> callback;
    engine::Subscription ready;

    // Shows the loading screen that Finish hides again, so each Begin needs to reach Finish once.
    void Begin(GameController* value) {
        controller = value;
        if (ILoadingScreen* screen = LoadingScreen()) screen->ShowLoadingScreen();
        ready = value->GameRewardsReadyEvent.Subscribe([this] { Finish(true); });
    }
    // A controller that goes away raises no ready event, so its disappearance is looked for every
    // frame. Without this the loading screen could stay up for good.
    void Update() override {
        if (controller.Get() == nullptr || controller.Get()->IsPendingDestroy()) Finish(false);
    }
    void OnDestroy() override { ready.Unsubscribe(); }

private:
    // The single way out of the wait, reached from the ready event or from Update.
    void Finish(bool rewardsReady) {
        // Both paths can still call in after the first has finished, and the callback must not be
        // run twice.
        if (done_) return;
        done_ = true;
        ready.Unsubscribe();
        if (ILoadingScreen* screen = LoadingScreen()) screen->HideLoadingScreen();
        GameController* owner = controller.Get();
        // Moved out to a local, so the continuation no longer depends on this component, which is
        // about to be destroyed.
        auto next = std::move(callback);
        engine::Destroy(&gameObject());
        // Calls Create a second time, which now finds the rewards ready and goes on to the menu.
        // If the controller is gone, the callback runs directly.
        if (rewardsReady && owner != nullptr)
            GameOverRewardsMenu::Create(owner, destroyMenuOnCallback, std::move(next));
        else if (next)
            next();
    }
    bool done_ = false;
};

}  // namespace

// ---------------------------------------------------------------- rewards menu

void GameOverRewardsMenu::Create(GameController* controller, bool destroyMenuOnCallback,
                                 std::function<void()> callback) {
    // Every early exit below calls the callback itself. Once a menu is shown, the callback belongs
    // to the menu and runs from the collect button.
    if (controller == nullptr) {
        if (callback) callback();
        return;
    }
    if (!controller->AreGameRewardsReady()) {
        engine::GameObject* object = engine::GameObject::Create("GameRewardsWait");
        // The wait must outlive a change of scene, otherwise the callback it holds would be lost
        // with it.
        engine::DontDestroyOnLoad(object);
        auto* wait = object->AddComponent<GameRewardsWait>();
        wait->destroyMenuOnCallback = destroyMenuOnCallback;
        wait->callback = std::move(callback);
        // Comes last: the flag and the callback have to be in place before the ready event can
        // fire.
        wait->Begin(controller);
        return;
    }
    const std::shared_ptr<const GameRewards>& rewards = controller->gameRewards();
    // A failed grant reads as no rewards: the flow goes on.
    if (rewards == nullptr || rewards->IsEmpty()) {
        if (callback) callback();
        return;
    }
    auto* menu = engine::Templates::Get().Contains(PREFAB_PATH)
                     ? MenuBase::Create<GameOverRewardsMenu>(PREFAB_PATH, nullptr, false, controller->uiCamera())
                     : nullptr;
    // A missing template is treated like missing rewards: the flow continues without a menu.
    if (menu == nullptr) {
        if (callback) callback();
        return;
    }
    menu->Show(controller, destroyMenuOnCallback, std::move(callback));
}

void GameOverRewardsMenu::Show(GameController* controller, bool destroyOnCallback, std::function<void()> value) {
    gameController = controller;
    destroyMenuOnCallback = destroyOnCallback;
    callback = std::move(value);
    // Held by value, so the rewards stay alive while the panel is being filled.
    const std::shared_ptr<const GameRewards> rewards = controller != nullptr ? controller->gameRewards() : nullptr;
    if (chestSlotFullPanel != nullptr) {
        bool full = false;
        // The notice about full chest slots appears only when the match gave no chest and the
        // user's queue can take no more. If the queue's description or the user is unavailable, it
        // stays hidden.
        if (rewards == nullptr || !rewards->HasChestReward()) {
            const ChestQueueDescription* queue =
                DescriptionDatabase::HasInstance() ? DescriptionDatabase::instance().FindDescription<ChestQueueDescription>()
                                                   : nullptr;
            BrenmoorLocalUser* user = MatchMenuServices::Get().localUser ? MatchMenuServices::Get().localUser() : nullptr;
            full = queue != nullptr && user != nullptr && !queue->CanQueueChest(*user);
        }
        chestSlotFullPanel->SetActive(full);
    }
    // Hidden until the panel reports that all rewards are displayed, so the player can't leave
    // halfway through.
    if (collectButton != nullptr) collectButton->SetActive(false);
    if (rewardsPanel != nullptr) {
        // The panel gets the match id before the rewards, so that it is already known when
        // SetRewards runs.
        if (controller != nullptr && controller->game() != nullptr)
            rewardsPanel->matchId = controller->game()->matchStartData.matchId;
        // Without rewards the panel is given an empty list rather than being left with earlier
        // contents.
        rewardsPanel->SetRewards(rewards != nullptr ? rewards->displayedRewards
                                                    : std::vector<std::shared_ptr<const Reward>>{});
    }
}

// Paired with OnDisable, so switching the menu off and on again leaves one subscription, not two.
void GameOverRewardsMenu::OnEnable() {
    if (rewardsPanel != nullptr)
        displayed_ = rewardsPanel->RewardsDisplayedEvent.Subscribe([this] { OnRewardsDisplayed(); });
}

void GameOverRewardsMenu::OnDisable() { displayed_.Unsubscribe(); }

void GameOverRewardsMenu::OnRewardsDisplayed() {
    if (collectButton != nullptr) collectButton->SetActive(true);
}

void GameOverRewardsMenu::OnNextButtonClicked() {
    // Once: the flow goes on from here, and a second tap while the menu closes must not start
    // it again.
    auto next = std::exchange(callback, nullptr);
    if (!next) return;
    // The menu is closed before the flow goes on, so the next step doesn't open underneath it.
    // When the flag is false the menu is left standing for the next step to deal with.
    if (destroyMenuOnCallback)
        if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick(1, true);
    if (next) next();
}

GameOverRewardsFlow::GameOverRewardsFlow(GameController* controller, bool destroyMenuOnCallback,
                                         std::function<void()> callback)
    : BaseRewardsFlow(destroyMenuOnCallback, std::move(callback), ChestOpenMethod::SnakeMastery),
      gameController(controller) {}

// Rewards that have not arrived count as a yes, because it is not yet known whether there are any.
// If they later turn out to be empty, Create simply moves on to the callback.
bool GameOverRewardsFlow::ShouldStartGameOverRewardsFlow(GameController* controller) {
    if (controller == nullptr) return false;
    if (!controller->AreGameRewardsReady()) return true;
    return controller->gameRewards() != nullptr && !controller->gameRewards()->IsEmpty();
}

// False means that the callback has already run by the time this returns; true means that it will
// come through the flow.
bool GameOverRewardsFlow::TryStart(GameController* controller, bool destroyMenuOnCallback,
                                   std::function<void()> callback) {
    if (!ShouldStartGameOverRewardsFlow(controller)) {
        if (callback) callback();
        return false;
    }
    std::make_shared<GameOverRewardsFlow>(controller, destroyMenuOnCallback, std::move(callback))->Begin();
    return true;
}

// Uses the controller without a null check, relying on TryStart having refused a null one. Call it
// through there.
void GameOverRewardsFlow::Begin() {
    // The match lets go of what it holds for the players gone.
    if (gameController->game() != nullptr) gameController->game()->FreeResources();
    // The match's UI is hidden before the rewards menu is made, so that the two are not on screen
    // together.
    gameController->SetIngameUIPanelVisible(false);
    gameController->SetGameUIsVisible(false);
    GameOverRewardsMenu::Create(gameController, destroyMenuOnCallback, NextStepCallback());
}

// ---------------------------------------------------------------- quit confirmation

QuitGameConfirmMenu* QuitGameConfirmMenu::Create(std::function<void()> confirmCallback, MenuBase* prevMenu) {
    return Create(std::move(confirmCallback), prevMenu, std::nullopt, false);
}

// Returns null when the template is missing or lacks the menu component, and then the confirm
// callback is never run.
QuitGameConfirmMenu* QuitGameConfirmMenu::Create(std::function<void()> confirmCallback, MenuBase* prevMenu,
                                                 const std::optional<std::string>& titleIdentifier, bool pauseGame) {
    if (!engine::Templates::Get().Contains(PREFAB_NAME)) return nullptr;
    MenuBase* base = MenuBase::Create(PREFAB_NAME, prevMenu, false);
    auto* menu = base != nullptr ? base->gameObject().GetComponent<QuitGameConfirmMenu>() : nullptr;
    if (menu == nullptr) return nullptr;
    if (titleIdentifier && menu->titleLocalizeText != nullptr) {
        menu->titleLocalizeText->localizationIdentifier = *titleIdentifier;
        // Changing the identifier alone leaves the old text in place; it has to be localized
        // again.
        menu->titleLocalizeText->Localize();
    }
    if (pauseGame) {
        engine::Time::SetTimeScale(0.0f);
        // Tied to the menu's destruction rather than to its buttons, so time runs again whichever
        // way the menu is closed.
        base->DestroyEvent.Add([](MenuBase*) { engine::Time::SetTimeScale(1.0f); });
    }
    menu->Show(std::move(confirmCallback), nullptr);
    return menu;
}

// ---------------------------------------------------------------- restart button

void RestartButton::Initialize(GameController* controller) {
    gameController = controller;
    // The button may outlive the controller, so the methods below read this weak reference.
    controller_ = controller;
}

void RestartButton::Update() {
    // With any menu open, the back key is left to that menu and does not also ask about quitting.
    if (engine::Input::GetKeyDown(engine::KeyCode::Back) && MenuBase::topMenu() == nullptr) QuitGame();
}

void RestartButton::OnPointerClick(engine::PointerEventData&) { QuitGame(); }

void RestartButton::QuitGame() {
    // A second press while a confirmation is open (the same frame included) opens nothing.
    if (QuitGameConfirmMenu* open = confirmation_.Get(); open != nullptr && !open->IsPendingDestroy()) return;
    GameController* controller = controller_.Get();
    // When the game's canQuit is false, the controller quits at once and no question is asked.
    if (controller != nullptr && controller->game() != nullptr && !controller->game()->canQuit) {
        controller->Quit();
        return;
    }
    confirmation_ = QuitGameConfirmMenu::Create([this] { OnQuitGameConfirmed(); }, nullptr);
    // Needed only when a menu really opened; it watches that menu until it closes.
    if (confirmation_.Get() != nullptr) StartCoroutine(CloseWhenMatchEnds());
}

// Checks once per frame. It ends quietly when the player has closed the confirmation, and closes
// it itself when the controller is gone or the rewards have arrived, since there is then no
// running match left to quit.
engine::Routine RestartButton::CloseWhenMatchEnds() {
    while (QuitGameConfirmMenu* open = confirmation_.Get()) {
        if (open->IsPendingDestroy()) co_return;
        GameController* controller = controller_.Get();
        if (controller == nullptr || controller->AreGameRewardsReady()) {
            if (MenuBase* menu = open->menuBase()) menu->OnBackClick();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void RestartButton::OnQuitGameConfirmed() {
    GameController* controller = controller_.Get();
    if (controller == nullptr) return;
    // Sent before Quit, while the controller is still in the match. The argument is true when the
    // match is left before its rewards are in.
    controller->SendEndMatchEvent(!controller->AreGameRewardsReady());
    controller->Quit();
}

// ---------------------------------------------------------------- key listener

void QuitGameKeyListener::Start() {
    // A menu assigned beforehand is kept; otherwise the one on the same object is used.
    if (menuBase == nullptr) menuBase = gameObject().GetComponent<MenuBase>();
}

void QuitGameKeyListener::Update() {
    // Only the topmost menu reacts, so one key press can't be answered by several menus stacked on
    // each other.
    if (menuBase == nullptr || !engine::Input::GetKeyDown(key) || !menuBase->IsTopMenu()) return;
    if (QuitGameConfirmMenu* open = confirmation_.Get(); open != nullptr && !open->IsPendingDestroy()) return;
    confirmation_ = QuitGameConfirmMenu::Create(
        [] {
            // Looked up when the player confirms, not when the menu opens; if no handler is
            // installed, confirming does nothing here.
            if (auto& quit = MatchMenuServices::Get().quitApplication) quit();
        },
        menuBase, std::string(QuitGameConfirmMenu::QUIT_APPLICATION_TITLE), true);
}

// ---------------------------------------------------------------- templates

void RegisterGameOverMenuTemplates() {
    auto& templates = engine::Templates::Get();
    RewardTemplates::Register();
    templates.Register(GameOverRewardsMenu::PREFAB_PATH, [](engine::GameObject& root) {
            // The base has to sit on the same object as the rewards menu, because
            // OnNextButtonClicked finds it there in order to close it.
            root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        auto* menu = root.AddComponent<GameOverRewardsMenu>();
        constexpr glm::vec2 kCard{1000.0f, 520.0f};
        dialog_look::Card(root, kCard);
        dialog_look::Title(root, "Title", "GameOverRewardsMenuTitle", kCard);
        // 940 wide on a card of 1000, which leaves 30 on each side when centred.
        menu->rewardsPanel = RewardTemplates::BuildPanel(root, {0.0f, 20.0f}, {940.0f, 250.0f});
        menu->chestSlotFullPanel = dialog_look::Place(dialog_look::Child(root, "ChestSlotFullPanel"), {0.0f, -150.0f}, {700.0f, 36.0f});
        dialog_look::Caption(*menu->chestSlotFullPanel, "GameOverRewardsChestSlotsFull", 20.0f, dialog_look::kPrimaryColor);
        // Starts hidden; Show decides for each match whether it appears.
        menu->chestSlotFullPanel->SetActive(false);
        // The handler keeps a bare pointer to the menu. The button is built under the same root,
        // so the two share one lifetime.
        menu->collectButton = dialog_look::Button(root, "CollectButton", "GameOverRewardsCollectButton",
                                     [menu] { menu->OnNextButtonClicked(); });
        dialog_look::ButtonRow({menu->collectButton}, kCard);
        // The task board, once the match's rewards are in: on the card's bottom row, right of
        // the collect button, placed from the card's centre so that it stays on the card when the
        // screen's shape adds room around it.
        IngameTaskBoardMenuButton* taskBoard = TaskBoardTemplates::AddIngameButton(root, {0.0f, 0.0f});
        // Measured about its middle, the button reaches from 305 to 475 across, inside the card's
        // half width of 500, and down to -232, above the card's lower edge at -260.
        engine::RectOf(taskBoard->gameObject()).Place({0.5f, 0.5f}, {390.0f, -200.0f}, {170.0f, 64.0f});
    });
    templates.Register(QuitGameConfirmMenu::PREFAB_NAME, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        auto* menu = root.AddComponent<QuitGameConfirmMenu>();
        dialog_look::Card(root);
        // The menu retitles itself when it asks about leaving the application.
        engine::Text* title = dialog_look::Title(root, "Title", "QuitGameConfirmMenuTitle");
        // Kept so that Create can swap the title's key; without this reference a requested title
        // is ignored.
        menu->titleLocalizeText = title->gameObject().GetComponent<LocalizeText>();
        engine::GameObject* confirm = dialog_look::Button(root, "ConfirmButton", "QuitGameConfirmMenuConfirm",
                                                          [menu] { menu->OnConfirmClick(); });
        engine::GameObject* cancel = dialog_look::Button(root, "CancelButton", "QuitGameConfirmMenuCancel",
                                                         [menu] { menu->OnCancelClick(); }, false);
        dialog_look::ButtonRow({confirm, cancel});
    });
}

}  // namespace brenmoor
