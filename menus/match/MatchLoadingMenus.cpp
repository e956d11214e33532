/*
 * Builds and runs three menus whose templates RegisterMatchLoadingMenus has to register before any
 * Create call; until then Create returns null. The level loading screen starts the scene load
 * itself, outlives it, and then polls the game manager in a coroutine until the local snake is
 * ready. The countdown compares the server clock with the start time to place its clip and to
 * decide when to close. All three close through the MenuBase on their own object, and the loading
 * screen reaches the match and the application through MatchMenuServices.
 */
#include "menus/match/MatchLoadingMenus.h"

#include <algorithm>

#include "core/diagnostics/CrashlyticsLogger.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "menus/match/GameLobbyMenus.h"
#include "menus/match/MatchMenuServices.h"
#include "menus/modes/MatchHud.h"
#include "net/realtime/NetworkTime.h"
#include "ui/controls/ControlPanel.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace {
// Null when the object has no MenuBase, so callers test the result before closing.
MenuBase* MenuOf(engine::Component& component) { return component.gameObject().GetComponent<MenuBase>(); }
}  // namespace

// ---------------------------------------------------------------- region question

GameJoinDifferentRegionMenu* GameJoinDifferentRegionMenu::Create(std::function<void()> join,
                                                                 std::function<void()> cancel) {
    // A null return means that no question was asked; the caller then has to answer for the
    // player.
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    auto* menu = MenuBase::Create<GameJoinDifferentRegionMenu>(PREFAB, MenuBase::topMenu(), false);
    if (menu == nullptr) return nullptr;
    menu->joinCallback = std::move(join);
    menu->cancelCallback = std::move(cancel);
    return menu;
}

void GameJoinDifferentRegionMenu::OnJoin() {
    // Both callbacks are cleared before join runs, so a second tap while the menu closes finds
    // nothing to call, and a later cancel cannot give up the match that was just joined.
    auto join = std::move(joinCallback);
    joinCallback = nullptr;
    cancelCallback = nullptr;
    if (join) join();
    if (MenuBase* menu = MenuOf(*this)) menu->OnBackClick();
}

void GameJoinDifferentRegionMenu::OnCancel() {
    auto cancel = std::move(cancelCallback);
    joinCallback = nullptr;
    cancelCallback = nullptr;
    MenuBase* menu = MenuOf(*this);
    // The lobby below stops listening first: giving up is not a connection error.
    for (MenuBase* below = menu != nullptr ? menu->prevMenu() : nullptr; below != nullptr; below = below->prevMenu())
        if (auto* lobby = below->gameObject().GetComponent<GameLobbyMenu>()) lobby->Detach();
    // The count of 3 includes this menu. The cancel callback runs last and from a local, so it
    // still works if closing has destroyed this component.
    if (menu != nullptr) menu->OnBackClick(3, true);
    if (cancel) cancel();
}

// ---------------------------------------------------------------- level loading

LevelLoadingMenu* LevelLoadingMenu::Create() {
    if (!engine::Templates::Get().Contains(PREFAB_PATH)) return nullptr;
    auto* menu = MenuBase::Create<LevelLoadingMenu>(PREFAB_PATH, MenuBase::topMenu(), true);
    if (menu != nullptr) menu->Show();
    return menu;
}

void LevelLoadingMenu::Show() {
    // A repeated Show neither subscribes twice nor restarts the stopwatch.
    if (shown_) return;
    shown_ = true;
    // The level is loaded as the single scene, which would otherwise take this menu and its
    // waiting coroutine away with the old scene.
    engine::DontDestroyOnLoad(&gameObject());
    sceneLoaded_ = engine::SceneManager::Get().SceneLoadedEvent.Subscribe([this](engine::Scene& scene, engine::LoadSceneMode) {
        // The awaited level keeps the screen up, since the snake is still to come. Another scene
        // means the level was abandoned: waiting for "A", a load of "B" closes the menu and frees
        // memory. With no name set, whichever scene loads closes it.
        if (levelSceneName.empty() || scene.name() != levelSceneName) {
            Close();
            if (auto& freeMemory = MatchMenuServices::Get().freeMemory) freeMemory();
        }
    });
    if (auto& start = MatchMenuServices::Get().startLevelLoadStopwatch) start();
}

