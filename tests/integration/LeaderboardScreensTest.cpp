// The leaderboard screen in the running program, on the offline backend's seeded boards: the
// global season board with dense ranks and the local player's row, tabs that cancel the load
// in flight once, the hall of fame, the regional tab's flag and the friends board.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/IFriendsData.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/Transform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "integration/StartupFixture.h"
#include "menus/friends/FriendMenu.h"
#include "menus/leaderboards/LeaderboardEntry.h"
#include "menus/leaderboards/LeaderboardMenu.h"
#include "menus/leaderboards/SeasonLeaderboardPanels.h"
#include "meta/BaseLeaderboardController.h"
#include "root/MainController.h"
#include "social/FriendsManager.h"
#include "support/GlWindow.h"
#include "support/StoredPicture.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace leaderboard_screens_test {

// Fixture that starts the whole program for each test and reaches the leaderboard the way a player
// does, by pressing the main menu's button. The helpers hand out borrowed pointers into the live
// object tree, so what they return holds only while the menu and its rows exist.
class LeaderboardScreens : public brenmoor::testing::Startup {
protected:
    // Looks the menu up afresh on each call. The result is null both when no such menu is open and
    // when the open one has another type, which lets OpenFromTheMainMenu poll it as a condition.
    static LeaderboardMenu* OpenMenu() {
        return dynamic_cast<LeaderboardMenu*>(MenuBase::FindOpen(LeaderboardMenu::PREFAB));
    }
    // Collects the rows from the direct children of the scroll content, skipping children without
    // a LeaderboardEntry. The order is that of the children, which the rank checks read as the
    // order of the board. An empty result means the board has not arrived yet.
    static std::vector<LeaderboardEntry*> Rows(const BaseTokenLeaderboardPanel& panel) {
        std::vector<LeaderboardEntry*> rows;
        for (engine::Transform* child : panel.scrollRect->content->transform().children())
            if (auto* row = child->gameObject().GetComponent<LeaderboardEntry>()) rows.push_back(row);
        return rows;
    }
    // The callback runs once the main menu is reached and before the button is pressed, so a test
    // can change the player's data before the leaderboard opens. An ASSERT failing here returns
    // from this helper only, which is why the tests wrap the call in ASSERT_NO_FATAL_FAILURE.
    void OpenFromTheMainMenu(const std::function<void()>& atTheMainMenu = {}) {
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        if (atTheMainMenu) atTheMainMenu();
        engine::GameObject* button = nullptr;
        for (engine::Button* candidate : engine::FindObjectsOfType<engine::Button>(true))
            if (candidate->gameObject().name() == "LeaderboardButton") button = &candidate->gameObject();
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::Button>()->Press();
        ASSERT_TRUE(RunUntil([] { return OpenMenu() != nullptr; }));
    }
};

