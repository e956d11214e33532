/*
 * Runs the death, restart and end menus of the DeathMatch, Endless and DaruzIdezaz modes against
 * fakes of the match, the round, the flows and spectating. A test creates a menu from a context of
 * pointers to these fakes, calls the menu's click methods or raises a fake's event, steps a frame
 * where objects must open or go, and then checks which menus are open and what the fakes recorded.
 * Time for the menus is a number in the fake match that the test moves by hand. The last fixture
 * replaces the fake flows with the real ones over the match menus, to check rewards, costs and
 * death tips together. Open menus are held in a static list, so tests that loop over cases close
 * their menus before the next case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "data/items/GameRewards.h"
#include "data/items/Rewards.h"
#include "match/controller/GameController.h"
#include "match/modes/DeathMatchLeaderboardPanel.h"
#include "match/modes/LeaderboardScores.h"
#include "menus/match/GameOverRewardsMenu.h"
#include "menus/match/MatchMenuFixture.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "menus/modes/DaruzIdezazMenus.h"
#include "menus/modes/DeathMatchMenus.h"
#include "menus/modes/EndlessMenus.h"
#include "menus/modes/MatchModeMenuFlows.h"
#include "menus/modes/ModeMenus.h"
#include "simulation/models/PlayerModel.h"
#include "support/EngineTestSupport.h"
#include "ui/standins/DeathMatchHud.h"
#include "ui/menus/MenuBase.h"

using namespace brenmoor;

namespace {

// Records what the menus ask of the match and carries nothing out: a quit or a revive is just an
// entry in a vector. The local player's id equals the local snake id, 1, so a menu created with
// killer 1 treats the death as the player's own fault, while 2 is another player.
class FakeMatch : public IModeMenuMatch {
public:
    FakeMatch() : local(1, "local", false), killer(2, "killer", false), bot(3, "bot", true) {
        local.name = "Me";
        killer.name = "Killer";
    }
    void SetGameUIsVisible(bool visible) override { gameUIs = visible; }
    void SetIngameUIPanelVisible(bool visible) override { hudPanel = visible; }
    // A mode asks for another match of that mode, and an empty value is a plain exit. Tests tell
    // the two buttons apart by this.
    void Quit(std::optional<GameMode> mode) override { quits.push_back(mode); }
    void SendEndMatchEvent(bool quitEarly) override { endEvents.push_back(quitEarly); }
    bool HasPlayerEarnedAnyRewards() const override { return earnedRewards; }
    void Revive(const PowerUpDescription* powerUp) override { revives.push_back(powerUp); }
    void EnablePlayerCamera() override { ++cameraEnabled; }
    int localSnakeId() const override { return 1; }
    // Gives null for an id other than 1, 2 or 3.
    PlayerModel* GetPlayer(int id) const override {
        for (PlayerModel* p : {&local, &killer, &bot})
            if (p->playerId == id) return p;
        return nullptr;
    }
    PlayerModel* localPlayer() const override { return &local; }
    bool IsBot(const std::string& userId) const override { return userId == "bot"; }
    bool IsClientConnected() const override { return connected; }
    engine::Event<>& ClientDisconnectedEvent() override { return disconnected; }
    engine::Event<int, int>& SnakeKilledEvent() override { return killed; }
    engine::Camera* uiCamera() const override { return nullptr; }
    double Now() const override { return now; }

    // Mutable because the const getters hand out non-const pointers to these members.
    mutable PlayerModel local, killer, bot;
    bool gameUIs = true, hudPanel = true, earnedRewards = false, connected = true;
    // In seconds. It stands still until a test moves it, so a countdown does not run down by
    // stepping frames alone.
    double now = 100.0;
    int cameraEnabled = 0;
    std::vector<std::optional<GameMode>> quits;
    std::vector<bool> endEvents;
    std::vector<const PowerUpDescription*> revives;
    engine::Event<> disconnected;
    engine::Event<int, int> killed;
};

// Answers interstitials and death tips within the call but holds back the end of the rewards flow,
// so a test can look at the menus while the rewards are still running.
class FakeFlows : public IModeMenuFlows {
public:
    void TryShowInterstitial(float duration, std::function<void(bool)> callback) override {
        interstitials.push_back(duration);
        callback(true);
    }
    // Returns true for a flow that has started and keeps the callback. What follows the rewards
    // happens when the test calls rewardsEnded.
    bool StartGameOverRewards(bool destroy, std::function<void()> ended) override {
        rewardFlows.push_back(destroy);
        rewardsEnded = std::move(ended);
        return true;
    }
    bool CanUsePowerUp(const PowerUpDescription*) const override { return affordable; }
    void OpenNotEnoughResourceMenu(const PowerUpDescription* p) override { notEnough.push_back(p); }
    // Going on at once means that one click on a death menu is enough to reach the next menu.
    void TryShowDeathTip(SnakeDeathType, std::function<void()> callback) override { callback(); }

    bool affordable = true;
    std::vector<float> interstitials;
    std::vector<bool> rewardFlows;
    std::function<void()> rewardsEnded;
    std::vector<const PowerUpDescription*> notEnough;
};

// Hands out the scores in the order the test put them, without sorting. The ended flag and the
// event are separate, so a test that ends the match has to set the one and raise the other.
class FakeDeathMatch : public IDeathMatchRound {
public:
    std::vector<const LeaderboardScore*> GetSortedScores() const override { return sorted; }
    float gameDuration() const override { return 42.0f; }
    bool isGameEnded() const override { return ended; }
    engine::Event<>& GameEnded() override { return gameEnded; }
    void Revive(const PowerUpDescription* p) override { revives.push_back(p); }
    float respawnDelay() const override { return 3.0f; }
    std::vector<const PowerUpDescription*> offeredPowerUps() const override { return offered; }

    std::vector<const LeaderboardScore*> sorted;
    std::vector<const PowerUpDescription*> offered;
    std::vector<const PowerUpDescription*> revives;
    bool ended = false;
    engine::Event<> gameEnded;
};

// Counts how often a menu withdraws its request.
class FakeRequest : public IModeReviveRequest {
public:
    void RemoveCallback() override { ++removed; }
    int removed = 0;
};

class FakeEndless : public IEndlessRound {
public:
    float lastGameDuration() const override { return 12.0f; }
    std::vector<const PowerUpDescription*> offeredPowerUps() const override { return offered; }
    // Null means the power-up cannot be paid for. Otherwise the callback is kept, and the menu
    // waits until the test calls pendingEquip. The attempt is counted in both cases, before the
    // price is looked at.
    std::shared_ptr<IModeReviveRequest> TryRevive(const PowerUpDescription*, std::function<void()> equipped) override {
        ++tries;
        if (!affordable) return nullptr;
        pendingEquip = std::move(equipped);
        request = std::make_shared<FakeRequest>();
        return request;
    }
    std::vector<const PowerUpDescription*> offered;
    bool affordable = true;
    int tries = 0;
    std::function<void()> pendingEquip;
    // Shared with the menu, so a test can still read the request after the menu has gone.
    std::shared_ptr<FakeRequest> request;
};

// Holds the round's end as plain fields, so a test can have the winner found at a chosen moment,
// for example while the rewards are still on screen.
class FakeDaruz : public IDaruzIdezazRound {
public:
    bool isGameFinished() const override { return finished; }
    float gameDuration() const override { return 7.0f; }
    PlayerModel* winnerPlayer() const override { return winner; }
    std::uint32_t winnerScore() const override { return 900; }
    int winnerKillCount() const override { return 5; }
    void RegisterSpectateMenu(engine::Component* menu) override { spectateMenu = menu; }
    void LeaveMatch(std::optional<GameMode> mode) override { leaves.push_back(mode); }
    int snakeCount() const override { return snakes; }
    engine::Event<>& SnakeCountChangedEvent() override { return countChanged; }

    bool finished = false;
    PlayerModel* winner = nullptr;
    engine::Component* spectateMenu = nullptr;
    std::vector<std::optional<GameMode>> leaves;
    int snakes = 4;
    engine::Event<> countChanged;
};

// StopSpectateMode is recorded but does not raise the ended event; a test raises that itself to
// close the menus that wait for it.
class FakeSpectating : public ISpectating {
public:
    void TryInitialize() override { ++initialized; }
    void StopSpectateMode(bool forced) override { stops.push_back(forced); }
    void SpectateNextSnake() override { ++nexts; }
    engine::Event<PlayerModel*>& TargetChanged() override { return target; }
    engine::Event<bool>& SpectatingEnded() override { return ended; }
    int initialized = 0, nexts = 0;
    std::vector<bool> stops;
    engine::Event<PlayerModel*> target;
    engine::Event<bool> ended;
};

// Switches on the toggle of a row of the power-up panel.
bool Choose(PowerUpSelectionPanel& panel, std::size_t row) {
    const std::vector<PowerupSelectionEntry*> rows = panel.entries();
    // False for a missing row or a row without a toggle, so a wrong index fails the caller's
    // assertion and does not read past the list.
    if (row >= rows.size() || rows[row]->toggle == nullptr) return false;
    rows[row]->toggle->SetIsOn(true);
    // Switching the toggle on is not enough; the panel has to report the same power-up as its
    // selection.
    return panel.GetSelectedPowerUp() == rows[row]->powerUpDescription;
}

// The rows come from the entry template, carry the screen type and start with none chosen.
void ExpectRows(const PowerUpSelectionPanel& panel, UIType type, const std::vector<const PowerUpDescription*>& expected) {
    const std::vector<PowerupSelectionEntry*> rows = panel.entries();
    // A failed assertion here leaves this helper but not the test that called it. It also guards
    // the loop, which indexes both lists.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->powerUpDescription, expected[i]);
        EXPECT_EQ(rows[i]->uiType, type);
        EXPECT_NE(rows[i]->nameText, nullptr) << "a row of the entry template";
    }
    EXPECT_EQ(panel.GetSelectedPowerUp(), nullptr);
}

// Finds the first open menu whose object has the component, or null. A menu already marked for
// destruction can still be in the list, so it is passed over and counts as closed.
template <typename T>
T* FindOpen() {
    for (MenuBase* menu : MenuBase::OpenMenus())
        if (!menu->gameObject().IsPendingDestroy())
            if (T* found = menu->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

// Registers the menu templates before a test creates a menu, and offers the same two power-ups in
// the DeathMatch and Endless rounds: row 0 is the fireball and row 1 the magnet.
class ModeMenusTest : public engine::testing::EngineTest {
protected:
    ModeMenusTest() {
        RegisterModeMenuTemplates();
        RegisterPowerupSelectionTemplates();
        fireBall.id = 1;
        magnet.id = 2;
        deathMatch.offered = {&fireBall, &magnet};
        endless.offered = {&fireBall, &magnet};
    }
    // Lets the engine update the menus and remove destroyed objects. It does not move the fake
    // match's time.
    void Frame() { engine.Step(1.0f / 60.0f); }
    DeathMatchMenuContext dm() { return {&match, &deathMatch, &flows}; }
    EndlessMenuContext en() { return {&match, &endless, &flows}; }
    DaruzIdezazMenuContext dz() { return {&match, &daruz, &flows, &spectating}; }

    FireBallPowerUpDescription fireBall;
    MagnetPowerUpDescription magnet;
    FakeMatch match;
    FakeFlows flows;
    FakeDeathMatch deathMatch;
    FakeEndless endless;
    FakeDaruz daruz;
    FakeSpectating spectating;
};

// ---------------------------------------------------------------- DeathMatch

TEST_F(ModeMenusTest, DeathMatchDeathLeadsToRespawnAtOnceOrThroughTheCountdown) {
    struct Case {
        double waited;
        bool countdown;
    };
    // The fake round's respawn delay is 3 seconds. After 3.5 the player respawns at once; after
    // 1.2 there are 1.8 left and the countdown opens.
    for (const Case c : {Case{3.5, false}, Case{1.2, true}}) {
        SCOPED_TRACE(c.waited);
        // Both cases use the same fakes, so the revive of the first has to go before the second is
        // counted.
        deathMatch.revives.clear();
        auto* die = DeathMatchDieMenu::Create(dm(), 2, SnakeDeathType::BodyCollision);
        ASSERT_NE(die, nullptr);
        EXPECT_FALSE(match.gameUIs);
        EXPECT_FALSE(match.hudPanel);
        // Killer 2 is another player, so a friend request can be offered. With the player's own id
        // the button is hidden, as the Endless test shows.
        EXPECT_TRUE(die->addFriendButton->gameObject().activeSelf());
        EXPECT_EQ(die->addFriendButton->playerModel, &match.killer);
        die->OnContinueClick();
        Frame();
        auto* restart = FindOpen<DeathMatchRestartMenu>();
        ASSERT_NE(restart, nullptr);
        EXPECT_EQ(FindOpen<DeathMatchDieMenu>(), nullptr);
        EXPECT_TRUE(restart->revengePanel->activeSelf());
        EXPECT_FALSE(restart->suicidePanel->activeSelf());
        ExpectRows(*restart->powerUpSelectionPanel, UIType::Deathmatch_InGame, {&fireBall, &magnet});
        // Row 1 is the magnet. It is not the first row, so the last check shows that the choice
        // itself was carried through the countdown to the revive.
        ASSERT_TRUE(Choose(*restart->powerUpSelectionPanel, 1));

        match.now += c.waited;
        restart->OnRestartButtonClicked();
        Frame();
        EXPECT_EQ(FindOpen<DeathMatchRestartMenu>(), nullptr);
        auto* countdown = FindOpen<DeathMatchRestartCountDownMenu>();
        EXPECT_EQ(countdown != nullptr, c.countdown);
        if (countdown != nullptr) {
            // The revive must wait for the countdown; one sent on the click would get round the
            // delay.
            EXPECT_TRUE(deathMatch.revives.empty());
            EXPECT_EQ(countdown->secondsLeft(), 2);  // 1.8 s left, rounded up
            EXPECT_EQ(countdown->timeLeftText->text, "2");
            // 2 seconds are more than the 1.8 left, so the countdown is over at the next update.
            match.now += 2.0;
            Frame();
            Frame();
            EXPECT_EQ(FindOpen<DeathMatchRestartCountDownMenu>(), nullptr);
        }
        ASSERT_EQ(deathMatch.revives.size(), 1u);
        EXPECT_EQ(deathMatch.revives[0], &magnet);
        // Back to the starting time, so that the second case also begins its wait at 100.
        match.now = 100.0;
    }
}

// The killer is the local snake itself, which picks the suicide panel over the revenge panel.
TEST_F(ModeMenusTest, DeathMatchSuicideShowsTheSuicidePanel) {
    auto* restart = DeathMatchRestartMenu::Create(dm(), match.localSnakeId());
    EXPECT_TRUE(restart->suicidePanel->activeSelf());
    EXPECT_FALSE(restart->revengePanel->activeSelf());
}

// A menu that outlived the match could still send a respawn into a finished round, so the last
// check is that none was sent.
TEST_F(ModeMenusTest, TheMatchEndingClosesEachDeathMenu) {
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        deathMatch.ended = false;
        engine::Component* menu = nullptr;
        if (which == 0) menu = DeathMatchDieMenu::Create(dm(), 2, SnakeDeathType::HeadCollision);
        if (which == 1) menu = DeathMatchRestartMenu::Create(dm(), 2);
        // Ends at 103 while the time stays at 100, so the countdown cannot run out by itself and
        // the end of the match is what closes it.
        if (which == 2) menu = DeathMatchRestartCountDownMenu::Create(dm(), nullptr, match.now + 3.0);
        ASSERT_NE(menu, nullptr);
        // The raw pointer would dangle once the menu is destroyed; the weak reference turns null
        // and can be checked.
        engine::WeakRef<engine::Component> alive(menu);
        Frame();
        // The menu has to survive a frame of a running match first, or its absence later would
        // prove nothing.
        ASSERT_NE(alive.Get(), nullptr);
        deathMatch.ended = true;
        deathMatch.gameEnded.Invoke();
        Frame();
        Frame();
        EXPECT_EQ(alive.Get(), nullptr);
        EXPECT_TRUE(deathMatch.revives.empty());
    }
}

TEST_F(ModeMenusTest, AnUnaffordableRespawnOpensTheNotEnoughMenuAndStaysChoosing) {
    flows.affordable = false;
    auto* restart = DeathMatchRestartMenu::Create(dm(), 2);
    Choose(*restart->powerUpSelectionPanel, 0);
    // Past the delay of 3 seconds, so the price is the one thing that stands in the way of the
    // respawn.
    match.now += 5.0;
    restart->OnRestartButtonClicked();
    Frame();
    // Compared with the first pointer: the same menu stays open, not a new one in its place.
    EXPECT_EQ(FindOpen<DeathMatchRestartMenu>(), restart);
    ASSERT_EQ(flows.notEnough.size(), 1u);
    EXPECT_EQ(flows.notEnough[0], &fireBall);
    EXPECT_TRUE(deathMatch.revives.empty());
    // Without a power-up there is nothing to pay: the respawn goes ahead.
    restart->powerUpSelectionPanel->entries()[0]->toggle->SetIsOn(false);
    ASSERT_EQ(restart->powerUpSelectionPanel->GetSelectedPowerUp(), nullptr);
    restart->OnRestartButtonClicked();
    EXPECT_EQ(deathMatch.revives.size(), 1u);
}

// Leaving here passes the round's duration, 42, to the interstitial, reports an early end and
// quits without a mode. The fake calls back at once, so the whole chain is done when the click
// returns.
TEST_F(ModeMenusTest, LeavingFromTheRespawnMenuReportsAnEarlyQuit) {
    DeathMatchRestartMenu::Create(dm(), 2)->OnMenuButtonClicked();
    ASSERT_EQ(flows.interstitials.size(), 1u);
    EXPECT_EQ(flows.interstitials[0], 42.0f);
    EXPECT_EQ(match.endEvents, std::vector<bool>{true});
    ASSERT_EQ(match.quits.size(), 1u);
    EXPECT_FALSE(match.quits[0].has_value());
}

TEST_F(ModeMenusTest, TimeUpRankPicksItsBackgroundAndHidesWithoutAScore) {
    std::vector<std::unique_ptr<DeathMatchScore>> scores;
    for (int id : {5, 6, 7, 8, 9, 10}) scores.push_back(std::make_unique<DeathMatchScore>(nullptr, id));
    struct Case {
        int localPosition;  // -1: no entry
        std::string rank;
        int background;  // -1: none
    };
    // The place is counted from 0 and the text from 1: position 2 reads "3". The first and third
    // places have backgrounds 0 and 2, and the sixth uses background 3. Without an entry the panel
    // is hidden and no background is on.
    for (const Case& c : {Case{0, "1", 0}, Case{2, "3", 2}, Case{5, "6", 3}, Case{-1, "", -1}}) {
        SCOPED_TRACE(c.localPosition);
        deathMatch.sorted.clear();
        for (std::size_t i = 0; i < scores.size(); ++i) {
            // The ids given at construction are replaced in each case. The local snake's id, 1,
            // goes to the wanted position and the others get 20 and up, so they cannot match it;
            // with -1 no entry does.
            scores[i]->snakeId = static_cast<int>(i) == c.localPosition ? match.localSnakeId() : 20 + static_cast<int>(i);
            deathMatch.sorted.push_back(scores[i].get());
        }
        auto* menu = DeathMatchTimeUpMenu::Create(dm());
        EXPECT_EQ(menu->rankText->text, c.rank);
        EXPECT_EQ(menu->rankPanel->activeSelf(), c.localPosition >= 0);
        for (std::size_t i = 0; i < menu->rankBgs.size(); ++i)
            EXPECT_EQ(menu->rankBgs[i]->activeSelf(), static_cast<int>(i) == c.background) << i;
        engine::Destroy(&menu->gameObject());
        Frame();
    }
}

// The list is set up already sorted, with the local player second. The first part has no rewards
// to show and the second shows the same menu again with some.
TEST_F(ModeMenusTest, GameOverLeaderboardRowsAndExits) {
    DeathMatchScore first(&match.killer, 2), second(&match.local, 1), third(&match.bot, 3);
    first.score = 30.7f;
    second.score = 20.0f;
    third.score = 10.0f;
    deathMatch.sorted = {&first, &second, &third};
    auto* timeUp = DeathMatchTimeUpMenu::Create(dm());
    timeUp->OnNextClick();
    Frame();
    auto* menu = FindOpen<DeathMatchGameOverMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(FindOpen<DeathMatchTimeUpMenu>(), nullptr);
    ASSERT_EQ(menu->rows().size(), 3u);
    EXPECT_EQ(menu->rows()[0]->gameObject().name(), "Row1");
    // 30.7 is shown as 30: the fraction is dropped, not rounded.
    EXPECT_EQ(menu->rows()[0]->points, 30);
    EXPECT_EQ(menu->rows()[1]->rank, 2);
    EXPECT_TRUE(menu->rows()[1]->selected);
    EXPECT_TRUE(menu->rows()[2]->isBot);
    // The list is centred on the local player's row, which need not be the first.
    EXPECT_EQ(menu->centredRow(), menu->rows()[1]);
    // No rewards: restart and menu.
    EXPECT_TRUE(menu->menuButtons->activeSelf());
    EXPECT_FALSE(menu->rewardsButton->activeSelf());
    menu->OnRestartButtonClicked();
    ASSERT_EQ(match.quits.size(), 1u);
    EXPECT_EQ(match.quits[0], GameMode::DeathMatch);

    match.earnedRewards = true;
    // Showing the open menu again makes it ask once more whether rewards were earned, so the
    // buttons change without a new menu.
    menu->Show(dm());
    EXPECT_FALSE(menu->menuButtons->activeSelf());
    EXPECT_TRUE(menu->rewardsButton->activeSelf());
    menu->OnRewardsButtonClicked();
    // The flow is started with false here, while the Endless and DaruzIdezaz menus differ in what
    // they ask: the Endless one passes true and goes on to a restart menu afterwards.
    EXPECT_EQ(flows.rewardFlows, std::vector<bool>{false});
    // Still the one quit from the restart button. The exit has to wait for the rewards to end, or
    // the player would leave before seeing them.
    EXPECT_EQ(match.quits.size(), 1u);
    flows.rewardsEnded();
    ASSERT_EQ(match.quits.size(), 2u);
    EXPECT_FALSE(match.quits[1].has_value());
}

// ---------------------------------------------------------------- Endless

TEST_F(ModeMenusTest, EndlessGameOverRunsTheRewardsAndThenTheRestartMenu) {
    // Killer 1 is the local player, so this death is the player's own fault. The restart menu
    // opened later has to know it too, which its suicide panel shows.
    auto* over = EndlessGameOverMenu::Create(en(), 1234, 3, 1, SnakeDeathType::Lava);
    EXPECT_EQ(over->scoreText->text, "1234");
    EXPECT_EQ(over->killCountText->text, "3");
    EXPECT_FALSE(over->addFriendButton->gameObject().activeSelf());  // own fault
    over->OnContinueClick();
    // 12 is the round's last game duration, passed on to the interstitial.
    EXPECT_EQ(flows.interstitials, std::vector<float>{12.0f});
    EXPECT_EQ(flows.rewardFlows, std::vector<bool>{true});
    EXPECT_FALSE(match.hudPanel);
    Frame();
    // The fake flow has not called back yet, and the restart menu must not open over the rewards.
    EXPECT_EQ(FindOpen<EndlessGameOverRestartMenu>(), nullptr);
    flows.rewardsEnded();
    // Looked up without a frame in between: the restart menu is created within the callback
    // itself.
    auto* restart = FindOpen<EndlessGameOverRestartMenu>();
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(match.cameraEnabled, 1);
    EXPECT_TRUE(restart->suicidePanel->activeSelf());
    ExpectRows(*restart->powerUpSelectionPanel, UIType::Endless_InGame, {&fireBall, &magnet});
}

TEST_F(ModeMenusTest, EndlessRestartRevivesOnceWhenEquipped) {
    auto* restart = EndlessGameOverRestartMenu::Create(en(), 2);
    Choose(*restart->powerUpSelectionPanel, 0);
    restart->OnRestartButtonClicked();
    // The first click leaves the menu loading, so the second must not ask again; two requests
    // could pay twice or revive twice.
    restart->OnRestartButtonClicked();
    EXPECT_EQ(endless.tries, 1);
    EXPECT_EQ(restart->state(), EndlessGameOverRestartMenu::State::Loading);
    EXPECT_FALSE(restart->restartButton->activeSelf());
    EXPECT_TRUE(restart->loadingPanel->activeSelf());
    // Switched off by hand, so finding it on at the end shows that the menu did it.
    match.hudPanel = false;
    // The answer that the power-up is equipped. The menu then closes and sends the revive with the
    // power-up chosen earlier.
    endless.pendingEquip();
    Frame();
    EXPECT_EQ(FindOpen<EndlessGameOverRestartMenu>(), nullptr);
    EXPECT_EQ(match.revives, std::vector<const PowerUpDescription*>{&fireBall});
    EXPECT_TRUE(match.hudPanel);
}

TEST_F(ModeMenusTest, EndlessRestartMenuStates) {
    // Unaffordable: the not-enough menu, still choosing.
    endless.affordable = false;
    auto* restart = EndlessGameOverRestartMenu::Create(en(), 2);
    Choose(*restart->powerUpSelectionPanel, 1);
    restart->OnRestartButtonClicked();
    EXPECT_EQ(flows.notEnough, std::vector<const PowerUpDescription*>{&magnet});
    EXPECT_EQ(restart->state(), EndlessGameOverRestartMenu::State::Choosing);
    EXPECT_TRUE(restart->restartButton->activeSelf());

    // The connection drops while choosing.
    match.disconnected.Invoke();
    EXPECT_EQ(restart->state(), EndlessGameOverRestartMenu::State::Disconnected);
    EXPECT_FALSE(restart->respawnPanel->activeSelf());
    EXPECT_TRUE(restart->connectionErrorPanel->activeSelf());
    // With the price no longer in the way, the lost connection alone has to stop the next click.
    endless.affordable = true;
    restart->OnRestartButtonClicked();
    // The one attempt is the refused one at the start, which the fake counts as well. The click
    // after the drop adds none.
    EXPECT_EQ(endless.tries, 1);
    // The menu button still leaves, without an early quit.
    restart->OnMenuButtonClicked();
    // False, unlike the DeathMatch respawn menu, which reports an early quit when the player
    // leaves.
    EXPECT_EQ(match.endEvents, std::vector<bool>{false});
    EXPECT_EQ(match.quits.size(), 1u);
    engine::Destroy(&restart->gameObject());
    Frame();

    // Opened after the drop: only the error panel, no power-up list.
    match.connected = false;
    // The disconnect event came before this menu existed, so it has to ask for the connection's
    // state when it opens.
    restart = EndlessGameOverRestartMenu::Create(en(), 2);
    EXPECT_TRUE(restart->connectionErrorPanel->activeSelf());
    EXPECT_FALSE(restart->respawnPanel->activeSelf());
    EXPECT_TRUE(restart->powerUpSelectionPanel->entries().empty());
}

TEST_F(ModeMenusTest, ClosingTheRestartMenuDropsThePendingRevive) {
    auto* restart = EndlessGameOverRestartMenu::Create(en(), 2);
    restart->OnRestartButtonClicked();
    // A copy of the shared pointer keeps the request alive after the menu is gone, so the count
    // can still be read.
    auto request = endless.request;
    engine::Destroy(&restart->gameObject());
    Frame();
    // Exactly one: the menu withdraws its request when it is destroyed, and not a second time.
    EXPECT_EQ(request->removed, 1);
    endless.pendingEquip();  // a late answer does nothing
    EXPECT_TRUE(match.revives.empty());
}

// ---------------------------------------------------------------- DaruzIdezaz

TEST_F(ModeMenusTest, DaruzIdezazGameOverLeadsToSpectatingOrTheEnd) {
    for (const bool winnerKnown : {false, true}) {
        SCOPED_TRACE(winnerKnown);
        // The first case leaves the flag false, but it is set again so that the order of the cases
        // does not matter.
        daruz.finished = false;
        auto* over = DaruzIdezazGameOverMenu::Create(dz(), 2, 777, 4, 2, SnakeDeathType::BodyCollision);
        EXPECT_EQ(over->rankText->text, "2");
        EXPECT_EQ(over->scoreText->text, "777");
        EXPECT_EQ(over->killCountText->text, "4");
        over->OnOKClick();
        // The winner is found while the player is still in the rewards screens.
        daruz.finished = winnerKnown;
        // Set in both cases, so the finished flag and not the presence of a winner decides between
        // spectating and the end menu. It has to be read when the rewards end, since it was still
        // false at the click.
        daruz.winner = &match.killer;
        flows.rewardsEnded();
        Frame();
        EXPECT_EQ(FindOpen<DaruzIdezazSpectateMenu>() != nullptr, !winnerKnown);
        auto* end = FindOpen<DaruzIdezazEndLoseMenu>();
        EXPECT_EQ(end != nullptr, winnerKnown);
        if (end != nullptr) {
            // Name, kills and score are the winner's, from the round, and not the 777 points and 4
            // kills of the local player.
            EXPECT_EQ(end->winnerNameText->text, "Killer");
            EXPECT_EQ(end->killCountText->text, "5");
            EXPECT_EQ(end->scoreText->text, "900");
            end->OnRestartButtonClick();
            EXPECT_EQ(match.quits.back(), GameMode::DaruzIdezaz);
        }
        // The spectate menu of the first case would otherwise still be open in the second, where
        // none is expected.
        for (MenuBase* menu : MenuBase::OpenMenus()) engine::Destroy(&menu->gameObject());
        Frame();
    }
}

// The menu starts from 2 kills and goes on counting while it is open. The event's second value is
// the killer, so snake 1 killing snake 5 makes 3, and snake 9 killing snake 6 adds nothing.
TEST_F(ModeMenusTest, DaruzIdezazVictoryCountsLaterKillsOfTheLocalSnake) {
    auto* victory = DaruzIdezazVictoryMenu::Create(dz(), 500, 2);
    match.killed.Invoke(5, match.localSnakeId());
    match.killed.Invoke(6, 9);
    EXPECT_EQ(victory->killCountText->text, "3");
    victory->OnRewardsButtonClicked();
    EXPECT_EQ(flows.rewardFlows, std::vector<bool>{false});
    flows.rewardsEnded();
    ASSERT_EQ(match.quits.size(), 1u);
    EXPECT_FALSE(match.quits[0].has_value());
}

// This menu must stay usable after its target is gone, since its buttons are the player's way out
// of the match. It closes when spectating ends.
TEST_F(ModeMenusTest, SpectateMenuFollowsTargetsAndKeepsItsExits) {
    auto* menu = DaruzIdezazSpectateMenu::Create(dz());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(spectating.initialized, 1);
    EXPECT_EQ(daruz.spectateMenu, menu);
    EXPECT_TRUE(match.gameUIs);
    auto* count = menu->gameObject().GetComponentInChildren<DaruzIdezazPlayerCount>(true);
    ASSERT_NE(count, nullptr);
    // The count is shown as soon as the menu opens, before a change has been announced.
    EXPECT_EQ(count->shownCount(), 4);
    daruz.snakes = 3;
    // The event carries no number, so the label has to read the new count from the round.
    daruz.countChanged.Invoke();
    EXPECT_EQ(count->countLabel->text, "3");

    spectating.target.Invoke(&match.killer);
    EXPECT_EQ(menu->playerNameText->text, "Killer");
    EXPECT_EQ(menu->addFriendButton->playerModel, &match.killer);
    // No snake left to follow: the menu stays and its exits work.
    spectating.target.Invoke(nullptr);
    Frame();
    EXPECT_EQ(FindOpen<DaruzIdezazSpectateMenu>(), menu);
    // The last target's name is cleared, so the menu does not go on naming a snake that is no
    // longer followed.
    EXPECT_EQ(menu->playerNameText->text, "");
    menu->OnNextSnakeButtonClick();
    EXPECT_EQ(spectating.nexts, 1);
    menu->OnQuitSpectatingButtonClick();
    menu->OnMenuButtonClick();
    // Both exits go through the round. Quitting spectating names the mode to play again, and the
    // menu button leaves without one.
    ASSERT_EQ(daruz.leaves.size(), 2u);
    EXPECT_EQ(daruz.leaves[0], GameMode::DaruzIdezaz);
    EXPECT_FALSE(daruz.leaves[1].has_value());

    match.disconnected.Invoke();
    EXPECT_TRUE(menu->disconnectedPanel->activeSelf());
    spectating.ended.Invoke(false);
    Frame();
    EXPECT_EQ(FindOpen<DaruzIdezazSpectateMenu>(), nullptr);
}

TEST_F(ModeMenusTest, SpectatingOverlayCoversTheTopMenuUntilSpectatingEnds) {
    auto* victory = DaruzIdezazVictoryMenu::Create(dz(), 1, 0);
    MenuBase* below = victory->gameObject().GetComponent<MenuBase>();
    auto* overlay = SpectatingModeOverlay::Create(&spectating, nullptr);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(spectating.initialized, 1);
    // Creating the overlay hides the menu that was on top; ending spectating has to bring it back,
    // or the player would be left without a menu.
    EXPECT_TRUE(below->hidden());
    spectating.target.Invoke(&match.killer);
    EXPECT_EQ(overlay->playerNameText->text, "Killer");
    overlay->OnQuitSpectatingButtonClick();
    // The click asks to stop and does no more. The overlay closes on the ended event, which the
    // test raises next.
    EXPECT_EQ(spectating.stops, std::vector<bool>{true});
    spectating.ended.Invoke(true);
    Frame();
    EXPECT_EQ(FindOpen<SpectatingModeOverlay>(), nullptr);
    EXPECT_FALSE(below->hidden());
}

// The choice is a static value that outlives the menus. An exit without a mode has to clear it, or
// the main menu would still offer the mode of an earlier replay.
TEST_F(ModeMenusTest, TheControllersExitLeavesTheReplayChoice) {
    ModeGameControllerMenus menus;
    int loads = 0;
    menus.loadMainMenu = [&loads] { ++loads; };
    menus.ReturnToMainMenu(GameMode::DaruzIdezaz);
    EXPECT_EQ(MainMenuSelection::selectedGameMode, GameMode::DaruzIdezaz);
    menus.ReturnToMainMenu(std::nullopt);
    EXPECT_FALSE(MainMenuSelection::selectedGameMode.has_value());
    EXPECT_EQ(loads, 2);
}

TEST_F(ModeMenusTest, EnvironmentSwitchesBothAreas) {
    auto* object = engine::GameObject::Create("Env");
    auto* env = object->AddComponent<DaruzIdezazEnvironmentGameObject>();
    env->safeAreaGameObject = engine::GameObject::Create("Safe", &object->transform());
    env->unsafeAreaGameObject = engine::GameObject::Create("Unsafe", &object->transform());
    // One call is expected to switch off both children, although the method's name speaks of the
    // safe area.
    env->SetSafeAreaGameObjectActive(false);
    EXPECT_FALSE(env->safeAreaGameObject->activeSelf());
    EXPECT_FALSE(env->unsafeAreaGameObject->activeSelf());
}

// ---------------------------------------------------------------- the HUD timer

class FixedClock : public IDeathMatchClock {
public:
    float GetTimeLeft() const override { return left; }
    float left = 180.0f;
};

TEST_F(ModeMenusTest, MatchTimerRedrawsOncePerSecondAndTurnsRed) {
    auto* object = engine::GameObject::Create("Timer");
    auto* timer = object->AddComponent<DeathMatchTime>();
    timer->timeLabel = engine::GameObject::Create("Label", &object->transform())->AddComponent<engine::Text>();
    timer->normalBg = engine::GameObject::Create("Normal", &object->transform());
    timer->redBg = engine::GameObject::Create("Red", &object->transform());
    int pulses = 0;
    timer->pulseAnimation = [&pulses] { ++pulses; };
    FixedClock clock;
    timer->SetDeathMatchManager(&clock);
    // Drawn when the clock is set, without waiting for a frame: 180 seconds are 03:00.
    EXPECT_EQ(timer->timeLabel->text, "03:00");
    EXPECT_TRUE(timer->normalBg->activeSelf());
    // 125.4 seconds are cut to 125, which is 2 minutes and 5 seconds.
    clock.left = 125.4f;
    Frame();
    EXPECT_EQ(timer->timeLabel->text, "02:05");
    // A marker that a redraw would overwrite. 125.1 is still second 125, so the label has to be
    // left alone.
    timer->timeLabel->text = "untouched";
    clock.left = 125.1f;
    Frame();
    EXPECT_EQ(timer->timeLabel->text, "untouched");
    clock.left = 30.0f;
    Frame();
    EXPECT_EQ(timer->timeLabel->text, "00:30");
    EXPECT_TRUE(timer->redBg->activeSelf());
    EXPECT_FALSE(timer->normalBg->activeSelf());
    // One pulse by the time the label reads 00:30, and none would be counted for the earlier draws
    // if the timer pulsed at this point alone.
    EXPECT_EQ(pulses, 1);
    clock.left = 0.0f;
    Frame();
    // At zero the timer switches off its whole object, not just the label.
    EXPECT_FALSE(object->activeSelf());
}

// ---------------------------------------------------------------- over the match menus

class ModeMenusOverMatchMenus : public test::MatchMenuTest {
protected:
    // Offers the magnet first and the ghost second, but the panel sorts them, so the ghost is in
    // row 0 and the magnet in row 1. They cost different currencies, which tells the two
    // not-enough menus apart.
    ModeMenusOverMatchMenus() {
        RegisterModeMenuTemplates();
        const PowerUpDescription* magnet = Find<PowerUpDescription>(30001);  // 50 gems
        const PowerUpDescription* ghost = Find<PowerUpDescription>(30002);   // 40 coins
        deathMatch.offered = {magnet, ghost};
        endless.offered = {magnet, ghost};
    }
    // The instance is static, so a controller set by a test that stopped halfway would be seen by
    // the next one.
    ~ModeMenusOverMatchMenus() override { GameController::instance = nullptr; }
    DeathMatchMenuContext dm() { return {&match, &deathMatch, &flows}; }
    EndlessMenuContext en() { return {&match, &endless, &flows}; }
    // One reward of 25 and no task progress. For these tests it matters just that the list is not
    // empty.
    std::shared_ptr<const GameRewards> SomeRewards() {
        std::vector<std::shared_ptr<const Reward>> list{std::make_shared<ResourceReward>(&Item(10031), 25)};
        return std::make_shared<const GameRewards>(std::move(list), std::vector<TaskProgressNode>{});
    }
    // Counts menus by prefab address, leaving out those marked for destruction, so that a menu
    // opened twice shows up as 2.
    int OpenCount(const char* address) const {
        int count = 0;
        for (MenuBase* menu : MenuBase::OpenMenus())
            if (!menu->gameObject().IsPendingDestroy() && menu->address() == address) ++count;
        return count;
    }

    FakeMatch match;
    FakeDeathMatch deathMatch;
    FakeEndless endless;
    MatchModeMenuFlows flows{[this]() -> const LocalUser* { return user.get(); }};
};

TEST_F(ModeMenusOverMatchMenus, EndlessContinueRunsTheRewardsMenuOrGoesOnAtOnce) {
    struct Case {
        const char* name;
        bool controller;
        int rewards;  // -1: not granted yet
        bool menuOpens;
    };
    // With a controller the rewards menu opens when there are rewards, or once they arrive. With
    // an empty list or without a controller the flow ends at once. In the end there must be one
    // restart menu in each case.
    const std::vector<Case> cases = {
        {"rewards ready", true, 1, true},
        {"rewards pending", true, -1, true},
        {"no rewards", true, 0, false},
        {"no controller", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameController* controller =
            c.controller ? engine::GameObject::Create("Controller")->AddComponent<GameController>() : nullptr;
        GameController::instance = controller;
        // In the pending case nothing is set, so the controller has no answer yet when the player
        // goes on.
        if (controller != nullptr && c.rewards >= 0)
            controller->SetGameRewardsForTesting(c.rewards > 0 ? SomeRewards() : std::make_shared<const GameRewards>());
        auto* gameOver = EndlessGameOverMenu::Create(en(), 10, 1, 2, SnakeDeathType::BodyCollision);
        ASSERT_NE(gameOver, nullptr);
        gameOver->OnContinueClick();
        Frame();
        // The flow has to wait while the rewards are pending. Going on early would open the
        // restart menu and lose the rewards menu that the grant should bring.
        if (controller != nullptr && c.rewards < 0) {
            EXPECT_EQ(OpenCount(EndlessGameOverRestartMenu::PREFAB_PATH), 0);
            controller->SetGameRewardsForTesting(SomeRewards());
        }
        MenuBase* rewards = MenuBase::FindOpen(GameOverRewardsMenu::PREFAB_PATH);
        EXPECT_EQ(rewards != nullptr, c.menuOpens);
        if (rewards != nullptr) {
            EXPECT_EQ(OpenCount(EndlessGameOverRestartMenu::PREFAB_PATH), 0) << "the restart menu waits for the flow";
            // The button ends the rewards, and with them the flow that the restart menu is waiting
            // for.
            rewards->gameObject().GetComponent<GameOverRewardsMenu>()->OnNextButtonClicked();
            Frame();
        }
        EXPECT_EQ(OpenCount(EndlessGameOverRestartMenu::PREFAB_PATH), 1) << "exactly one restart menu";
        for (MenuBase* menu : MenuBase::OpenMenus()) engine::Destroy(&menu->gameObject());
        // The next case makes its own controller or runs without one, so neither the object nor
        // the static pointer may stay.
        if (controller != nullptr) engine::Destroy(&controller->gameObject());
        GameController::instance = nullptr;
        Frame();
    }
}

TEST_F(ModeMenusOverMatchMenus, AnUnaffordableRespawnOpensTheNotEnoughMenuOfItsCost) {
    struct Case {
        std::size_t row;
        int ownedMagnets;
        const char* menu;  // none: the respawn goes ahead
    };
    const std::vector<Case> cases = {
        // The rows follow the power-ups' sort order: the ghost, then the magnet.
        {1, 0, NotEnoughResourceMenus::NOT_ENOUGH_CASH_MENU_PREFAB},
        {0, 0, NotEnoughResourceMenus::NOT_ENOUGH_COINS_MENU_PREFAB},
        {1, 1, nullptr},
    };
    // The user is shared by the cases. The magnet added in the last one would let the first go
    // ahead without paying, so the case that owns it comes last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        if (c.ownedMagnets > 0) user->AddItem(Item(30001), c.ownedMagnets);
        deathMatch.revives.clear();
        auto* restart = DeathMatchRestartMenu::Create(dm(), 2);
        ASSERT_NE(restart, nullptr);
        ASSERT_TRUE(Choose(*restart->powerUpSelectionPanel, c.row));
        // Past the respawn delay, so no countdown comes between the click and the price check.
        match.now += 5.0;
        restart->OnRestartButtonClicked();
        Frame();
        if (c.menu != nullptr) {
            EXPECT_EQ(TopAddress(), c.menu);
            EXPECT_EQ(OpenCount(DeathMatchRestartMenu::PREFAB_PATH), 1) << "the respawn menu stays";
            EXPECT_TRUE(restart->gameObject().activeSelf()) << "and stays shown";
            EXPECT_TRUE(deathMatch.revives.empty());
        } else {
            EXPECT_EQ(OpenCount(DeathMatchRestartMenu::PREFAB_PATH), 0);
            EXPECT_EQ(deathMatch.revives.size(), 1u);
        }
        for (MenuBase* menu : MenuBase::OpenMenus()) engine::Destroy(&menu->gameObject());
        Frame();
    }
}

TEST_F(ModeMenusOverMatchMenus, TheDeathTipOpensOrCallsBackAtOnce) {
    ModeMenus menus(&flows);
    int callbacks = 0;
    // The type has no tip, so the callback runs within the call and the caller is not left
    // waiting.
    menus.TryShowDeathTip(SnakeDeathType::Fireball, [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1) << "no tip for the type";
    menus.TryShowDeathTip(SnakeDeathType::BodyCollision, [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(TopAddress(), "Prefabs/DeathTips/BodyCollision");
    // The tip is the top menu, so going back closes it. Its callback has to run then, or the death
    // menu behind it could not go on.
    MenuBase::topMenu()->OnBackClick();
    Frame();
    EXPECT_EQ(callbacks, 2) << "the tip calls back when it closes";
}

}  // namespace