void LevelLoadingMenu::StartLoadingLevel(const std::string& sceneName, const std::string& levelName) {
    CrashlyticsLogger::Log("[LevelLoadingMenu.StartLoadingLevel]: Start loading scene " + levelName);
    // Stored before the load is requested, because the scene-loaded handler compares against it;
    // with the name still empty, the level's own arrival would close the screen.
    levelSceneName = sceneName;
    engine::SceneManager::Get().LoadScene(sceneName, engine::LoadSceneMode::Single);
    StartCoroutine(WaitForLocalSnake());
}

engine::Routine LevelLoadingMenu::WaitForLocalSnake() {
    // Looks up the whole chain again on each poll, as manager, game and controller may appear one
    // after another during the load. A missing link or a controller that is not ready gives null.
    auto controller = [] {
        GameManager* manager = MatchMenuServices::Get().gameManager;
        Game* game = manager != nullptr ? manager->game() : nullptr;
        IGameController* controller = game != nullptr ? game->gameController() : nullptr;
        return controller != nullptr && controller->isControllerReady() ? controller : nullptr;
    };
    co_await engine::WaitUntil{[controller] { return controller() != nullptr; }};
    // Subscribed before the second wait, so that a snake that dies while the screen is still up is
    // noticed. The flag is handed to IsLocalSnakeReady on each poll; without a snake manager it
    // stays true.
    if (IGameController* ready = controller(); ready != nullptr && ready->snakeManager() != nullptr)
        snakeDead_ = ready->snakeManager()->PlayerSnakeDeadEvent.Subscribe(
            [this](SnakeModel*, std::uint32_t, std::uint8_t, SnakeDeathType) { isLocalPlayerSnakeAlive = false; });
    co_await engine::WaitUntil{[this] {
        GameManager* manager = MatchMenuServices::Get().gameManager;
        // Without a match there is nothing to wait for.
        return manager == nullptr || !manager->hasGame() || manager->IsLocalSnakeReady(isLocalPlayerSnakeAlive);
    }};
    snakeDead_.Unsubscribe();
    Close();
}

void LevelLoadingMenu::Close() {
    // Both the scene handler and the coroutine can get here; the menu goes back once, whichever
    // comes first.
    if (closed_) return;
    closed_ = true;
    if (MenuBase* menu = MenuOf(*this)) menu->OnBackClick();
}

void LevelLoadingMenu::OnDisable() {
    sceneLoaded_.Unsubscribe();
    snakeDead_.Unsubscribe();
    // Having been exempted from scene unloading, the object must be destroyed explicitly once it
    // has been shown and is disabled. Clearing shown_ below makes the stopwatch stop once for each
    // Show.
    if (shown_ && !gameObject().IsPendingDestroy()) engine::Destroy(&gameObject());
    if (shown_)
        if (auto& stop = MatchMenuServices::Get().stopLevelLoadStopwatch) stop();
    shown_ = false;
}

void LevelLoadingMenu::OnDestroy() {
    // The handlers capture this component, so they must not outlive it, even if the object is
    // destroyed while already inactive and OnDisable does not run again.
    sceneLoaded_.Unsubscribe();
    snakeDead_.Unsubscribe();
}

// ---------------------------------------------------------------- countdown

GameCountdownMenu* GameCountdownMenu::Create(GameController* gameController, float serverStartTime) {
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    auto* menu = MenuBase::Create<GameCountdownMenu>(PREFAB, MenuBase::topMenu(), true);
    if (menu != nullptr) menu->StartCountdown(gameController, serverStartTime);
    return menu;
}

void GameCountdownMenu::StartCountdown(GameController* controller, float startTime) {
    gameController_ = controller;
    serverStartTime = startTime;
    // Hidden before the control panel is switched on below; in the reverse order, hiding could
    // switch the panel off again. OnDestroy makes the game UIs visible again.
    if (controller != nullptr) controller->SetGameUIsVisible(false);
    // The player may already steer during the countdown.
    if (auto* panel = engine::FindObjectOfType<ControlPanel>(true)) panel->gameObject().SetActive(true);
    StartCoroutine(Countdown());
}

float GameCountdownMenu::ServerNow() const {
    GameController* controller = gameController_.Get();
    NetworkTime* clock = controller != nullptr ? controller->networkTime() : nullptr;
    const float now = engine::Time::time();
    // Without a controller or its clock, the engine's own time is used, so the waits below still
    // have a clock that advances.
    return clock != nullptr ? clock->GetServerTime(now) : now;
}

