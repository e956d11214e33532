// The battle-pass manager (earned and bought levels) and the reward flows that show chests and
// levels one screen at a time, each chest reported with the open method of its flow.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/ServerResultNode.h"
#include "backend/services/IValidationService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/ItemDescription.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/PlayerItems.h"
#include "engine/Log.h"
#include "meta/BattlePassManager.h"
#include "meta/flows/RewardsFlows.h"
#include "services/analytics/AnalyticsUtils.h"
#include "meta/MetaTestClock.h"

namespace brenmoor {
namespace rewards_flows_test {
namespace {

// The enum is unscoped so that its values convert to the int ids that Item() takes. Each value has
// to match an id in the JSON below.
enum : int { kPaid = 10029, kLevel = 10014, kChest = 30001, kPass = 20140 };

// The pass runs from 2024-01-08 to 2024-01-15; each of its first two levels grants a chest.
const char* FlowsJson() {
    // A level's experience, rewards and price all belong to leaving that level: 10 experience at
    // level 1 lead to level 2 and grant the chest listed under level 1. Level 4 is the last one,
    // so it has no rewards and no price. The season's two ticks count 100 ns steps and lie
    // 6048000000000 apart, which is seven days.
    return R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10029, "path": "Items/PaidGems", "typeName": "ItemDescription"},
  {"id": 10030, "path": "Items/PromoGems", "typeName": "ItemDescription"},
  {"id": 20001, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 10014, "path": "Items/PlayerLevel", "typeName": "PlayerLevelItemDescription"},
  {"id": 30001, "path": "Chests/Level", "typeName": "ChestItemDescription"},
  {"id": 20140, "path": "Items/Pass", "typeName": "BattlePassItemDescription"},
  {"id": 20141, "path": "Items/PassUnlock", "typeName": "BattlePassUnlockItemDescription"}
 ],
 "descriptions": {
  "Items/PaidGems": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/PromoGems": {"id": 10030, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Coins": {"id": 20001, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/PlayerLevel": {"id": 10014, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1, "permanent": true}],
     "levels": [{"level": 1, "exp": 100}, {"level": 2, "exp": 200}, {"level": 3, "exp": 300}]},
  "Chests/Level": {"id": 30001, "rewards": {"resourceRewards": [{"resourceItemDescription": 20001, "count": 5}]}},
  "Items/PassUnlock": {"id": 20141},
  "Items/Pass": {"id": 20140, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1, "permanent": true}],
     "unlockItemDescription": 20141,
     "timeGroup": {"specificTimes": [{"startDate": 638402688000000000, "endDate": 638408736000000000}]},
     "levels": [
     {"level": 1, "exp": 10, "rewards": {"resourceRewards": [{"resourceItemDescription": 30001, "count": 1}]},
      "purchaseCosts": {"cashCosts": [{"count": 3}]}},
     {"level": 2, "exp": 10, "rewards": {"resourceRewards": [{"resourceItemDescription": 30001, "count": 1}]},
      "purchaseCosts": {"cashCosts": [{"count": 4}]}},
     {"level": 3, "exp": 10, "rewards": {"resourceRewards": [{"resourceItemDescription": 20001, "count": 2}]},
      "purchaseCosts": {"cashCosts": [{"count": 5}]}},
     {"level": 4, "exp": 10}]}
 }})";
}


// Notes the battle-pass calls as text with their arguments, in the order they come, so a test can
// compare what was sent. Nothing goes over a network.
class Validation final : public IValidationService {
public:
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    void LevelUpBattlePass(int32_t id) override { calls.push_back("LevelUpBattlePass " + std::to_string(id)); }
    std::shared_ptr<IRequest> PurchaseBattlePassLevels(int32_t id, int32_t count,
                                                       std::function<void(ServerResultNode*)> callback) override {
        calls.push_back("PurchaseBattlePassLevels " + std::to_string(id) + " " + std::to_string(count));
        // The result lives on the stack and the callback runs before this method returns, so the
        // pointer is good only during the callback. A purchase is therefore complete by the time
        // PurchaseLevels returns to the test.
        ServerResultNode ok;
        if (callback) callback(&ok);
        return nullptr;
    }
    std::vector<std::string> calls;

private:
    // Held as a member because both getters above return a reference, which has to stay valid
    // after they return.
    std::string name_ = "Validation";
};