// Checks one open board from its load to its closing: order and ranks of the rows, what a click on
// a row opens, and then two quick tab changes.
TEST_F(LeaderboardScreens, TheGlobalBoardRanksDenselyAndTabsCancelTheirLoadOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenFromTheMainMenu());
    LeaderboardMenu* menu = OpenMenu();
    GlobalSeasonLeaderboardPanel* panel = menu->globalPanel;
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !Rows(*panel->tokenLeaderboardPanel).empty(); }, 300))
        << "the seeded board arrives";
    EXPECT_FALSE(panel->loadingPanel->activeSelf());
    std::vector<LeaderboardEntry*> rows = Rows(*panel->tokenLeaderboardPanel);
    int previousRank = 0, previousPoints = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The rank is read from the label the player sees, the points from the entry behind the
        // row, so the two are checked against each other.
        const int rank = std::stoi(rows[i]->rankLabel->text);
        const int points = rows[i]->socialLeaderboardEntry()->GetPoints();
        if (i > 0) {
            EXPECT_LE(points, previousPoints) << "highest first";
            // Equal points share a rank and the next lower score takes the next number: points of
            // 900, 900 and 700 must read 1, 1, 2 and not 1, 1, 3.
            EXPECT_EQ(rank, points == previousPoints ? previousRank : previousRank + 1) << "dense ranks";
        } else {
            EXPECT_EQ(rank, 1);
        }
        // Comparing the two booleans checks both directions: the player's own row must be
        // highlighted, and another player's must not be.
        EXPECT_EQ(rows[i]->selectedContainer->activeSelf(),
                  rows[i]->socialLeaderboardEntry()->GetUserId() == MainController::instance->localUser->userId);
        previousRank = rank;
        previousPoints = points;
    }

    // A row of another player where adding friends is allowed opens the friend menu for that player,
    // which keeps what it shows when the board drops its rows.
    auto other = std::find_if(rows.begin(), rows.end(), [](LeaderboardEntry* row) {
        return row->socialLeaderboardEntry()->GetUserId() != MainController::instance->localUser->userId;
    });
    // The row is dereferenced next, so a board holding only the local player has to stop the test
    // here.
    ASSERT_NE(other, rows.end());
    // Kept as a string of its own, so the comparison with the friend menu further down does not go
    // through the row again.
    const std::string otherId = (*other)->socialLeaderboardEntry()->GetUserId();
    (*other)->OnEntryClicked();
    EXPECT_EQ(MenuBase::FindOpen(FriendMenu::PREFAB_NAME), nullptr) << "not where adding friends is not allowed";
    (*other)->allowAddFriend = true;
    (*other)->OnEntryClicked();
    MenuBase* friendMenu = MenuBase::FindOpen(FriendMenu::PREFAB_NAME);
    ASSERT_NE(friendMenu, nullptr);
    auto* card = friendMenu->gameObject().GetComponent<FriendMenu>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->socialEntry, nullptr);
    EXPECT_EQ(card->socialEntry->GetUserId(), otherId);
    friendMenu->OnBackClick();
    Frame();

    // Two tabs in a row: the first tab's request is cancelled and cleared, only the last one shows.
    panel->allTimeToggle->SetIsOn(true);
    // The all-time state is remembered before the next tab is chosen, because panel->state may
    // point to another state afterwards while the check on the cancelled request concerns this
    // one.
    ILeaderboardState* allTime = panel->state;
    ASSERT_NE(allTime, nullptr);
    EXPECT_EQ(allTime->season(), nullptr);
    // The next tab is the hall of fame where past seasons show it, else the running season's.
    engine::Toggle* next = nullptr;
    // The names stand in order of preference, and the test for null keeps the first match. An
    // inactive hall of fame tab is passed over in favour of the season tab, and the shared parent
    // keeps out toggles of the same name in another tab row.
    for (const char* name : {"HallOfFameTab", "SeasonTab"})
        for (engine::Toggle* toggle : engine::FindObjectsOfType<engine::Toggle>(true))
            if (next == nullptr && toggle->gameObject().name() == name && toggle->gameObject().activeInHierarchy() &&
                toggle->transform().parent() == panel->allTimeToggle->transform().parent())
                next = toggle;
    // No frame runs between the two switches, so the first tab's load gets no frame to finish in
    // before the second tab replaces it.
    if (next != nullptr) next->SetIsOn(true);
    EXPECT_EQ(allTime->request(), nullptr) << "cancelled once and cleared";
    if (panel->hallOfFame != nullptr && panel->hallOfFameSelected) {
        ASSERT_TRUE(RunUntil([&] { return panel->hallOfFame->gameObject().activeSelf(); }, 300));
        EXPECT_FALSE(panel->tokenLeaderboardPanel->gameObject().activeSelf()) << "the ranked list stays hidden";
    }
    menu->OnBackClick();
    ASSERT_TRUE(RunUntil(AtMainMenu));
}