engine::Routine GameCountdownMenu::Countdown() {
    // The first frame is shown still until the clip may start.
    clipPosition = 0.0f;
    playing = false;
    // The clip has to end at the start time: with a 3 second clip and a start at 100, it plays
    // from 97.
    const float playFrom = serverStartTime - clipLength;
    if (ServerNow() < playFrom) co_await engine::WaitUntil{[this, playFrom] { return ServerNow() >= playFrom; }};
    // Started late, the clip is fast-forwarded to the server clock.
    clipPosition = std::max(0.0f, clipLength - (serverStartTime - ServerNow()));
    playing = true;
    if (ServerNow() < serverStartTime) co_await engine::WaitUntil{[this] { return ServerNow() >= serverStartTime; }};
    playing = false;
    // Summed frame times seldom hit the length exactly, so the end is set outright.
    clipPosition = clipLength;
    if (MenuBase* menu = MenuOf(*this)) menu->OnBackClick();
}

void GameCountdownMenu::Update() {
    // Frame time moves the clip while the server clock ends the countdown; a clip that runs ahead
    // holds at its end until then.
    if (playing) clipPosition = std::min(clipLength, clipPosition + engine::Time::deltaTime());
}

void GameCountdownMenu::OnDestroy() {
    // Done on destruction and not at the end of the countdown, so the UIs also return when the
    // menu is removed early. The controller may be gone by then.
    if (GameController* controller = gameController_.Get()) controller->SetGameUIsVisible(true);
}

void RegisterMatchLoadingMenus() {
    // Adds the MenuBase that MenuOf looks for, on the same root as the menu component; without it
    // the closing calls would do nothing.
    auto plain = [](auto add) {
        return [add](engine::GameObject& root) {
            root.AddComponent<MenuBase>();
            root.AddComponent<engine::Canvas>();
            add(root);
        };
    };
    auto& templates = engine::Templates::Get();
    templates.Register(GameJoinDifferentRegionMenu::PREFAB, plain([](engine::GameObject& root) {
                           auto* menu = root.AddComponent<GameJoinDifferentRegionMenu>();
                           dialog_look::Card(root);
                           dialog_look::Title(root, "TitleText", "GameJoinDifferentRegionMenuTitle");
                           dialog_look::Message(root, "MessageText", "GameJoinDifferentRegionMenuText");
                           dialog_look::ButtonRow(
                               {dialog_look::Button(root, "JoinButton", "GameJoinDifferentRegionMenuJoin",
                                                    [menu] { menu->OnJoin(); }),
                                dialog_look::Button(root, "CancelButton", "CancelButton", [menu] { menu->OnCancel(); },
                                                    false)});
                       }));
    templates.Register(LevelLoadingMenu::PREFAB_PATH, plain([](engine::GameObject& root) {
                           root.AddComponent<LevelLoadingMenu>();
                           // A line at the bottom while the level loads, leaving the arena and the
                           // countdown in view.
                           engine::GameObject* panel =
                               dialog_look::Place(dialog_look::Child(root, "LoadingPanel"), {0.0f, 60.0f},
                                                  {420.0f, 56.0f}, {0.5f, 0.0f});
                           // The bar takes no touches, so they reach what lies beneath it.
                           dialog_look::Fill(*panel, dialog_look::kCardColor)->raycastTarget = false;
                           dialog_look::Caption(*panel, "LevelLoadingMenuText", 26.0f);
                       }));
    templates.Register(GameCountdownMenu::PREFAB, plain([](engine::GameObject& root) {
                           auto* countdown = root.AddComponent<GameCountdownMenu>();
                           engine::GameObject* number = engine::GameObject::Create("Number", &root.transform());
                           engine::RectOf(*number).Place({0.5f, 0.5f}, {0.0f, 60.0f}, {600.0f, 160.0f});
                           auto* text = number->AddComponent<engine::Text>();
                           text->alignment = engine::TextAnchor::MiddleCenter;
                           text->color = {1.0f, 0.9f, 0.35f, 1.0f};
                           // The number sits near the middle of the screen and must not swallow
                           // the touches of a player who already steers.
                           text->raycastTarget = false;
                           text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
                           auto* label = number->AddComponent<CountdownLabel>();
                           label->countdown = countdown;
                           label->label = text;
                       }));
}

}  // namespace brenmoor
