// The Endless rules: the leader's crown, the local snake's death (one reward request, the
// death sequence, the tip, the game-over menu), revive, disconnection and the end.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "match/modes/EndlessManager.h"
#include "match/modes/IModeController.h"
#include "net/realtime/OfflineGameClient.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/level/EndlessLeaderCrown.h"
#include "presentation/preload/GameModePreloaders.h"
#include "tests/match/MatchFixture.h"
#include "tests/presentation/camera/CameraTestSupport.h"
#include "ui/match/GameNotificationContainer.h"
#include "ui/match/SnakeDeathTypeExplanation.h"

namespace brenmoor {
namespace {

// Each request from the manager lands in a public field that a test reads afterwards. The two
// events do nothing by themselves; a test fires `revive` or `quit` to play the part of the level.
class FakeController final : public IModeController {
public:
    void SetGameUIsVisible(bool visible) override { uiVisible = visible; }
    void CreateAndGrantGameRewards(int playerRank) override { rewardRanks.push_back(playerRank); }
    engine::Event<>& ReviveEvent() override { return revive; }
    engine::Event<>& QuitGameEvent() override { return quit; }
    void DisableTimeOut() override { timeOutEnabled = false; }
    void EnableTimeOut() override { timeOutEnabled = true; }
    bool IsTimingOut() const override { return timingOut; }

    bool uiVisible = true;
    std::vector<int> rewardRanks;
    engine::Event<> revive;
    engine::Event<> quit;
    bool timeOutEnabled = true;
    // Only the disconnection test sets this. While it is true, a lost connection must not open the
    // error menu.
    bool timingOut = false;
};

class FakeMenus final : public IModeMenus {
public:
    void TryShowDeathTip(SnakeDeathType deathType, std::function<void()> callback) override {
        tips.push_back(deathType);
        // The callback is kept and not run, so a test can look at the state between the tip and
        // the game-over menu, or destroy the manager before the tip closes.
        tipCallback = std::move(callback);
    }
    void OpenEndlessGameOverMenu(std::uint32_t score, int killCount, SnakeModel*, std::uint8_t killerId,
                                 SnakeDeathType) override {
        gameOvers.push_back({score, killCount, killerId});
    }
    void ShowConnectionErrorMenu(const std::string& messageIdentifier, AnalyticsErrorMessage reason) override {
        errors.push_back({messageIdentifier, reason});
    }
    struct GameOver {
        std::uint32_t score;
        int kills;
        std::uint8_t killer;
    };
    std::vector<SnakeDeathType> tips;
    std::function<void()> tipCallback;
    std::vector<GameOver> gameOvers;
    std::vector<std::pair<std::string, AnalyticsErrorMessage>> errors;
};

// A test fires the event by hand with the ids of the old and the new leader, -1 meaning that there
// was none before.
struct Panel final : ILeaderboardPanel {
    engine::Event<int, int>& LeaderChangedEvent() override { return leaderChanged; }
    engine::Event<int, int> leaderChanged;
};

class EndlessManagerTest : public MatchEngineTest, public testing::SnakeViews {
protected:
    EndlessManagerTest() : client(nullptr, 0) {
        engine::Templates::Get().Register("Test/Crown",
                                          [](engine::GameObject& root) { root.AddComponent<EndlessLeaderCrown>(); });
        crownTemplate = std::make_unique<ObjectTemplate>("Test/Crown");
        mode.snake = &snake;
        // Id 0 is the local snake throughout this fixture, so `Add(0)` gives the local view and
        // other ids give rivals.
        table.SetLocalPlayerId(0);
        engine::GameObject* hud = engine::GameObject::Create("Hud");
        container = hud->AddComponent<GameNotificationContainer>();
        explanation = engine::GameObject::Create("Explanation")->AddComponent<SnakeDeathTypeExplanation>();
        engine::GameObject* object = engine::GameObject::Create("Controller");
        manager = object->AddComponent<EndlessManager>();
        // Some tests destroy the manager themselves. The weak reference lets the fixture's
        // destructor find that out, which the raw pointer cannot.
        managerRef = manager;
        manager->menus = &menus;
        manager->gameNotificationContainer = container;
        manager->Initialize(&mode, &controller, &table, &client, explanation, nullptr, &panel);
    }
    // Null for a view that was never crowned. A crown that moved on to another snake is still
    // found on its old view, with `isFollowing()` false, so the tests check both.
    EndlessLeaderCrown* CrownOf(SnakeView* view) {
        return view->gameObject().GetComponentInChildren<EndlessLeaderCrown>(true);
    }
    // The manager goes before the client it listens to, as the level scene goes before the match.
    ~EndlessManagerTest() override {
        // This has to happen in the destructor's body: the controller, the menus and the panel are
        // members too, and they are gone once the body has ended and the members are destroyed.
        if (EndlessManager* alive = managerRef.Get()) engine::DestroyImmediate(&alive->gameObject());
    }
    void Pellets(SnakeView* view, float count) { view->model()->SetPelletCount(count); }