class RewardsFlows : public ::testing::Test {
protected:
    RewardsFlows() {
        // The order counts: the descriptions must be in place before the user looks up an item,
        // and the manager must exist before UserReadyEvent is sent, since its constructor is given
        // no user.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(FlowsJson()));
        user = std::make_unique<BrenmoorLocalUser>();
        user->FindOrCreateItem(Item(kLevel));
        passes = std::make_unique<BattlePassManager>(controller, nullptr, &validation, &clock);
        controller.UserReadyEvent.Invoke(user.get());
        // The sent events are kept in a static list, so entries from the set-up or an earlier test
        // would otherwise mix with those a test reads.
        AnalyticsUtils::ClearSentEvents();

        RewardsFlowScreens& s = RewardsFlowScreens::Get();
        // The pointer is read at each call and not stored, so the flows see the new user when a
        // test replaces it.
        s.localUser = [this] { return user.get(); };
        s.battlePassManager = [this] { return passes.get(); };
        // Each screen does its work at once and calls back when the test taps it.
        s.openChestReveal = [this](ChestItem& chest, ChestOpenMethod method, const auto*, bool destroy,
                                   std::function<void()> done) {
            EXPECT_TRUE(destroy);
            shown.push_back(std::string("chest ") + (method == ChestOpenMethod::Unknown      ? "Unknown"
                                                     : method == ChestOpenMethod::BattlePass ? "BattlePass"
                                                     : method == ChestOpenMethod::LevelUp    ? "LevelUp"
                                                     : method == ChestOpenMethod::SnakeMastery ? "SnakeMastery"
                                                                                                : "other"));
            // The chest has to be gone before done runs. A chest left in place is taken for a
            // screen that could not open, which ends the flow, as a test below shows.
            user->TryRemoveItem(&chest);
            // Keeping the callback instead of calling it holds the flow at this screen until
            // TapThrough runs it.
            taps.push_back(std::move(done));
        };
        s.openBattlePassLevelUp = [this](BattlePassManager& manager, bool, std::function<void()> done) {
            shown.push_back("pass level");
            // The level is taken while the screen opens, which also grants its rewards. The chests
            // of earlier pass levels thus wait with the user until the flow comes to show them.
            manager.TryLevelUp(nullptr);
            taps.push_back(std::move(done));
        };
        s.tryOpenPlayerLevelUp = [this](PlayerLevelItem& level, bool, std::function<void()> done) {
            shown.push_back("player level");
            level.CompleteLevelUp(nullptr);
            // The player levels in the JSON carry no rewards, so the chest that follows a player
            // level is added by hand.
            user->AddItem(Item(kChest), 1);
            taps.push_back(std::move(done));
        };
    }
    ~RewardsFlows() override {
        // The screens are global and their lambdas hold a pointer to this fixture, so they are
        // cleared first. The descriptions go last, because the user and the manager were built on
        // them.
        RewardsFlowScreens::Get() = {};
        passes->Destroy();
        passes.reset();
        user.reset();
        DescriptionDatabase::SetInstance(nullptr);
    }
    // For ids in the JSON only: the looked-up pointer is dereferenced without a check.
    static const ItemDescription& Item(int id) { return *FindItemDescription(id); }
    // Usable only while the clock is inside the season, since battlePass() is null outside it.
    BattlePassItem& Pass() { return *passes->battlePass(); }
    void TapThrough() {
        // The limit of 20 stops a flow that would ask for screens for ever; the longest case needs
        // five taps. Taps left over are caught by the test's check that the queue is empty.
        for (int i = 0; i < 20 && !taps.empty(); ++i) {
            // The callback is moved out and its entry popped before it runs, because running it
            // may open the next screen, which adds to the same queue.
            auto tap = std::move(taps.front());
            taps.pop_front();
            tap();
        }
    }

    // The controller, the clock and the service are declared before the manager that is given
    // them, so they outlive it.
    test::EventsOnlyController controller;
    // Inside the season, which runs from 8 to 15 January.
    test::ManualClock clock{DateTime(2024, 1, 10, 12, 0, 0, DateTimeKind::Utc)};
    Validation validation;
    std::unique_ptr<BrenmoorLocalUser> user;
    std::unique_ptr<BattlePassManager> passes;
    std::vector<std::string> shown;
    std::deque<std::function<void()>> taps;
};

