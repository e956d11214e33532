// The screens a player sees inside and around a match, at three window shapes (16:9, 4:3 and
// 21:9), driven through the root on the offline backend as a player taps through them: the
// mode's help, the power-up choice, the lobby, the level loading and the countdown, the HUD of
// each mode, the quit confirmation, a death's explanation and tip, the die and respawn menus,
// each mode's result and end screens with the match rewards and what follows them, spectating,
// and the tutorial's hints and counters. Every text shown is at least 14 pixels high, no
// widget runs off the screen, a dialog's widgets lie on its card and the action buttons cover
// no board; and no screen stands over one it does not belong on (a death's menus over the end
// of a DeathMatch, two of one result menu, a tutorial hint under a menu).
// Matches are made short (matchmaking, countdown and a DeathMatch's clock), their random draws
// seeded, and nothing kills by chance: the test kills the snakes it means to.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "LayoutFaults.h"
#include "StartupFixture.h"
#include "core/utils/PointerClickFrame.h"
#include "data/descriptions/GameModeDescription.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/modes/DeathMatchLeaderboardPanel.h"
#include "match/modes/DeathMatchManager.h"
#include "match/modes/EndlessLeaderboardPanel.h"
#include "menus/main/MainMenu.h"
#include "menus/main/MainMenuScene.h"
#include "menus/match/DeathTipMenu.h"
#include "menus/match/GameLobbyMenus.h"
#include "menus/match/GameOverRewardsMenu.h"
#include "menus/match/MatchLoadingMenus.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "menus/modes/DaruzIdezazMenus.h"
#include "menus/modes/DeathMatchMenus.h"
#include "menus/modes/EndlessMenus.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "menus/rewards/ItemContainerReveal.h"
#include "menus/rewards/RewardsFlowMenus.h"
#include "offline/server/CollisionManager.h"
#include "offline/server/OfflineFakeServer.h"
#include "offline/spawners/SnakeSpawner.h"
#include "offline/tutorial/TutorialFakeServer.h"
#include "offline/tutorial/screens/TutorialRewardsMenu.h"
#include "offline/tutorial/screens/TutorialWidgets.h"
#include "offline/tutorial/script/ScriptStep.h"
#include "offline/tutorial/script/TutorialSceneScriptManager.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/hud/PowerUpButton.h"
#include "ui/match/SnakeDeathTypeExplanation.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace match_screens_layout {
namespace {

struct WindowShape {
    const char* name;
    int width;
    int height;
};

void PrintTo(const WindowShape& shape, std::ostream* out) { *out << shape.width << "x" << shape.height; }

// Frames a screen stands before it is looked at (its rows built, its texts localised).
constexpr int kSettleFrames = 5;
constexpr int kFramesPerSecond = 30;
constexpr float kFrame = 1.0f / kFramesPerSecond;

SnakeView* LocalView() {
    SnakeManager* snakes = SnakeManager::instance;
    return snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
}

SnakeModel* LocalAlive() {
    SnakeView* view = LocalView();
    return view != nullptr && view->model() != nullptr && view->model()->isAlive ? view->model() : nullptr;
}

template <typename T>
T* Live() {
    for (T* found : engine::FindObjectsOfType<T>())
        if (!found->gameObject().IsPendingDestroy() && found->gameObject().activeInHierarchy()) return found;
    return nullptr;
}

template <typename T>
std::size_t LiveCount() {
    std::size_t n = 0;
    for (T* found : engine::FindObjectsOfType<T>())
        if (!found->gameObject().IsPendingDestroy() && found->gameObject().activeInHierarchy()) ++n;
    return n;
}

// A screen the walk looks at once it has stood a few frames, and how the player leaves it
// (none: the screen goes by itself or the walk's script moves on).
struct WalkedScreen {
    std::string name;
    std::function<engine::Component*()> find;
    std::function<void(engine::Component&)> press;
    // Whether it is ready to be looked at and pressed (its rewards shown, its answer in).
    std::function<bool(engine::Component&)> ready;
    // Pressed again while it stays (a reveal tapped through), instead of once.
    bool again = false;
    // Frames it stands before it is looked at: a wait goes by in a few, a player reads a result.
    int settle = kSettleFrames;
};

WalkedScreen Settled(WalkedScreen screen, int frames) {
    screen.settle = frames;
    return screen;
}

template <typename T>
WalkedScreen On(std::string name, std::function<void(T&)> press = nullptr, std::function<bool(T&)> ready = nullptr,
                bool again = false) {
    WalkedScreen screen;
    screen.name = std::move(name);
    screen.find = [] { return static_cast<engine::Component*>(Live<T>()); };
    if (press) screen.press = [press](engine::Component& c) { press(static_cast<T&>(c)); };
    if (ready) screen.ready = [ready](engine::Component& c) { return ready(static_cast<T&>(c)); };
    screen.again = again;
    return screen;
}

struct MatchScreensLayout : Startup, ::testing::WithParamInterface<WindowShape> {
    MatchScreensLayout() {
        BackendStandIn::Set(nullptr);
        PointerClickFrame::ResetForTesting();
    }
    ~MatchScreensLayout() override { ui.Unsubscribe(); }

