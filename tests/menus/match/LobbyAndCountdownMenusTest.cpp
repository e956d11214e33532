/*
 * Exercises the menus around the start of a match: the lobby grid that fills with bots, the region
 * question, the start countdown, level loading and the question before quitting. The tests open a
 * menu through the shared fixture, move time by hand with Frame or Frames, and read the menu's
 * public state. A closed menu disappears only after a frame, so one is stepped between a click and
 * the check that it is gone. Menus that may close by themselves are watched through weak
 * references, since their raw pointers can't be used afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "menus/match/GameLobbyMenus.h"
#include "menus/match/MatchLoadingMenus.h"
#include "engine/SceneManager.h"
#include "menus/match/GameOverRewardsMenu.h"
#include "menus/match/MatchMenuFixture.h"
#include "simulation/models/PlayerModel.h"
#include "ui/widgets/PlayerBadge.h"

using namespace brenmoor;
using namespace brenmoor::test;

namespace {

class LobbySlots : public MatchMenuTest {
protected:
    // A five-slot grid with the local player in slot 0, filling over 10 s from now.
    GameLobbySlotMenu* Open(const std::string& matchId, float secondsUntilEnd = 10.0f) {
        auto* menu = MenuBase::Create<DeathMatchLobbyMenu>(DeathMatchLobbyMenu::PREFAB, nullptr, false);
        menu->Show(nullptr, 5, 10.0f);
        // The local player takes slot 0 before filling begins, which leaves four of the five slots
        // open. The tests rely on this order when they expect a missing count of 4 and four filler
        // bots.
        menu->playerSlots[0] = &local;
        menu->BeginFilling(matchId, secondsUntilEnd);
        return menu;
    }
    static std::string Missing(GameLobbySlotMenu* menu) { return menu->playerCountText->text; }
    static std::vector<std::string> SlotUsers(GameLobbySlotMenu* menu) {
        std::vector<std::string> users;
        for (PlayerModel* p : menu->playerSlots) users.push_back(p != nullptr ? p->userId : "-");
        return users;
    }
    // The slots hold plain pointers to player models, so the local player is a member and stays
    // alive for the whole test body. Its id 0 is clear of the filler bots, which take 4 down to 1,
    // and of the real players, which start at 7.
    PlayerModel local{0, "local", false};
};

TEST_F(LobbySlots, TheGridFillsOnTheScheduleAndIsFullWhenMatchmakingEnds) {
    GameLobbySlotMenu* menu = Open("match-abc");
    EXPECT_EQ(Missing(menu), "4");
    ASSERT_EQ(menu->potentialBotPlayers.size(), 4u);
    // Filler bots from player id 4 downwards, named after the match.
    EXPECT_EQ(menu->potentialBotPlayers[0]->playerId, 4);
    EXPECT_EQ(menu->potentialBotPlayers[3]->playerId, 1);
    EXPECT_TRUE(menu->potentialBotPlayers[0]->isBot);
    int last = 4;
    // Eleven rounds of one second run past the 10 s schedule, so the count must have reached 0 by
    // the end. Comparing with the previous value allows seconds in which nobody joins, but no step
    // back.
    for (int second = 0; second < 11; ++second) {
        Frames(1.0f);
        const int missing = std::stoi(Missing(menu));
        EXPECT_LE(missing, last) << "the count never rises";
        last = missing;
    }
    EXPECT_EQ(Missing(menu), "0");
    EXPECT_EQ(menu->displayedPlayerCount, 5);
    EXPECT_EQ(SlotUsers(menu)[0], "local");
    for (GameLobbySlotEntry* entry : menu->entries) EXPECT_TRUE(entry->onIcon->activeSelf());
    // With the filler bots used up an emptied slot stays empty; nothing reads past them.
    menu->OnPlayerRemoved(&local);
    EXPECT_EQ(SlotUsers(menu)[0], "-");
    EXPECT_FALSE(menu->entries[0]->playerBadge->isInitialized());
}

TEST_F(LobbySlots, TwoClientsOfOneMatchMakeTheSameFillerBots) {
    GameLobbySlotMenu* a = Open("match-abc");
    GameLobbySlotMenu* b = Open("match-abc");
    GameLobbySlotMenu* other = Open("match-xyz");
    // Equal user ids and names at each index show that the bots follow from the match id, not from
    // random state that the first lobby would have moved on. Only the ids are compared with the
    // other match, so a name may occur in both.
    for (std::size_t k = 0; k < a->potentialBotPlayers.size(); ++k) {
        EXPECT_EQ(a->potentialBotPlayers[k]->userId, b->potentialBotPlayers[k]->userId);
        EXPECT_EQ(a->potentialBotPlayers[k]->name, b->potentialBotPlayers[k]->name);
        EXPECT_NE(a->potentialBotPlayers[k]->userId, other->potentialBotPlayers[k]->userId);
    }
}

TEST_F(LobbySlots, ALateLobbyCatchesUpAtTheNextScheduledTime) {
    // Opened with one second of matchmaking left: no jump at once.
    GameLobbySlotMenu* menu = Open("match-abc", 1.0f);
    EXPECT_EQ(Missing(menu), "4");
    Frames(1.2f);
    EXPECT_EQ(Missing(menu), "0");
}

TEST_F(LobbySlots, RealPlayersTakeEmptySlotsThenDisplaceTheLastBot) {
    GameLobbySlotMenu* menu = Open("match-abc");
    PlayerModel anna{7, "anna", false}, ben{8, "ben", false}, cleo{9, "cleo", false}, dan{10, "dan", false},
        eve{11, "eve", false}, fred{12, "fred", false};
    menu->OnPlayerAdded(&anna);
    EXPECT_EQ(SlotUsers(menu), (std::vector<std::string>{"local", "anna", "-", "-", "-"}));
    EXPECT_EQ(Missing(menu), "3");
    menu->OnPlayerAdded(&anna);  // the same player again keeps their slot
    EXPECT_EQ(menu->displayedPlayerCount, 2);
    Frames(11.0f);  // bots fill the rest
    const std::vector<std::string> full = SlotUsers(menu);
    // A set drops repeats, so a size of 3 means that slots 2 to 4 hold three different entries and
    // no bot sits in two of them.
    EXPECT_EQ(std::set<std::string>(full.begin() + 2, full.end()).size(), 3u);
    // The bot's user id is kept before ben joins, so that the count below can show it left the
    // grid altogether instead of moving to another slot.
    const std::string lastBot = full[static_cast<std::size_t>(menu->botSlotIndexes.back())];
    menu->OnPlayerAdded(&ben);
    EXPECT_EQ(SlotUsers(menu)[static_cast<std::size_t>(4)], "ben") << "the most recently placed bot gives way";
    const std::vector<std::string> afterBen = SlotUsers(menu);
    EXPECT_EQ(std::count(afterBen.begin(), afterBen.end(), lastBot), 0);
    // A leaving player's slot gets a filler bot again.
    menu->OnPlayerRemoved(&anna);
    EXPECT_NE(SlotUsers(menu)[1], "-");
    EXPECT_NE(SlotUsers(menu)[1], "anna");
    // Every slot held by real players, bots used up: the grid shows what it has.
    for (PlayerModel* p : {&cleo, &dan, &eve, &fred}) menu->OnPlayerAdded(p);
    menu->OnPlayerRemoved(&local);
    menu->OnPlayerRemoved(&cleo);
    PlayerModel gus{13, "gus", false};
    menu->OnPlayerAdded(&gus);
    EXPECT_EQ(menu->playerSlots.size(), 5u);
    EXPECT_EQ(Missing(menu), "0");
}

// Showing the lobby sends the first event and going back sends the second. The exact count of 2
// relies on the fixture clearing the sent events before each test.
TEST_F(LobbySlots, BackLeavesTheLobbyUntilTheCountdownHasStarted) {
    auto* menu = MenuBase::Create<EndlessLobbyMenu>(EndlessLobbyMenu::PREFAB, nullptr, false);
    menu->Show(nullptr);
    menu->OnBackClick();
    Frame();
    EXPECT_EQ(MenuBase::topMenu(), nullptr);
    const auto& events = AnalyticsUtils::sentEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "enterGameLobby");
    EXPECT_EQ(events[1].name, "quitGameLobby");
}

// ---------------------------------------------------------------- region question

TEST_F(LobbySlots, CancellingTheRegionQuestionClosesThreeMenus) {
    MenuBase* root = MenuBase::Create("Prefabs/Shop/NotEnoughCoinsMenu", nullptr, false);
    MenuBase* choice = MenuBase::Create("Prefabs/Shop/NotEnoughCoinsMenu", root, true);
    auto* lobby = MenuBase::Create<EndlessLobbyMenu>(EndlessLobbyMenu::PREFAB, choice, true);
    lobby->Show(nullptr);
    int joined = 0, cancelled = 0;
    GameJoinDifferentRegionMenu* question =
        GameJoinDifferentRegionMenu::Create([&] { ++joined; }, [&] { ++cancelled; });
    ASSERT_NE(question, nullptr);
    // Cancelling closes the question, the lobby and the choice menu the lobby was opened from,
    // which puts root on top again. The second question is opened straight over root, and joining
    // leaves root in place.
    question->OnCancel();
    Frame();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(joined, 0);
    EXPECT_EQ(MenuBase::topMenu(), root);
    GameJoinDifferentRegionMenu* again = GameJoinDifferentRegionMenu::Create([&] { ++joined; }, [&] { ++cancelled; });
    again->OnJoin();
    Frame();
    EXPECT_EQ(joined, 1);
    EXPECT_EQ(MenuBase::topMenu(), root);
}

// ---------------------------------------------------------------- countdown

class Countdown : public MatchMenuTest {};

// The expected position is 3 s minus the time left, held at 0 while more than 3 s remain. With a
// start in 5 s and 3 s waited, 2 s are left and the clip stands at 1.0. With a start in 1 s it
// begins at 2.0 and reaches 2.1 after 0.1 s.
TEST_F(Countdown, TheClipKeepsStepWithTheServerStartTime) {
    struct Case {
        const char* name;
        float startIn;          // seconds from now to the server start
        float after;            // seconds waited
        bool playing;
        float position;         // clip position then (clip 3 s)
        bool open;
    };
    const std::vector<Case> cases = {
        {"early: first frame held", 5.0f, 1.0f, false, 0.0f, true},
        {"early: plays for the last 3 s", 5.0f, 3.0f, true, 1.0f, true},
        {"late: fast-forwarded", 1.0f, 0.1f, true, 2.1f, true},
        {"ends at the start time", 1.0f, 1.2f, false, 3.0f, false},
        {"already started", -1.0f, 0.1f, false, 3.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameCountdownMenu* menu = GameCountdownMenu::Create(nullptr, engine::Time::time() + c.startIn);
        ASSERT_NE(menu, nullptr);
        engine::WeakRef<GameCountdownMenu> ref(menu);
        Frames(c.after);
        // A closed menu has no fields left to compare, so the playing and position values in those
        // rows are not read.
        if (!c.open) {
            Frame();
            EXPECT_EQ(ref.Get(), nullptr);
            continue;
        }
        ASSERT_NE(ref.Get(), nullptr);
        EXPECT_EQ(menu->playing, c.playing);
        // The tolerance is wider than one 0.1 s step, so the result doesn't depend on which side
        // of a step the clip was moved.
        EXPECT_NEAR(menu->clipPosition, c.position, 0.15f);
        menu->gameObject().GetComponent<MenuBase>()->OnBackClick();
        Frame();
    }
}

}  // namespace

namespace {

// ---------------------------------------------------------------- level loading and the match's menus

class MatchScreens : public MatchMenuTest {};

TEST_F(MatchScreens, TheLevelLoadingMenuClosesWhenAnotherSceneLoads) {
    int freed = 0, stopwatch = 0;
    MatchMenuServices::Get().freeMemory = [&] { ++freed; };
    MatchMenuServices::Get().startLevelLoadStopwatch = [&] { ++stopwatch; };
    // Starting adds one and stopping takes one away, so 1 means the stopwatch is running and 0
    // that it was stopped again. The lambdas refer to locals of this test, and the fixture's
    // destructor empties the services.
    MatchMenuServices::Get().stopLevelLoadStopwatch = [&] { --stopwatch; };
    // Empty scenes are enough here: no snake appears in Level, so the menu is still waiting when
    // MainMenu loads.
    engine::SceneManager::Get().RegisterScene("Level", [](engine::Scene&) {});
    engine::SceneManager::Get().RegisterScene("MainMenu", [](engine::Scene&) {});
    LevelLoadingMenu* menu = LevelLoadingMenu::Create();
    ASSERT_NE(menu, nullptr);
    engine::WeakRef<LevelLoadingMenu> ref(menu);
    menu->StartLoadingLevel("Level", "Level");
    Frames(0.3f);
    EXPECT_NE(ref.Get(), nullptr) << "the level loaded; it waits for the local snake";
    EXPECT_EQ(stopwatch, 1);
    engine::SceneManager::Get().LoadScene("MainMenu");
    Frames(0.3f);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(stopwatch, 0);
}

TEST_F(MatchScreens, TheQuitApplicationQuestionOpensOnceAndPausesTheGame) {
    MatchMenus menus;
    menus.OpenQuitApplicationConfirm("QuitApplicationConfirmMenuTitle");
    menus.OpenQuitApplicationConfirm("QuitApplicationConfirmMenuTitle");
    int open = 0;
    for (MenuBase* m : MenuBase::OpenMenus())
        if (m->address() == QuitGameConfirmMenu::PREFAB_NAME) ++open;
    EXPECT_EQ(open, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    MenuBase::topMenu()->gameObject().GetComponent<QuitGameConfirmMenu>()->OnCancelClick();
    Frame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