// Checks the regional tab's flag first, then the friends board: who is on it, which row is
// highlighted, and that a change of friends reloads it only while it is shown.
TEST_F(LeaderboardScreens, TheFriendsBoardRanksThePlayerAmongFriendsAndReloadsWhenTheFriendsChange) {
    // On the offline backend's own player, whose flag carries its shipped picture.
    constexpr int kFrenchFlag = 10492;
    // This and the database are set up before the helper launches the program, since the start-up
    // is what uses them.
    BackendStandIn::Set(nullptr);
    InstallDatabase();
    ASSERT_NO_FATAL_FAILURE(OpenFromTheMainMenu([] {
        PlayerProfileItem* profile = MainController::instance->localUser->playerProfileItem();
        ASSERT_NE(profile, nullptr);
        profile->flagId = kFrenchFlag;
    }));
    LeaderboardMenu* menu = OpenMenu();
    MainController& mc = *MainController::instance;
    // The regional tab carries the player's own flag.
    std::vector<RegionalLeaderboardTab*> tabs = engine::FindObjectsOfType<RegionalLeaderboardTab>(true);
    ASSERT_EQ(tabs.size(), 1u);
    ASSERT_NE(mc.localUser->flag(), nullptr);
    const auto* flagImage = tabs[0]->flagContainer->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(flagImage, nullptr);
    EXPECT_NE(flagImage->sprite, nullptr) << "the flag's picture is loaded";
    // Hiding and showing the tab again must reuse the flag's image. The two checks that follow
    // would catch a second Image component or an added child object.
    tabs[0]->gameObject().SetActive(false);
    tabs[0]->gameObject().SetActive(true);
    EXPECT_EQ(tabs[0]->flagContainer->gameObject().GetComponents<engine::Image>().size(), 1u) << "one flag, however often shown";
    EXPECT_EQ(tabs[0]->flagContainer->children().size(), 0u);

    for (engine::Toggle* toggle : engine::FindObjectsOfType<engine::Toggle>(true))
        if (toggle->gameObject().name() == "FriendsTab") toggle->SetIsOn(true);
    FriendsSeasonLeaderboardPanel* friends = menu->friendsPanel;
    ASSERT_NE(friends, nullptr);
    EXPECT_TRUE(friends->gameObject().activeSelf());
    EXPECT_FALSE(menu->globalPanel->gameObject().activeSelf());
    EXPECT_FALSE(menu->regionalPanel->gameObject().activeSelf());
    ASSERT_NE(dynamic_cast<FriendsLeaderboardPanel*>(friends->tokenLeaderboardPanel), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !Rows(*friends->tokenLeaderboardPanel).empty(); }, 300));
    std::vector<LeaderboardEntry*> rows = Rows(*friends->tokenLeaderboardPanel);
    // With three friends the board must hold four rows, the extra one being the player.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(mc.friendsManager->friends().friendCount()) + 1) << "the player and each friend";
    // Counted because the check inside the loop would also pass if no row were highlighted.
    int highlighted = 0;
    for (LeaderboardEntry* row : rows)
        if (row->selectedContainer->activeSelf()) {
            ++highlighted;
            EXPECT_EQ(row->socialLeaderboardEntry()->GetUserId(), mc.localUser->userId);
        }
    EXPECT_EQ(highlighted, 1);

    // A new friend makes the board due: it loads again; once hidden, the panel no longer listens.
    mc.friendsManager->friends().FriendAddedEvent.Invoke("friend-new");
    // Checked without running a frame, so the reload has to start inside the event's own call.
    EXPECT_TRUE(friends->loadingPanel->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !friends->loadingPanel->activeSelf(); }, 300));
    // Taken after the reload has ended. If the hidden panel still reacted to the removed friend,
    // it would show as a changed state pointer or a visible loading panel.
    ILeaderboardState* shown = friends->state;
    menu->ShowBoard(LeaderboardMenu::Board::Global);
    mc.friendsManager->friends().FriendRemovedEvent.Invoke("friend-new");
    EXPECT_EQ(friends->state, shown);
    EXPECT_FALSE(friends->loadingPanel->activeSelf());
    menu->OnBackClick();
    ASSERT_TRUE(RunUntil(AtMainMenu));
}

TEST_F(LeaderboardScreens, TheOpenGlBackendDrawsTheLeaderboardAsStored) {
    testing::GlWindow window = testing::OpenGlWindow(engine);
    // Without an OpenGL window the test is skipped with the reason, before the program is
    // launched.
    if (!window) GTEST_SKIP() << window.why;
    auto& display = window.display;
    ASSERT_NO_FATAL_FAILURE(OpenFromTheMainMenu());
    ASSERT_TRUE(RunUntil([] { return !Rows(*OpenMenu()->globalPanel->tokenLeaderboardPanel).empty(); }, 300));
    // The picture is read a few frames after the rows appear, not in the very frame in which they
    // arrive.
    for (int i = 0; i < 5; ++i) Frame();
    const engine::Bitmap image = display->ReadPixels();
    brenmoor::testing::ExpectDrawnAsStored(image, {"leaderboard_menu", 8, 0.01});
    // The subscription ends before the display is destroyed; in the other order it would still be
    // live with the display already gone.
    window.ui.Unsubscribe();
    display.reset();
}

}  // namespace leaderboard_screens_test
}  // namespace brenmoor