    // The shipped database with short matches: a few seconds of matchmaking and countdown, and a
    // DeathMatch of a quarter of a minute, in levels of 16 players.
    static void InstallShortMatches() {
        std::string text = brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
        const auto replaceAll = [&text](const std::string& from, const std::string& to) {
            for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        };
        replaceAll(R"("matchmakingDuration": 30)", R"("matchmakingDuration": 3)");
        replaceAll(R"("countdownDuration": 10)", R"("countdownDuration": 3)");
        replaceAll(R"("gameDuration": 180)", R"("gameDuration": 15)");
        // Fewer snakes in the arena (still more than the DeathMatch board shows at once).
        replaceAll(R"("maxPlayerCount": 50)", R"("maxPlayerCount": 16)");
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
    }

    void Open(bool fresh = false) {
        freshPlayer = fresh;
        InstallShortMatches();
        const WindowShape& shape = GetParam();
        ASSERT_TRUE(OpenScreen(display, ui, shape.width, shape.height));
        Launch();
        if (fresh) return;
        ASSERT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }, 400));
        for (int i = 0; i < 10; ++i) Frame();
    }

    void Look(const std::string& screen) {
        const WindowShape& shape = GetParam();
        looked.insert(screen);
        for (std::string& fault :
             LayoutFaults(screen, {static_cast<float>(shape.width), static_cast<float>(shape.height)}))
            faults.push_back(std::move(fault));
        for (std::string& fault : OutsideTheCard(screen)) faults.push_back(std::move(fault));
    }

    // The match's board is not under the action buttons (the player's own row among its rows).
    void LookForCoveredBoards(const std::string& screen) {
        std::vector<engine::GameObject*> boards;
        for (auto* board : engine::FindObjectsOfType<EndlessLeaderboardPanel>()) boards.push_back(&board->gameObject());
        for (auto* board : engine::FindObjectsOfType<DeathMatchLeaderboardPanel>()) boards.push_back(&board->gameObject());
        std::vector<engine::GameObject*> buttons;
        for (auto* button : engine::FindObjectsOfType<PowerUpButton>()) buttons.push_back(&button->gameObject());
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
            if (button->gameObject().name() == "SpeedUpButton") buttons.push_back(&button->gameObject());
        for (engine::GameObject* board : boards) {
            if (!board->activeInHierarchy()) continue;
            const engine::Rect b = engine::RectOf(*board).screenRect();
            for (engine::GameObject* button : buttons) {
                if (!button->activeInHierarchy()) continue;
                const engine::Rect r = engine::RectOf(*button).screenRect();
                const bool apart = r.max().x <= b.min.x || b.max().x <= r.min.x || r.max().y <= b.min.y || b.max().y <= r.min.y;
                if (!apart)
                    faults.push_back(screen + ": " + layout_faults::PathOf(*button) + " covers " + layout_faults::PathOf(*board));
            }
        }
    }

    // A dialog's widgets lie on its card (what its masks clip off is not shown).
    static std::vector<std::string> OutsideTheCard(const std::string& screen) {
        constexpr float kSlack = 1.0f;
        std::vector<std::string> out;
        for (engine::Canvas* canvas : engine::Canvas::All()) {
            engine::GameObject& root = canvas->gameObject();
            engine::Transform* card = root.GetComponent<MenuBase>() != nullptr ? root.transform().Find("Card") : nullptr;
            if (card == nullptr || !card->gameObject().activeInHierarchy()) continue;
            const engine::Rect bounds = engine::RectOf(card->gameObject()).screenRect();
            for (engine::Graphic* graphic : root.GetComponentsInChildren<engine::Graphic>(false)) {
                const std::string& name = graphic->gameObject().name();
                if (name == "Card" || name == "Backdrop" || !graphic->isActiveAndEnabled() ||
                    layout_faults::Invisible(*graphic))
                    continue;
                bool shown = false;
                const engine::Rect rect = layout_faults::ShownRect(*graphic, shown);
                if (!shown) continue;
                if (rect.min.x < bounds.min.x - kSlack || rect.min.y < bounds.min.y - kSlack ||
                    rect.max().x > bounds.max().x + kSlack || rect.max().y > bounds.max().y + kSlack)
                    out.push_back(screen + ": " + layout_faults::PathOf(graphic->gameObject()) + " lies outside its card");
            }
        }
        return out;
    }

    void Stacked(const std::string& what) {
        if (std::find(stacked.begin(), stacked.end(), what) == stacked.end()) stacked.push_back(what);
    }

    // What may not stand together, each frame.
    void CheckStacking() {
        const bool dying = Live<DeathMatchDieMenu>() != nullptr || Live<DeathMatchRestartMenu>() != nullptr ||
                           Live<DeathMatchRestartCountDownMenu>() != nullptr;
        const bool ended = Live<DeathMatchTimeUpMenu>() != nullptr || Live<DeathMatchGameOverMenu>() != nullptr ||
                           Live<GameOverRewardsMenu>() != nullptr;
        if (dying && ended) Stacked("a death's menu with the end of the match");
        if (Live<DeathTipMenu>() != nullptr && ended) Stacked("a death tip with the end of the match");
        if (Live<QuitGameConfirmMenu>() != nullptr && (ended || Live<EndlessGameOverMenu>() != nullptr ||
                                                       Live<DaruzIdezazGameOverMenu>() != nullptr))
            Stacked("the quit confirmation over a result menu");
        const std::pair<const char*, std::size_t> counts[] = {
            {"die menu", LiveCount<DeathMatchDieMenu>()},
            {"respawn menu", LiveCount<DeathMatchRestartMenu>()},
            {"respawn countdown", LiveCount<DeathMatchRestartCountDownMenu>()},
            {"time-up menu", LiveCount<DeathMatchTimeUpMenu>()},
            {"leaderboard", LiveCount<DeathMatchGameOverMenu>()},
            {"Endless game over", LiveCount<EndlessGameOverMenu>()},
            {"Endless respawn menu", LiveCount<EndlessGameOverRestartMenu>()},
            {"DaruzIdezaz game over", LiveCount<DaruzIdezazGameOverMenu>()},
            {"DaruzIdezaz end", LiveCount<DaruzIdezazEndLoseMenu>()},
            {"victory", LiveCount<DaruzIdezazVictoryMenu>()},
            {"spectating", LiveCount<DaruzIdezazSpectateMenu>()},
            {"death tip", LiveCount<DeathTipMenu>()},
            {"quit confirmation", LiveCount<QuitGameConfirmMenu>()},
        };
        for (const auto& [name, count] : counts)
            if (count > 1) Stacked(std::string("two ") + name + "s at once");
        if (Live<EndlessGameOverMenu>() != nullptr && Live<EndlessGameOverRestartMenu>() != nullptr)
            Stacked("the Endless game over with its respawn menu");
        if (Live<DaruzIdezazSpectateMenu>() != nullptr &&
            (Live<DaruzIdezazEndLoseMenu>() != nullptr || Live<DaruzIdezazGameOverMenu>() != nullptr))
            Stacked("spectating with a DaruzIdezaz result menu");
        if (Live<DeathMatchRestartMenu>() != nullptr && Live<DeathMatchDieMenu>() != nullptr)
            Stacked("the die menu with the respawn menu");
        // A tutorial's hint is drawn over every menu: its canvas sorts above theirs.
        std::vector<engine::Canvas*> canvases = engine::Canvas::All();
        for (std::size_t i = 0; i < canvases.size(); ++i) {
            engine::GameObject& hint = canvases[i]->gameObject();
            if (hint.name() != "Texts" && hint.name() != "TutorialHud") continue;
            bool shows = false;
            for (engine::Text* text : hint.GetComponentsInChildren<engine::Text>(false))
                shows = shows || (!text->text.empty() && text->isActiveAndEnabled());
            if (!shows) continue;
            for (std::size_t j = i + 1; j < canvases.size(); ++j)
                if (MenuBase* menu = canvases[j]->gameObject().GetComponent<MenuBase>())
                    Stacked("the tutorial's " + hint.transform().parent()->gameObject().name() + " hint under " +
                            menu->gameObject().templateAddress());
        }
    }

    // One frame: the screens on top looked at once they have stood, then left as the player
    // leaves them.
    void Step() {
        ++frame_;
        for (WalkedScreen& screen : screens) {
            engine::Component* found = screen.find();
            if (found == nullptr) {
                since_.erase(screen.name);
                continue;
            }
            const std::int64_t id = found->GetInstanceID();
            auto [it, fresh] = since_.emplace(screen.name, std::make_pair(id, frame_));
            if (!fresh && it->second.first != id) it->second = {id, frame_};
            if (frame_ - it->second.second < screen.settle) continue;
            if (screen.ready && !screen.ready(*found)) continue;
            if (!looked.count(screen.name)) Look(screen.name);
            if (!screen.press) continue;
            if (!screen.again && pressed_.count(id)) continue;
            pressed_.insert(id);
            screen.press(*found);
            it->second.second = frame_;
            break;
        }
        engine.Step(kFrame);
        CheckStacking();
        if (OfflineFakeServer* server = OfflineFakeServer::current())
            if (CollisionManager* collisions = server->collisionManager()) collisions->harmfulCollisionActive = false;
    }

    bool Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void Wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) Step();
    }

    // The screens of every match: the mode's help, the power-up choice, the waits before play,
    // the rewards and the flow's chests and levels after it.
    void AddMatchScreens(GameMode mode) {
        const char* help = mode == GameMode::EndlessMode  ? MainMenuTemplateNames::ENDLESS_HELP_MENU
                           : mode == GameMode::DeathMatch ? MainMenuTemplateNames::DEATHMATCH_HELP_MENU
                                                          : MainMenuTemplateNames::DARUZIDEZAZ_HELP_MENU;
        WalkedScreen helpScreen;
        helpScreen.name = "mode help";
        helpScreen.find = [help]() -> engine::Component* {
            MenuBase* top = MenuBase::topMenu();
            return top != nullptr && top->gameObject().templateAddress() == help ? top : nullptr;
        };
        helpScreen.press = [](engine::Component& menu) { static_cast<MenuBase&>(menu).OnBackClick(); };
        screens.push_back(helpScreen);
        screens.push_back(On<PowerupSelectionMenu>("power-up selection", [](PowerupSelectionMenu& m) { m.OnNextClick(); }));
        screens.push_back(Settled(On<GameLobbyMenu>("match lobby"), 1));
        // The loading menu lives across the scene load, outside the scenes searched by type.
        WalkedScreen loading;
        loading.name = "level loading";
        loading.find = []() -> engine::Component* {
            MenuBase* top = MenuBase::topMenu();
            return top != nullptr && top->gameObject().GetComponent<LevelLoadingMenu>() != nullptr ? top : nullptr;
        };
        screens.push_back(Settled(loading, 0));
        screens.push_back(On<GameCountdownMenu>("countdown"));
        screens.push_back(On<QuitGameConfirmMenu>("quit confirmation", [](QuitGameConfirmMenu& m) { m.OnCancelClick(); }));
        screens.push_back(On<DeathTipMenu>("death tip", [](DeathTipMenu& m) {
            if (MenuBase* menu = m.gameObject().GetComponentInParent<MenuBase>()) menu->OnBackClick();
        }));
        screens.push_back(On<GameOverRewardsMenu>(
            "match rewards", [](GameOverRewardsMenu& m) { m.OnNextButtonClicked(); },
            [](GameOverRewardsMenu& m) { return m.callback && m.collectButton != nullptr && m.collectButton->activeSelf(); }));
        screens.push_back(On<ChestSnakeUnlockedMenu>("snake unlocked", [](ChestSnakeUnlockedMenu& m) { m.OnCloseClick(); }));
        screens.push_back(On<ChestRevealMenu>("chest reveal", [](ChestRevealMenu& m) { m.Tap(); }, nullptr, true));
        screens.push_back(On<ChestSummaryMenu>("chest summary", [](ChestSummaryMenu& m) { m.OnCollectClick(); },
                                               [](ChestSummaryMenu& m) { return static_cast<bool>(m.callback); }));
        screens.push_back(On<BattlePassLevelUpMenu>(
            "battle-pass level", [](BattlePassLevelUpMenu& m) { m.OnNextButtonClicked(); },
            [](BattlePassLevelUpMenu& m) { return m.answered() && !m.continued(); }));
        screens.push_back(On<LevelUpMenu>("level up", [](LevelUpMenu& m) { m.OnNextButtonClicked(); },
                                          [](LevelUpMenu& m) { return m.nextButton != nullptr && m.nextButton->activeSelf(); }));
    }

    // From the main menu into a match of the mode, through its help and power-up choice, to two
    // seconds after the local snake hatched; then the HUD and the quit confirmation over it.
    void PlayInto(GameMode mode) {
        SelectGameModeButton* button = nullptr;
        for (SelectGameModeButton* candidate : engine::FindObjectsOfType<SelectGameModeButton>())
            if (candidate->gameMode == mode) button = candidate;
        ASSERT_NE(button, nullptr);
        button->OnClick();
        ASSERT_TRUE(Until([] { return LocalAlive() != nullptr && LocalAlive()->IsHatched(engine::Time::time()); }, 60.0f))
            << "no match under way; on top: " << Top();
        // A bot runs into the player's snake: a kill, so that the match has rewards to show.
        SnakeModel* bot = nullptr;
        for (SnakeView* view : SnakeManager::instance->GetSnakes())
            if (view != nullptr && view != LocalView() && view->model() != nullptr && view->model()->isAlive)
                bot = view->model();
        ASSERT_NE(bot, nullptr);
        OfflineFakeServer::current()->snakeSpawner()->OnSnakeSnakeCollision(*bot, *LocalAlive(), false);
        Wait(2.0f);
        // A mode that may start by spectating keeps the HUD hidden for its delay from the match's
        // start, which the hatching may follow closely: the HUD is looked at once it shows.
        const GameModeDescription* rules = GameController::instance->gameModeDescription();
        ASSERT_NE(rules, nullptr);
        const float hidden = rules->spectateModeEnabled ? rules->spectateModeDelay : 0.0f;
        ASSERT_TRUE(Until([] { return Live<RestartButton>() != nullptr; }, hidden)) << "no HUD; on top: " << Top();
        Look("HUD");
        LookForCoveredBoards("HUD");
        auto* quit = Live<RestartButton>();
        ASSERT_NE(quit, nullptr);
        quit->QuitGame();
        ASSERT_TRUE(Until([] { return Live<QuitGameConfirmMenu>() == nullptr; }, 2.0f)) << "the confirmation stays";
        Wait(0.2f);
    }

    // The local snake killed by an obstacle; its death's explanation looked at while it shows.
    void KillLocal() {
        SnakeModel* local = LocalAlive();
        ASSERT_NE(local, nullptr);
        OfflineFakeServer::current()->snakeSpawner()->OnSnakeObstacleCollision(*local);
        ASSERT_TRUE(Until([] { return LocalAlive() == nullptr; }, 2.0f));
        const auto shown = [] {
            for (SnakeDeathTypeExplanation* e : engine::FindObjectsOfType<SnakeDeathTypeExplanation>())
                if (e->content != nullptr && e->content->activeInHierarchy() && e->gameObject().GetComponentInParent<MenuBase>() == nullptr)
                    return true;
            return false;
        };
        if (Until(shown, 1.0f)) {
            Wait(0.2f);
            Look("death explanation");
        }
    }

    static std::string Top() {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? top->gameObject().templateAddress() : std::string("none");
    }

    bool BackAtMainMenu() const {
        return GameController::instance == nullptr && AtMainMenu() && MainMenu::instance != nullptr &&
               MenuBase::topMenu() == MainMenu::instance->menuBase();
    }

    void Report(const std::vector<std::string>& expected) {
        for (const std::string& screen : expected) EXPECT_TRUE(looked.count(screen)) << "never saw the " << screen;
        std::string all;
        for (const std::string& fault : faults) all += "\n  " + fault;
        EXPECT_TRUE(faults.empty()) << GetParam().name << ":" << all;
        std::string piled;
        for (const std::string& what : stacked) piled += "\n  " + what;
        EXPECT_TRUE(stacked.empty()) << GetParam().name << ":" << piled;
    }

    engine::SeededRandom seededRandom{58};
    engine::ScopedRandomSource scopedRandom{seededRandom};
    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
    std::vector<WalkedScreen> screens;
    std::set<std::string> looked;
    std::vector<std::string> faults;
    std::vector<std::string> stacked;
    std::int64_t frame_ = 0;
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> since_;
    std::set<std::int64_t> pressed_;
};