    SnakeDescription snake;
    EndlessModeDescription mode;
    OfflineGameClient client;
    std::unique_ptr<ObjectTemplate> crownTemplate;
    FakeController controller;
    FakeMenus menus;
    Panel panel;
    GameNotificationContainer* container = nullptr;
    SnakeDeathTypeExplanation* explanation = nullptr;
    EndlessManager* manager = nullptr;
    engine::WeakRef<EndlessManager> managerRef;
};

// One death is followed from the event to the menu. The reward request, the hidden UI and the
// stopped timeout are checked with no frame in between, so they must happen within the event call;
// the tip and the menu come later.
TEST_F(EndlessManagerTest, TheLocalDeathAsksForRewardsOnceThenExplainsTipsAndOpensTheGameOverMenu) {
    SnakeView* killer = Add(5);
    SnakeView* local = Add(0);
    // The kill count travels in the model and not in the event, and must reappear as the 3 kills
    // of the game-over menu.
    local->model()->killCount = 3;
    table.localSnakeHatched();
    // Ten frames of 0.1 s after the hatching give the 1.0 s expected from `lastGameDuration()`.
    // The frames stepped after the death are not part of it.
    engine.StepFrames(10, 0.1f);
    table.playerSnakeDead(local->model(), 42, 5, SnakeDeathType::BodyCollision);
    EXPECT_EQ(controller.rewardRanks, std::vector<int>{2147483647});
    EXPECT_FALSE(controller.uiVisible);
    EXPECT_FALSE(controller.timeOutEnabled);
    // With the guard down, the disconnection further below opens no error menu.
    EXPECT_FALSE(manager->isDisconnectionGuarded());
    EXPECT_NEAR(manager->lastGameDuration(), 1.0f, 1e-3f);
    ASSERT_TRUE(explanation->shown().has_value());
    EXPECT_EQ(*explanation->shown(), SnakeDeathType::BodyCollision);

    // The explanation stays for about 2 s. It is checked after 19 frames (1.9 s) and again after
    // 21 (2.1 s), never at 2.0 s itself, where the sum of many 0.1f steps could fall on either
    // side.
    engine.StepFrames(19, 0.1f);  // 1.9 s: still explaining
    EXPECT_TRUE(menus.tips.empty());
    engine.StepFrames(2, 0.1f);
    EXPECT_FALSE(explanation->shown().has_value());
    ASSERT_EQ(menus.tips.size(), 1u);
    EXPECT_TRUE(menus.gameOvers.empty());
    // The menu waits for the player to close the tip. Calling the stored callback plays that part,
    // and the menu then opens within the call, with no further frame.
    menus.tipCallback();
    ASSERT_EQ(menus.gameOvers.size(), 1u);
    EXPECT_EQ(menus.gameOvers[0].score, 42u);
    EXPECT_EQ(menus.gameOvers[0].kills, 3);
    EXPECT_EQ(menus.gameOvers[0].killer, 5);
    // Still one request after the whole sequence: neither the tip nor the menu asks for the
    // rewards again.
    EXPECT_EQ(controller.rewardRanks.size(), 1u);
    (void)killer;

    // A disconnection after the death shows nothing; after a revive it does.
    client.Disconnect();
    EXPECT_TRUE(menus.errors.empty());
    // A revive undoes what the death switched off: the timeout runs again and the guard is back
    // up.
    controller.revive();
    EXPECT_TRUE(controller.timeOutEnabled);
    EXPECT_TRUE(manager->isDisconnectionGuarded());
}

TEST_F(EndlessManagerTest, NoGameOverMenuWhenTheManagerIsDestroyedDuringTheSequenceOrTheTip) {
    // The model may be null at the death. The sequence still runs, as the next test shows by
    // reaching the tip with the same arguments.
    table.playerSnakeDead(nullptr, 10, 5, SnakeDeathType::HeadCollision);
    engine::DestroyImmediate(&manager->gameObject());
    // 3 s go by, well past the 2 s of the explanation, so a sequence that outlived its manager
    // would have reached the tip by now.
    engine.StepFrames(30, 0.1f);
    EXPECT_TRUE(menus.tips.empty());
    EXPECT_TRUE(menus.gameOvers.empty());
}

TEST_F(EndlessManagerTest, NoGameOverMenuWhenTheManagerIsGoneBeforeTheTipCloses) {
    table.playerSnakeDead(nullptr, 10, 5, SnakeDeathType::HeadCollision);
    // 2.5 s bring the sequence past the explanation and leave the tip open.
    engine.StepFrames(25, 0.1f);
    ASSERT_EQ(menus.tips.size(), 1u);
    engine::DestroyImmediate(&manager->gameObject());
    // The menus hold this callback, so it can be called after its manager is gone. It must then do
    // nothing and not reach for the destroyed manager.
    menus.tipCallback();
    EXPECT_TRUE(menus.gameOvers.empty());
}

TEST_F(EndlessManagerTest, DisconnectionWhileAliveReturnsToTheMainMenuUnlessTimingOut) {
    // The same disconnection is played twice, and only this flag differs. No snake has died, so it
    // alone holds back the first error.
    controller.timingOut = true;
    client.Disconnect();
    EXPECT_TRUE(menus.errors.empty());
    controller.timingOut = false;
    // Connects again, so that the second `Disconnect` has a connection to drop.
    client.Connect("", "", nullptr);
    client.Disconnect();
    ASSERT_EQ(menus.errors.size(), 1u);
    EXPECT_EQ(menus.errors[0].first, "ServerDisconnectionErrorMessage");
    EXPECT_EQ(menus.errors[0].second, AnalyticsErrorMessage::DisconnectedGameServer);

    // Quitting ends the game on the table once and lowers the guard, so that leaving on purpose is
    // not reported as a lost connection.
    controller.quit();
    EXPECT_EQ(table.endGameCount, 1);
    EXPECT_FALSE(manager->isDisconnectionGuarded());
}

TEST_F(EndlessManagerTest, TheCrownGoesToALeaderWithEnoughPelletsAndFollowsItsView) {
    manager->crownTemplate = crownTemplate.get();
    SnakeView* first = Add(1);
    SnakeView* second = Add(2);
    // The crown needs 50 pellets: 60 is enough, 49.5 just short of it.
    Pellets(first, 60.0f);
    Pellets(second, 49.5f);
    // The first leader: crowned without any removal.
    panel.leaderChanged(-1, 1);
    EXPECT_EQ(manager->currentLeaderId, 1);
    ASSERT_NE(CrownOf(first), nullptr);
    EXPECT_TRUE(CrownOf(first)->isFollowing());
    EXPECT_EQ(CrownOf(first)->snakeView(), first);

    // 49.5 pellets are not enough: the old leader keeps the crown.
    panel.leaderChanged(1, 2);
    // The panel already names snake 2 as leader, yet the manager keeps 1. `currentLeaderId` is the
    // snake that holds the crown, which can differ from the first row of the leaderboard.
    EXPECT_EQ(manager->currentLeaderId, 1);
    EXPECT_EQ(CrownOf(second), nullptr);
    EXPECT_TRUE(CrownOf(first)->isFollowing());
    // At 50 it moves.
    Pellets(second, 50.0f);
    // The count is read again at each announcement. 50.0 now passes, so the limit itself is
    // included.
    panel.leaderChanged(1, 2);
    EXPECT_EQ(manager->currentLeaderId, 2);
    ASSERT_NE(CrownOf(second), nullptr);
    EXPECT_TRUE(CrownOf(second)->isFollowing());
    EXPECT_FALSE(CrownOf(first)->isFollowing());
    // Back to the first: its crown is reused, not a second one made.
    panel.leaderChanged(2, 1);
    // The crown stays on the view when it loses the lead, so going from 1 to 2 and back to 1 must
    // leave one crown there and not two.
    EXPECT_EQ(first->gameObject().GetComponentsInChildren<EndlessLeaderCrown>(true).size(), 1u);
    EXPECT_TRUE(CrownOf(first)->isFollowing());

    // The leader's view is destroyed and made again (it left the screen and came back).
    SnakeView* oldView = first;
    SnakeView* again = Add(1, glm::vec3(0.0f), true, false);
    // The new view alone moves the crown; `leaderChanged` is not fired. The old view still exists
    // here, which is why its crown can be checked to have stopped following.
    table.SetSnakeView(1, again);
    EXPECT_FALSE(CrownOf(oldView)->isFollowing());
    ASSERT_NE(CrownOf(again), nullptr);
    EXPECT_TRUE(CrownOf(again)->isFollowing());
    // A leader without a view changes nothing.
    panel.leaderChanged(1, 40);
    EXPECT_EQ(manager->currentLeaderId, 1);
}

}  // namespace
}  // namespace brenmoor
