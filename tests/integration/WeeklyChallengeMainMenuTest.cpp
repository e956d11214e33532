// The weekly challenge on the main menu of the running program, on the offline backend: the
// panel's three states, the group board with its time left, the points badge, and the
// activator's qualify check a frame after the main menu shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/items/PlayerItems.h"
#include "data/items/WeeklyChallenge.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/leaderboards/LeaderboardEntry.h"
#include "menus/weekly/WeeklyChallengeLeaderboardPanel.h"
#include "menus/weekly/WeeklyChallengePanels.h"
#include "menus/weekly/WeeklyChallengeQualifyMenu.h"
#include "ui/menus/MenuBase.h"
#include "meta/WeeklyChallengeController.h"
#include "offline/backend/OfflineChallengeService.h"
#include "offline/backend/OfflineUserService.h"
#include "support/GlWindow.h"
#include "support/StoredPicture.h"

namespace brenmoor::testing {
namespace weekly_challenge_main_menu_test {

// Weeks back to back from Monday 2024-01-01 UTC, with the given threshold; a finished week's
// group is asked for within five seconds.
struct WeeklyChallengeMainMenu : Startup {
    void UseChallenge(int threshold) {
        BackendStandIn::Set(nullptr);
        std::string text = ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
        // The shipped week replaced by a test's own.
        ASSERT_TRUE(ReplaceShippedRecord(text, "Items/Account/WeeklyChallenge", R"({"id": 10105, "groupSize": 5,
            "leaderboardCoinThreshold": )" +
                         std::to_string(threshold) + R"(,
            "timeGroup": {"everyTimes": [{"startDate": 638396640000000000, "duration": 604800}]},
            "prizeLoots": [{"rank": 1, "rewards": {"resourceRewards": [
                {"resourceItemDescription": 10031, "count": 300}]}}]})"));
        text.replace(text.find("\"links\": [") + 10, 0, R"(
            {"id": 90310, "path": "Items/Account/WeeklyChallengePendingPrize", "typeName": "WeeklyChallengePendingPrizeItemDescription"},)");
        text.replace(text.find("\"descriptions\": {") + 17, 0, R"(
            "Items/Account/WeeklyChallengePendingPrize": {"id": 90310, "pollWeeklyChallengeServiceTime": 4,
                "pollWeeklyChallengeServiceMaxRandomTime": 1},)");
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
    }
    void LaunchToMainMenu() {
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        std::vector<WeeklyChallengePanel*> panels = engine::FindObjectsOfType<WeeklyChallengePanel>(true);
        ASSERT_EQ(panels.size(), 1u);
        panel = panels[0];
        item = MainController::instance->weeklyChallengeController->weeklyChallengeItem();
        ASSERT_NE(item, nullptr);
    }
    // The one state panel shown.
    std::string Shown() const {
        std::string shown;
        const std::pair<const char*, engine::GameObject*> states[] = {
            {"not started", panel->weeklyChallengeNotStartedPanel},
            {"waiting", panel->weeklyChallengeWaitingForSnapshotPanel},
            {"active", panel->weeklyChallengeActivePanel}};
        for (const auto& [name, object] : states)
            if (object->activeSelf()) shown += shown.empty() ? name : std::string("+") + name;
        return shown;
    }
    WeeklyChallengeActivePanel* Active() const {
        return panel->weeklyChallengeActivePanel->GetComponent<WeeklyChallengeActivePanel>();
    }
    std::size_t BoardRows() const {
        std::size_t rows = 0;
        for (engine::Transform* child :
             Active()->weeklyChallengeLeaderboardPanel->scrollRect->content->transform().children())
            if (child->gameObject().GetComponent<LeaderboardEntry>() != nullptr) ++rows;
        return rows;
    }
    static void Reenable(engine::GameObject& object) {
        object.SetActive(false);
        object.SetActive(true);
    }
    // The main menu hidden and shown again, as when the player comes back to it.
    void ReenterMainMenu() {
        MenuBase* menu = MenuBase::topMenu();
        ASSERT_NE(menu, nullptr);
        menu->Hide();
        Frame();
        menu->Show();
    }
    // Points over the threshold after a visit below it: the qualify menu comes at the next visit.
    WeeklyChallengeQualifyMenu* Qualify() {
        WeeklyChallengeController& controller = *MainController::instance->weeklyChallengeController;
        if (!RunUntil([&] { return controller.isEligibleToLeaderboard.has_value(); }, 5)) return nullptr;
        item->points = 100;
        ReenterMainMenu();
        WeeklyChallengeQualifyMenu* menu = nullptr;
        RunUntil([&] { return (menu = engine::FindObjectOfType<WeeklyChallengeQualifyMenu>()) != nullptr; }, 60);
        return menu;
    }
    bool BoardShown() const {
        return Active()->weeklyChallengeLeaderboardPanel->gameObject().activeSelf() && BoardRows() > 0;
    }
    void ShowTheBoard() {
        // A player new on the board waits for a group a while first.
        ASSERT_TRUE(RunUntil([&] { return !Active()->loadingPanel->activeSelf(); }, 300));
        if (!BoardShown()) {
            EXPECT_TRUE(Active()->weeklyChallengeMatchingUpPanel->activeSelf()) << "matching up meanwhile";
            MainController::instance->gameDateTime->timeOffset(200.0f);
            Reenable(*panel->weeklyChallengeActivePanel);
            ASSERT_TRUE(RunUntil([&] { return BoardShown(); }, 300));
        }
    }