// Two deaths: one mid-match through the die menu, the respawn menu (respawn tapped before its
// delay) and the respawn countdown; one a second before the clock runs out, whose die menu
// never comes. Then the time-up menu, the leaderboard, the rewards and what follows them.
TEST_P(MatchScreensLayout, DeathMatch) {
    ASSERT_NO_FATAL_FAILURE(Open());
    AddMatchScreens(GameMode::DeathMatch);
    screens.push_back(On<DeathMatchDieMenu>("die menu", [](DeathMatchDieMenu& m) { m.OnContinueClick(); }));
    screens.push_back(On<DeathMatchRestartMenu>("respawn menu", [](DeathMatchRestartMenu& m) { m.OnRestartButtonClicked(); }));
    screens.push_back(On<DeathMatchRestartCountDownMenu>("respawn countdown"));
    screens.push_back(On<DeathMatchTimeUpMenu>("time-up", [](DeathMatchTimeUpMenu& m) { m.OnNextClick(); }));
    // The match's kill and the mode's own rewards: the board offers them once they are in.
    screens.push_back(On<DeathMatchGameOverMenu>(
        "leaderboard", [](DeathMatchGameOverMenu& m) { m.OnRewardsButtonClicked(); },
        [](DeathMatchGameOverMenu& m) { return m.rewardsButton != nullptr && m.rewardsButton->activeSelf(); }));
    ASSERT_NO_FATAL_FAILURE(PlayInto(GameMode::DeathMatch));
    ASSERT_NO_FATAL_FAILURE(KillLocal());
    ASSERT_TRUE(Until([] { return LocalAlive() != nullptr; }, 15.0f)) << "no respawn; on top: " << Top();
    DeathMatchManager* rules = GameController::instance->deathMatchManager();
    ASSERT_NE(rules, nullptr);
    ASSERT_TRUE(Until([rules] { return rules->GetTimeLeft() < 1.0f; }, 40.0f));
    if (LocalAlive() != nullptr) {
        ASSERT_NO_FATAL_FAILURE(KillLocal());
    }
    EXPECT_TRUE(Until([this] { return BackAtMainMenu(); }, 90.0f)) << "on top: " << Top();
    Report({"mode help", "power-up selection", "match lobby", "level loading", "countdown", "HUD",
            "quit confirmation", "death explanation", "die menu", "respawn menu", "respawn countdown", "time-up",
            "leaderboard", "match rewards"});
}