TEST_F(RewardsFlows, EachFlowShowsItsScreensInOrderAndCallsBackOnce) {
    struct Case {
        const char* name;
        int ownedChests;
        int passExp;
        int playerExp;
        std::vector<std::string> shown;
    };
    // With 10 experience a level, 20 are worth two pass levels, and 100 are worth one player
    // level. A chest takes the open method of the flow that shows it, so in the last case the
    // chest owned beforehand is Unknown and the granted ones are BattlePass and LevelUp.
    const std::vector<Case> cases{
        {"nothing pending", 0, 0, 0, {}},
        {"owned chests from the main menu", 2, 0, 0, {"chest Unknown", "chest Unknown"}},
        {"two pass levels before the chests they granted", 0, 20, 0,
         {"pass level", "pass level", "chest BattlePass", "chest BattlePass"}},
        {"a player level and its chest", 0, 0, 100, {"player level", "chest LevelUp"}},
        {"chests first, then the pass, then the player", 1, 10, 100,
         {"chest Unknown", "pass level", "chest BattlePass", "player level", "chest LevelUp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The assignment destroys the previous case's user, so the event has to follow before the
        // manager is used again; it tells the manager which user is now current.
        user = std::make_unique<BrenmoorLocalUser>();
        user->FindOrCreateItem(Item(kLevel));
        controller.UserReadyEvent.Invoke(user.get());
        if (c.ownedChests > 0) user->AddItem(Item(kChest), c.ownedChests);
        if (c.passExp > 0) user->AddItem(Item(kPass), c.passExp);
        if (c.playerExp > 0) user->AddItem(Item(kLevel), c.playerExp);
        shown.clear();
        int called = 0;
        BaseRewardsFlow::Start(true, [&] { ++called; }, ChestOpenMethod::Unknown);
        TapThrough();
        EXPECT_EQ(shown, c.shown);
        // The callback comes once in the first case too, where no screen opens and nothing is
        // tapped.
        EXPECT_EQ(called, 1);
        EXPECT_TRUE(taps.empty());
        EXPECT_FALSE(BaseRewardsFlow::canStart());
    }
}

// A screen that cannot open calls back at once and leaves what it was to show: the flow ends
// there, once, keeping the reward for a later flow and saying so, instead of asking again.
TEST_F(RewardsFlows, AScreenThatCannotOpenEndsTheFlowOnceAndKeepsItsReward) {
    struct Case {
        const char* name;
        int ownedChests;
        int passExp;
        int playerExp;
        std::function<bool()> kept;
    };
    // Each check looks up its state when it is called, after the loop has put a new user in place.
    // A reward counts as kept if the chest is still owned or the level can still be taken.
    const std::vector<Case> cases{
        {"chest reveal", 1, 0, 0, [this] { return user->FindItem<ChestItem>() != nullptr; }},
        {"battle-pass level-up", 0, 10, 0, [this] { return passes->canLevelUp(); }},
        {"player level-up", 0, 0, 100, [] { return LevelUpRewardsFlow::canStart(); }},
    };
    RewardsFlowScreens& s = RewardsFlowScreens::Get();
    int opened = 0;
    // Calls back from inside the open call without touching the chest or the level. The counter
    // shows whether the flow tries the same screen again.
    auto cannotOpen = [&opened](std::function<void()> done) {
        ++opened;
        if (done) done();
    };
    // These lambdas refer to locals of the test, so they must not be called after it ends. The
    // fixture's destructor clears them.
    s.openChestReveal = [&](ChestItem&, ChestOpenMethod, const auto*, bool, std::function<void()> done) {
        cannotOpen(std::move(done));
    };
    s.openBattlePassLevelUp = [&](BattlePassManager&, bool, std::function<void()> done) { cannotOpen(std::move(done)); };
    s.tryOpenPlayerLevelUp = [&](PlayerLevelItem&, bool, std::function<void()> done) { cannotOpen(std::move(done)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user = std::make_unique<BrenmoorLocalUser>();
        user->FindOrCreateItem(Item(kLevel));
        controller.UserReadyEvent.Invoke(user.get());
        if (c.ownedChests > 0) user->AddItem(Item(kChest), c.ownedChests);
        if (c.passExp > 0) user->AddItem(Item(kPass), c.passExp);
        if (c.playerExp > 0) user->AddItem(Item(kLevel), c.playerExp);
        opened = 0;
        int called = 0;
        engine::LogCapture log;
        // TapThrough is not needed here: the screens call back during Start, so the flow is over
        // when it returns. The log capture opened just before sees only this round's messages.
        BaseRewardsFlow::Start(true, [&] { ++called; }, ChestOpenMethod::Unknown);
        EXPECT_EQ(opened, 1) << "asked once, not again and again";
        EXPECT_EQ(called, 1);
        EXPECT_TRUE(c.kept()) << "kept for later";
        std::size_t errors = 0;
        for (const engine::LogRecord& record : log.Records())
            if (record.level == engine::LogLevel::Error) ++errors;
        EXPECT_EQ(errors, 1u);
    }
}

TEST_F(RewardsFlows, AnEarnedPassLevelIsReportedAndANotEarnedOneSendsNothing) {
    std::vector<int> before;
    auto levels = passes->LevelUpEvent.Subscribe([&](int level) { before.push_back(level); });
    int called = 0;
    // Without enough experience the callback still comes, once and with an empty list, and the
    // service hears nothing.
    passes->TryLevelUp([&](const BattlePassManager::Rewards& rewards) {
        ++called;
        EXPECT_TRUE(rewards.empty());
    });
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(validation.calls.empty());

    // Level 1 needs 10, so 15 experience lead to level 2 with 5 left over, too few for the next
    // level.
    user->AddItem(Item(kPass), 15);
    passes->TryLevelUp([&](const BattlePassManager::Rewards& rewards) {
        ++called;
        EXPECT_EQ(rewards.size(), 1u);
    });
    EXPECT_EQ(called, 2);
    EXPECT_EQ(Pass().level(), 2);
    EXPECT_EQ(Pass().exp(), 5);
    // The event hands over the level being left, 1, while the analytics event below reports the
    // level reached, 2.
    EXPECT_EQ(before, (std::vector<int>{1}));
    EXPECT_EQ(validation.calls, (std::vector<std::string>{"LevelUpBattlePass 20140"}));
    ASSERT_FALSE(AnalyticsUtils::sentEvents().empty());
    EXPECT_EQ(AnalyticsUtils::sentEvents().back().name, "battlePassLevelUp");
    EXPECT_EQ(AnalyticsUtils::sentEvents().back().parameters.at("battlePassLevel"), "2");
}

TEST_F(RewardsFlows, BuyingThreeLevelsWithTwoLeftTakesTwoAndPaysEachLevelsPrice) {
    // At level 2 of 4: levels 2 and 3 can still be left.
    user->AddItem(Item(kPass), 10);
    // Reaches level 2 the earned way and uses up all 10 experience, so the purchase starts from 0.
    passes->TryLevelUp(nullptr);
    ASSERT_EQ(Pass().level(), 2);
    user->AddItem(Item(kPaid), 20);
    std::vector<int> before;
    std::vector<ResourceCostDescription> spent;
    auto levels = passes->LevelUpEvent.Subscribe([&](int level) { before.push_back(level); });
    // Each event replaces what was stored before, so the sum of 9 below shows that one event
    // carries the costs of both levels.
    auto spending =
        passes->SpendCurrencyEvent.Subscribe([&](std::vector<ResourceCostDescription> costs) { spent = std::move(costs); });
    AnalyticsUtils::ClearSentEvents();
    BattlePassManager::Rewards got;
    // Three levels are asked for but only two can be left, so two are taken and paid for. The
    // count of 3 asked for still goes to the service and into battlePassLevels, while
    // battlePassLevel holds the level reached, 4.
    passes->PurchaseLevels(Pass(), 3, [&](const BattlePassManager::Rewards& rewards) { got = rewards; });
    EXPECT_EQ(Pass().level(), 4);
    EXPECT_EQ(before, (std::vector<int>{2, 3}));
    EXPECT_EQ(got.size(), 2u);  // level 2's chest, level 3's coins
    int paid = 0;
    for (const auto& cost : spent) paid += cost.count;
    EXPECT_EQ(paid, 4 + 5);
    // 20 paid gems less 4 for level 2 and 5 for level 3. Level 1 was earned, so its price of 3 is
    // not charged.
    EXPECT_EQ(user->GetItemCount(Item(kPaid), false), 11);
    EXPECT_EQ(Pass().exp(), 0);  // a bought level takes what experience there is
    ASSERT_FALSE(AnalyticsUtils::sentEvents().empty());
    const SentAnalyticsEvent& event = AnalyticsUtils::sentEvents().back();
    EXPECT_EQ(event.name, "battlePassPurchaseLevelUp");
    EXPECT_EQ(event.parameters.at("battlePassLevels"), "3");
    EXPECT_EQ(event.parameters.at("battlePassLevel"), "4");
    EXPECT_EQ(validation.calls.back(), "PurchaseBattlePassLevels 20140 3");
}

TEST_F(RewardsFlows, ThePassFollowsItsSeasonAndIsNoneOutsideIt) {
    ASSERT_NE(passes->battlePass(), nullptr);
    // Past the season's end on 15 January. Only the clock changes and no event is sent, so the
    // manager has to compare the season with the clock when it is asked.
    clock.now = DateTime(2024, 2, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(passes->battlePassItemDescription(), nullptr);
    EXPECT_EQ(passes->battlePass(), nullptr);
    EXPECT_FALSE(passes->canLevelUp());
    int called = 0;
    // Outside the season this ends as it does without enough experience: one callback with an
    // empty list.
    passes->TryLevelUp([&](const BattlePassManager::Rewards& rewards) {
        ++called;
        EXPECT_TRUE(rewards.empty());
    });
    EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace rewards_flows_test
}  // namespace brenmoor