    WeeklyChallengePanel* panel = nullptr;
    WeeklyChallengeItem* item = nullptr;
};

TEST_F(WeeklyChallengeMainMenu, BelowTheThresholdThePanelSaysHowManyPointsAreMissing) {
    ASSERT_NO_FATAL_FAILURE(UseChallenge(100));
    ASSERT_NO_FATAL_FAILURE(LaunchToMainMenu());
    EXPECT_EQ(Shown(), "not started");
    item->points = 80;
    Reenable(panel->gameObject());
    EXPECT_EQ(Shown(), "not started");
    auto* notStarted = panel->weeklyChallengeNotStartedPanel->GetComponent<WeeklyChallengeNotStartedLeaderboardPanel>();
    EXPECT_EQ(notStarted->description->text, "Win 20 more trophies this week to join a group's board.");
    // Reaching the threshold makes the board the state shown at the next showing.
    item->points = 100;
    Reenable(panel->gameObject());
    EXPECT_EQ(Shown(), "active");
}

TEST_F(WeeklyChallengeMainMenu, AGroupBoardWithAnErrorKeepsThePlayerMatchingUp) {
    // A challenge with no week running: the offline backend answers that the player is in no
    // group.
    BackendStandIn::Set(nullptr);
    std::string text = ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
    ASSERT_TRUE(ReplaceShippedRecord(text, "Items/Account/WeeklyChallenge", R"({"id": 10105})"));
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
    ASSERT_NO_FATAL_FAILURE(LaunchToMainMenu());
    ASSERT_EQ(Shown(), "active");
    EXPECT_TRUE(Active()->loadingPanel->activeSelf()) << "while the board is asked for";
    ASSERT_TRUE(RunUntil([&] { return !Active()->loadingPanel->activeSelf(); }, 300));
    ASSERT_NE(MainController::instance->weeklyChallengeController->leaderboard(), nullptr);
    EXPECT_TRUE(MainController::instance->weeklyChallengeController->leaderboard()->error.has_value());
    EXPECT_TRUE(Active()->weeklyChallengeMatchingUpPanel->activeSelf());
    EXPECT_FALSE(Active()->weeklyChallengeLeaderboardPanel->gameObject().activeSelf());
}

TEST_F(WeeklyChallengeMainMenu, AQualifiedPlayerSeesTheGroupBoardUntilTheWeekEndsAndThenWaits) {
    ASSERT_NO_FATAL_FAILURE(UseChallenge(0));
    ASSERT_NO_FATAL_FAILURE(LaunchToMainMenu());
    WeeklyChallengeController& controller = *MainController::instance->weeklyChallengeController;
    // The main menu's activator runs the qualify check a frame after the menu shows (a new
    // week's start marks the player not eligible; only the check marks it eligible).
    EXPECT_TRUE(RunUntil([&] { return controller.isEligibleToLeaderboard.value_or(false); }, 3));
    EXPECT_EQ(Shown(), "active");
    ASSERT_NO_FATAL_FAILURE(ShowTheBoard());
    EXPECT_GE(BoardRows(), static_cast<std::size_t>(WeeklyChallengeLeaderboardPanel::ENTRY_COUNT));
    EXPECT_FALSE(Active()->weeklyChallengeMatchingUpPanel->activeSelf());
    EXPECT_FALSE(Active()->loadingPanel->activeSelf());

    // The time left in at most three units, refreshed once the clock has moved a second, either
    // way; seconds show in the last day.
    std::vector<WeeklyChallengeTimeLabel*> labels = engine::FindObjectsOfType<WeeklyChallengeTimeLabel>(true);
    ASSERT_EQ(labels.size(), 1u);
    engine::Text* time = labels[0]->weeklyChallengeTimeLabel;
    EXPECT_EQ(time->text.rfind("Ends in ", 0), 0u) << time->text;
    EXPECT_NE(time->text.find("d "), std::string::npos) << time->text;
    IGameDateTime& clock = *MainController::instance->gameDateTime;
    const float offset = static_cast<float>((*item->GetEndDateTime() - DateTime::UtcNow()).TotalSeconds() - 3725.5);
    clock.timeOffset(offset);
    Frame();
    const std::string before = time->text;
    EXPECT_EQ(before, "Ends in 1h 2m 6s");
    clock.timeOffset(offset + 0.4f);
    Frame();
    EXPECT_EQ(time->text, before) << "under a second: unchanged";
    clock.timeOffset(offset + 3.0f);
    Frame();
    EXPECT_NE(time->text, before);
    clock.timeOffset(offset);
    Frame();
    EXPECT_EQ(time->text, before) << "set back: refreshed too";

    // The points badge hides at 0 points.
    std::vector<TrophyChallengePoints*> badges = engine::FindObjectsOfType<TrophyChallengePoints>(true);
    ASSERT_EQ(badges.size(), 1u);
    for (const auto& [points, shown] : std::vector<std::pair<int, bool>>{{0, false}, {12, true}, {0, false}}) {
        item->points = points;
        Reenable(badges[0]->gameObject());
        EXPECT_EQ(badges[0]->content->activeSelf(), shown) << points;
        if (shown) {
            EXPECT_EQ(badges[0]->points->text, std::to_string(points));
        }
    }

    // Past the week's end the panel waits for the week's results, and the time left reads 0.
    clock.timeOffset(static_cast<float>((*item->GetEndDateTime() - DateTime::UtcNow()).TotalSeconds() + 2.0));
    ASSERT_TRUE(RunUntil([&] { return Shown() == "waiting"; }, 30));
    labels[0]->RefreshTimeLabel();
    EXPECT_EQ(time->text, "Ends in 0s");
}

// Crossing the threshold opens the qualify menu once, at the next main-menu visit, through the
// game-action queue; continuing closes it and lets the queue go on.
TEST_F(WeeklyChallengeMainMenu, CrossingTheThresholdShowsTheQualifyMenuOnce) {
    ASSERT_NO_FATAL_FAILURE(UseChallenge(100));
    ASSERT_NO_FATAL_FAILURE(LaunchToMainMenu());
    MenuBase* mainMenu = MenuBase::topMenu();
    WeeklyChallengeQualifyMenu* menu = Qualify();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuBase::topMenu(), menu);
    EXPECT_FALSE(mainMenu->hidden()) << "a note over the main menu";
    GameActionQueue& queue = *MainController::instance->gameActionQueue;
    EXPECT_NE(dynamic_cast<ShowWeeklyChallengeQualifyMenuGameAction*>(queue.currentGameAction()), nullptr);
    const auto* title = menu->gameObject().transform().Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject().GetComponent<engine::Text>()->text, "You made the board!");
    menu->OnContinueClick();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(engine::FindObjectOfType<WeeklyChallengeQualifyMenu>(), nullptr);
    EXPECT_EQ(dynamic_cast<ShowWeeklyChallengeQualifyMenuGameAction*>(queue.currentGameAction()), nullptr);
    ReenterMainMenu();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(engine::FindObjectOfType<WeeklyChallengeQualifyMenu>(), nullptr) << "once per crossing";
}