// A death, its tip, the game over, the rewards and the respawn menu, left by its menu button.
TEST_P(MatchScreensLayout, Endless) {
    ASSERT_NO_FATAL_FAILURE(Open());
    AddMatchScreens(GameMode::EndlessMode);
    screens.push_back(On<EndlessGameOverMenu>("Endless game over", [](EndlessGameOverMenu& m) { m.OnContinueClick(); }));
    screens.push_back(On<EndlessGameOverRestartMenu>("Endless respawn menu",
                                                     [](EndlessGameOverRestartMenu& m) { m.OnMenuButtonClicked(); }));
    ASSERT_NO_FATAL_FAILURE(PlayInto(GameMode::EndlessMode));
    ASSERT_NO_FATAL_FAILURE(KillLocal());
    EXPECT_TRUE(Until([this] { return BackAtMainMenu(); }, 90.0f)) << "on top: " << Top();
    Report({"mode help", "power-up selection", "match lobby", "level loading", "countdown", "HUD",
            "quit confirmation", "death explanation", "death tip", "Endless game over", "match rewards",
            "Endless respawn menu"});
}

// A death, its tip, the game over, the rewards, spectating the rest; then every bot but one
// gone, and the end screen names the winner.
TEST_P(MatchScreensLayout, DaruzIdezaz) {
    ASSERT_NO_FATAL_FAILURE(Open());
    AddMatchScreens(GameMode::DaruzIdezaz);
    screens.push_back(On<DaruzIdezazGameOverMenu>("DaruzIdezaz game over", [](DaruzIdezazGameOverMenu& m) { m.OnOKClick(); }));
    screens.push_back(On<DaruzIdezazSpectateMenu>("spectating"));
    screens.push_back(On<DaruzIdezazEndLoseMenu>("DaruzIdezaz end", [](DaruzIdezazEndLoseMenu& m) { m.OnMenuButtonClick(); }));
    ASSERT_NO_FATAL_FAILURE(PlayInto(GameMode::DaruzIdezaz));
    ASSERT_NO_FATAL_FAILURE(KillLocal());
    ASSERT_TRUE(Until([] { return Live<DaruzIdezazSpectateMenu>() != nullptr; }, 30.0f)) << "on top: " << Top();
    Wait(0.5f);
    // The bots go one by one, the last one left the winner.
    for (int round = 0; round < 200 && Live<DaruzIdezazEndLoseMenu>() == nullptr && GameController::instance; ++round) {
        std::vector<SnakeModel*> alive;
        if (SnakeManager* snakes = SnakeManager::instance)
            for (SnakeView* view : snakes->GetSnakes())
                if (view != nullptr && view->model() != nullptr && view->model()->isAlive) alive.push_back(view->model());
        OfflineFakeServer* server = OfflineFakeServer::current();
        if (alive.size() > 1 && server != nullptr) server->snakeSpawner()->OnSnakeObstacleCollision(*alive.front());
        Wait(0.1f);
    }
    EXPECT_TRUE(Until([this] { return BackAtMainMenu(); }, 90.0f)) << "on top: " << Top();
    Report({"mode help", "power-up selection", "match lobby", "level loading", "countdown", "HUD",
            "quit confirmation", "death explanation", "death tip", "DaruzIdezaz game over", "match rewards",
            "spectating", "DaruzIdezaz end"});
}