TEST_F(WeeklyChallengeMainMenu, TheOpenGlBackendDrawsTheQualifyMenuAsStored) {
    GlWindow window = OpenGlWindow(engine);
    if (!window) GTEST_SKIP() << window.why;
    auto& display = window.display;
    ASSERT_NO_FATAL_FAILURE(UseChallenge(100));
    ASSERT_NO_FATAL_FAILURE(LaunchToMainMenu());
    ASSERT_NE(Qualify(), nullptr);
    for (int i = 0; i < 5; ++i) Frame();
    const engine::Bitmap image = display->ReadPixels();
    ExpectDrawnAsStored(image, {"weekly_challenge_qualify_menu", 8, 0.01});
    window.ui.Unsubscribe();
    display.reset();
}

TEST_F(WeeklyChallengeMainMenu, TheOpenGlBackendDrawsTheGroupBoardAsStored) {
    GlWindow window = OpenGlWindow(engine);
    if (!window) GTEST_SKIP() << window.why;
    auto& display = window.display;
    ASSERT_NO_FATAL_FAILURE(UseChallenge(0));
    ASSERT_NO_FATAL_FAILURE(LaunchToMainMenu());
    // The same group on every run, and a name longer than its place on the board.
    MainController& mc = *MainController::instance;
    ASSERT_NE(mc.offlineChallengeService, nullptr);
    mc.offlineChallengeService->seed = 7;
    auto* profile = LocalUserNodeExtensions::FindItem<PlayerProfileItemNode>(*mc.offlineUserService->localUserNode());
    ASSERT_NE(profile, nullptr);
    profile->name = "Maximilian Montgomery";
    ASSERT_NO_FATAL_FAILURE(ShowTheBoard());
    const std::vector<LeaderboardEntry*> rows = engine::FindObjectsOfType<LeaderboardEntry>();
    const auto named = std::find_if(rows.begin(), rows.end(), [](const LeaderboardEntry* row) {
        return row->nameLabel != nullptr && row->nameLabel->text == "Maximilian Montgomery";
    });
    ASSERT_NE(named, rows.end()) << "the long name is on the board";
    const engine::Text& name = *(*named)->nameLabel;
    EXPECT_LE(name.Layout().width, name.rectTransform().rect().size.x) << "the name is cut inside its own box";
    // The week's start saw the player below the threshold of 0: the qualify note came; it goes.
    if (auto* qualify = engine::FindObjectOfType<WeeklyChallengeQualifyMenu>()) qualify->OnContinueClick();
    for (int i = 0; i < 5; ++i) Frame();
    const engine::Bitmap image = display->ReadPixels();
    ExpectDrawnAsStored(image, {"weekly_challenge_panel", 8, 0.01});
    window.ui.Unsubscribe();
    display.reset();
}

}  // namespace weekly_challenge_main_menu_test
}  // namespace brenmoor::testing