// Every bot gone while the player's snake lives: the victory, then the rewards.
TEST_P(MatchScreensLayout, DaruzIdezazVictory) {
    ASSERT_NO_FATAL_FAILURE(Open());
    AddMatchScreens(GameMode::DaruzIdezaz);
    screens.push_back(On<DaruzIdezazVictoryMenu>("victory", [](DaruzIdezazVictoryMenu& m) { m.OnRewardsButtonClicked(); }));
    ASSERT_NO_FATAL_FAILURE(PlayInto(GameMode::DaruzIdezaz));
    for (int round = 0; round < 200 && Live<DaruzIdezazVictoryMenu>() == nullptr && GameController::instance; ++round) {
        std::vector<SnakeModel*> bots;
        if (SnakeManager* snakes = SnakeManager::instance)
            for (SnakeView* view : snakes->GetSnakes())
                if (view != nullptr && view != LocalView() && view->model() != nullptr && view->model()->isAlive)
                    bots.push_back(view->model());
        OfflineFakeServer* server = OfflineFakeServer::current();
        if (!bots.empty() && server != nullptr) server->snakeSpawner()->OnSnakeObstacleCollision(*bots.front());
        Wait(0.1f);
    }
    EXPECT_TRUE(Until([this] { return BackAtMainMenu(); }, 90.0f)) << "on top: " << Top();
    Report({"HUD", "victory", "match rewards"});
}

// A new player's tutorial: each step's hint or counter looked at while it runs (the steps that
// wait for the player or for time finished once looked at), a quit asked for and a death on the
// way, then the tutorial's rewards.
TEST_P(MatchScreensLayout, Tutorial) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    screens.push_back(On<TutorialRewardsMenu>("tutorial rewards", [](TutorialRewardsMenu& m) { m.OnNextButtonClicked(); },
                                              [](TutorialRewardsMenu& m) {
                                                  return m.collectButton != nullptr && m.collectButton->activeSelf();
                                              }));
    screens.push_back(On<QuitGameConfirmMenu>("tutorial quit confirmation", [](QuitGameConfirmMenu& m) { m.OnCancelClick(); }));
    // The steps that wait for the player or for time, finished once looked at.
    const std::set<std::string> finished = {"BasicInstructions", "BasicMovement", "EatApples",   "Boost",
                                            "CollectPowerUp",    "ActivatePowerUp", "PowerUpUsage", "Obstacles",
                                            "CombatIntro",       "SnakeSuicide",  "KillSnakes"};
    std::set<std::string> stepsLooked;
    bool started = false;
    for (int frame = 0; frame < kFramesPerSecond * 120; ++frame) {
        auto* manager = Live<TutorialSceneScriptManager>();
        started = started || manager != nullptr;
        if (started && manager == nullptr && looked.count("tutorial rewards") && BackAtMainMenu()) break;
        if (manager != nullptr)
            for (engine::Transform* child : manager->transform().children()) {
                auto* step = child->gameObject().GetComponent<ScriptStep>();
                if (step == nullptr || !child->gameObject().activeSelf()) continue;
                const std::string name = child->gameObject().name();
                if (!stepsLooked.count(name)) {
                    if (child->Find("Texts") != nullptr) {
                        for (int i = 0; i < kSettleFrames; ++i) Step();
                        Look("tutorial " + name);
                    }
                    stepsLooked.insert(name);
                    if (name == "BasicInstructions") {
                        // Leaving asked for in the middle of the lesson, and thought better of.
                        auto* quit = Live<RestartButton>();
                        ASSERT_NE(quit, nullptr);
                        quit->QuitGame();
                        ASSERT_TRUE(Until([] { return Live<QuitGameConfirmMenu>() == nullptr; }, 2.0f));
                    }
                    if (name == "EatApples") {
                        // A death on the way: the lesson's death message, then the snake back.
                        SnakeModel* local = LocalAlive();
                        TutorialFakeServer* server = TutorialFakeServer::instance();
                        ASSERT_TRUE(local != nullptr && server != nullptr && server->snakeSpawner() != nullptr);
                        server->snakeSpawner()->OnSnakeObstacleCollision(*local);
                        ASSERT_TRUE(Until([] { return Live<TutorialDeathMessage>() != nullptr; }, 3.0f));
                        Wait(0.2f);
                        Look("tutorial death message");
                        ASSERT_TRUE(Until([] { return LocalAlive() != nullptr; }, 10.0f)) << "no snake again";
                    }
                    if (finished.count(name)) step->Finish();
                }
                break;
            }
        Step();
    }
    EXPECT_TRUE(started) << "the tutorial never ran";
    Report({"tutorial BasicInstructions", "tutorial quit confirmation", "tutorial BasicMovement", "tutorial EatApples",
            "tutorial death message", "tutorial Boost", "tutorial KillSnakes", "tutorial Amazing", "tutorial rewards"});
}

INSTANTIATE_TEST_SUITE_P(Shapes, MatchScreensLayout,
                         ::testing::Values(WindowShape{"16:9", 1280, 720}, WindowShape{"4:3", 1024, 768},
                                           WindowShape{"21:9", 1680, 720}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace match_screens_layout
}  // namespace brenmoor::testing
