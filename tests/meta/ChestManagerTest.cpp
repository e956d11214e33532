// The chest manager: plain and rerollable openings, pending rewards, the queued chests' slots,
// timers, skips and upgrades, with the chest service's requests as they are sent.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/services/IChestService.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/QueuedChests.h"
#include "meta/ChestManager.h"
#include "meta/MatchEndTestDatabase.h"
#include "meta/MetaTestClock.h"

namespace brenmoor {
namespace chest_manager_test {
namespace {

using namespace test;


// Records each request; typed answers wait for the test unless `answerAtOnce`.
class RecordingChestService final : public IChestService {
public:
    // The name doubles as the base URL, since this service sends nothing.
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }

    // Logs the chest's description id before answering, so the call is on record even when the
    // answer is held back. The null return means there is no request to track, and the manager has
    // to cope with that.
    std::shared_ptr<IRequest> OpenChest(const ChestItem& chest, Callback<OpenChestValidationResultNode> callback) override {
        calls.push_back("OpenChest " + std::to_string(chest.itemDescription()->id));
        Answer<OpenChestValidationResultNode>(std::move(callback));
        return nullptr;
    }
    std::shared_ptr<IRequest> OpenRerollableChest(const ChestItem& chest,
                                                  Callback<OpenRerollableChestValidationResultNode> callback) override {
        calls.push_back("OpenRerollableChest " + std::to_string(chest.itemDescription()->id));
        Answer<OpenRerollableChestValidationResultNode>(std::move(callback));
        return nullptr;
    }
    // Carries no id in its log line, because the request is about the user's pending rewards and
    // not about one chest.
    std::shared_ptr<IRequest> CollectPendingChestRewards(
        Callback<CollectPendingChestRewardsValidationResultNode> callback) override {
        calls.push_back("CollectPendingChestRewards");
        Answer<CollectPendingChestRewardsValidationResultNode>(std::move(callback));
        return nullptr;
    }
    // The slot calls below only log. They give no answer, so the manager's local change cannot
    // depend on one.
    void StartQueuedChest(const QueuedChestItem& c) override { Slot("StartQueuedChest", c); }
    void OpenQueuedChest(const QueuedChestItem& c, const ChestItem*) override { Slot("OpenQueuedChest", c); }
    void BuySkipToOpenQueuedChest(const QueuedChestItem& c, const ChestItem*) override {
        Slot("BuySkipToOpenQueuedChest", c);
    }
    void QueueChest(const QueuedChestItem& c) override { Slot("QueueChest", c); }
    // Runs the callback before returning, whatever `answerAtOnce` says, so a bought upgrade is
    // complete when the manager's call returns.
    std::shared_ptr<IRequest> BuyUpgradeChest(const BaseItem*, const QueuedChestItem& c,
                                              std::function<void()> callback) override {
        Slot("BuyUpgradeChest", c);
        if (callback) callback();
        return nullptr;
    }
    std::shared_ptr<IRequest> DeclineUpgradeChest(const BaseItem*, const QueuedChestItem& c) override {
        Slot("DeclineUpgradeChest", c);
        return nullptr;
    }

    // One line for each request in sending order, such as "OpenChest 40010" or "QueueChest
    // 40011@1". Tests compare whole lists, so an extra or missing request fails them.
    std::vector<std::string> calls;
    // The rewards each answer carries (id, count).
    std::vector<std::pair<int, int>> rewards;
    // Raw numbers as the server would send them; the manager turns them into `CardRarityType`.
    std::vector<int32_t> rarities;
    bool answerAtOnce = true;
    // Held answers, in request order. An entry does nothing until a test calls it.
    std::vector<std::function<void()>> waiting;

private:
    // Builds the typed answer and either delivers it inside the request call or parks it in
    // `waiting`. Rewards and rarities are copied when the request is made, so changing the
    // service's fields afterwards does not alter an answer already parked.
    template <class T>
    void Answer(Callback<T> callback) {
        auto answer = [rewards = rewards, rarities = rarities, callback = std::move(callback)] {
            T result;
            // Fills in rewards only for answer types that have `convertedRarityTypes`; for the
            // others this branch is not compiled and they go out default-constructed.
            if constexpr (requires { result.convertedRarityTypes; }) {
                // The reward list is optional and starts out absent, so it has to be created
                // before anything is pushed. With no rewards set, the answer carries an empty
                // list, not a missing one.
                result.rewards.emplace();
                for (auto [id, count] : rewards) {
                    result.rewards->push_back(std::make_unique<ResourceRewardNode>());
                    result.rewards->back()->id = id;
                    result.rewards->back()->count = count;
                }
                result.convertedRarityTypes = rarities;
            }
            // `result` is a local, so the pointer is good only during the callback; whatever the
            // receiver keeps must be copied.
            if (callback) callback(&result);
        };
        if (answerAtOnce)
            answer();
        else
            waiting.push_back(answer);
    }
    // Reads the slot at the moment of the call. "QueueChest 40011@1" therefore also proves that
    // the slot was assigned before the request was made.
    void Slot(const char* what, const QueuedChestItem& c) {
        calls.push_back(std::string(what) + " " + std::to_string(c.id()) + "@" + std::to_string(c.slotIndex));
    }
    std::string name_ = "Chest";
};

// The members are public because the state table below reaches them through a `ChestManagerTest&`;
// protected members would not be accessible that way from the class that `TEST_F` derives.
class ChestManagerTest : public ::testing::Test {
public:
    // The manager is built from addresses of the members declared above it. Moving it before them
    // would hand it objects not yet constructed.
    ChestManagerTest() : manager(controller, &service, &clock, nullptr) {
        controller.UserReadyEvent.Invoke(&user);
        opened = manager.OpenChestEvent.Subscribe([this](const std::string& name) { openEvents.push_back(name); });
    }
    // Runs while the user, service and controller still exist, since members are destroyed only
    // after this body.
    ~ChestManagerTest() override { manager.Destroy(); }

    // Writes the slot directly, bypassing the queueing rules, so a test can begin from any
    // arrangement; -1 stands for a chest without a slot. The cast is not checked, so the id must
    // name a queued chest.
    QueuedChestItem& Queued(int id, int slot) {
        auto* chest = dynamic_cast<QueuedChestItem*>(user.AddItem(db.Item(id), 1).front());
        chest->slotIndex = slot;
        return *chest;
    }
    ChestItem& Chest() { return *dynamic_cast<ChestItem*>(user.AddItem(db.Item(kWoodChest), 1).front()); }
    // Collects the matches first and removes them afterwards, because removing an item while
    // looping over `user.items()` would change the list being walked. The cast also matches types
    // derived from `T`.
    template <class T>
    void RemoveAll() {
        std::vector<T*> items;
        for (const auto& owned : user.items())
            if (auto* item = dynamic_cast<T*>(owned.get())) items.push_back(item);
        for (T* item : items) user.TryRemoveItem(item);
    }
    int Coins() const { return user.GetItemCount(db.Item(kMeCoins), false); }
    int Gems() const { return user.GetItemCount(db.Item(kMePaid), false); }

    // Declared first and so destroyed last: the user's items are made from its descriptions.
    MatchEndTestDatabase db;
    test::EventsOnlyController controller;
    test::ManualClock clock{DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc)};
    RecordingChestService service;
    BrenmoorLocalUser user;
    ChestManager manager;
    std::vector<std::string> openEvents;
    engine::Subscription opened;
};

// The service answers inside the request, so the whole opening is over when `Open` returns and the
// results can be checked at once.
TEST_F(ChestManagerTest, AnOpenedChestGrantsTheAnswersRewardsAndLeavesTheUser) {
    service.rewards = {{kMeCoins, 5}};
    ChestItem& chest = Chest();
    std::vector<ResourceReward> got;
    bool called = false;
    manager.Open(chest, ChestOpenMethod::LevelUp, nullptr,
                 [&](const std::vector<ResourceReward>& rewards, const std::vector<CardRarityType>& rarities) {
                     got = rewards;
                     called = true;
                     EXPECT_TRUE(rarities.empty());
                 });
    ASSERT_TRUE(called);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].count, 5);
    EXPECT_EQ(Coins(), 5);
    // The chest has left the user by now, so the `chest` reference must not be used from here on.
    EXPECT_EQ(user.FindItem<ChestItem>(), nullptr);
    EXPECT_EQ(service.calls, (std::vector<std::string>{"OpenChest 40010"}));
    EXPECT_EQ(openEvents.size(), 1u);
}

TEST_F(ChestManagerTest, ARewardNamingNoDescriptionIsSkippedAndLeftAsABreadcrumb) {
    // Empties the log first, so a line left by an earlier test cannot satisfy the search below.
    CrashlyticsLogger::Clear();
    service.rewards = {{kMeCoins, 5}, {987654, 3}};
    // A null callback is allowed; the rewards are still granted.
    manager.Open(Chest(), ChestOpenMethod::Unknown, nullptr, nullptr);
    EXPECT_EQ(Coins(), 5);
    bool logged = false;
    for (const std::string& line : CrashlyticsLogger::Recent()) logged |= line.find("987654") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ChestManagerTest, AFailedOpeningLeavesTheChestAndGrantsNothing) {
    // The answer is parked and never run, so the chest must stay and the callback must stay
    // silent: nothing is taken or granted on the strength of the request alone.
    service.answerAtOnce = false;
    ChestItem& chest = Chest();
    int called = 0;
    manager.Open(chest, ChestOpenMethod::Unknown, nullptr, [&](auto&, auto&) { ++called; });
    EXPECT_EQ(called, 0);
    EXPECT_NE(user.FindItem<ChestItem>(), nullptr);
    // A chest that cannot be rerolled is collected at once, with nothing sent.
    int collected = 0;
    // The callback runs before `Collect` returns, and the null result fits a call that made no
    // request. The one logged call is the earlier `Open`.
    EXPECT_EQ(manager.Collect(chest, ChestOpenMethod::Unknown, nullptr, nullptr, [&] { ++collected; }), nullptr);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(service.calls.size(), 1u);
}

// Each case gets the fixture as a parameter and starts from a user cleared by the loop at the end,
// so cases may be reordered or added freely.
TEST_F(ChestManagerTest, QueuedChestsMoveThroughTheirStates) {
    struct Case {
        const char* name;
        std::function<void(ChestManagerTest&)> run;
    };
    const std::vector<Case> cases{
        {"a second ordinary chest cannot start; a persisted one can",
         [](ChestManagerTest& t) {
             QueuedChestItem& first = t.Queued(kWoodQueued, 0);
             QueuedChestItem& second = t.Queued(kWoodQueued, 1);
             QueuedChestItem& daily = t.Queued(kDailyQueued, 2);
             EXPECT_TRUE(t.manager.TryStart(first));
             // The refused start is also silent: the list below holds the first chest and the
             // daily one, with nothing for slot 1.
             EXPECT_FALSE(t.manager.TryStart(second));
             EXPECT_TRUE(t.manager.TryStart(daily));
             EXPECT_EQ(first.state(t.clock.now), ChestState::Unlocking);
             EXPECT_EQ(t.service.calls,
                       (std::vector<std::string>{"StartQueuedChest 40011@0", "StartQueuedChest 40012@2"}));
         }},
        {"an unstarted timer's skip costs its whole duration",
         [](ChestManagerTest& t) {
             QueuedChestItem& chest = t.Queued(kWoodQueued, 0);
             // Two more than the price of 10, so the balance left shows that exactly the price was
             // taken.
             t.user.AddItem(t.db.Item(kMePaid), 12);
             ChestOpenMethod method = ChestOpenMethod::Unknown;
             ChestItem* opened = nullptr;
             int paid = 0;
             ASSERT_TRUE(t.manager.TryBuySkipToOpen(
                 chest, [&](ChestItem* item, ChestOpenMethod m, const std::vector<ResourceCostDescription>& costs) {
                     opened = item;
                     method = m;
                     for (const auto& cost : costs) paid += cost.count;
                 }));
             EXPECT_EQ(paid, 10);  // 20 an hour for half an hour
             EXPECT_EQ(t.Gems(), 2);
             EXPECT_EQ(method, ChestOpenMethod::Gems);
             // The callback receives the ordinary chest that replaces the queued one, and the user
             // no longer holds the queued one.
             ASSERT_NE(opened, nullptr);
             EXPECT_EQ(opened->itemDescription()->id, kWoodChest);
             EXPECT_FALSE(t.user.HasItem(kWoodQueued));
             EXPECT_EQ(t.service.calls, (std::vector<std::string>{"BuySkipToOpenQueuedChest 40011@0"}));
         }},
        {"an unaffordable skip changes nothing",
         [](ChestManagerTest& t) {
             // The loop has removed all gems, so the price of 10 cannot be met. The chest must
             // stay and no request may go out.
             QueuedChestItem& chest = t.Queued(kWoodQueued, 0);
             EXPECT_FALSE(t.manager.TryBuySkipToOpen(chest, nullptr));
             EXPECT_TRUE(t.user.HasItem(kWoodQueued));
             EXPECT_TRUE(t.service.calls.empty());
         }},
        {"a finished persisted chest opens and stays in its slot, restarted",
         [](ChestManagerTest& t) {
             QueuedChestItem& daily = t.Queued(kDailyQueued, 1);
             ASSERT_TRUE(t.manager.TryStart(daily));
             EXPECT_FALSE(t.manager.TryOpen(daily, nullptr));  // still unlocking
             // Exactly the daily chest's 600 seconds: the timer counts as finished at its end
             // instant, not just after it.
             t.clock.now = t.clock.now.AddSeconds(600);
             ChestOpenMethod method = ChestOpenMethod::Unknown;
             ASSERT_TRUE(t.manager.TryOpen(daily, [&](ChestItem*, ChestOpenMethod m) { method = m; }));
             EXPECT_EQ(method, ChestOpenMethod::Time);
             EXPECT_TRUE(t.user.HasItem(kDailyQueued));
             EXPECT_EQ(daily.slotIndex, 1);
             // Opening started the next round at the current time, so the same chest is unlocking
             // again without a new `TryStart`.
             EXPECT_EQ(daily.state(t.clock.now), ChestState::Unlocking);
             EXPECT_TRUE(t.user.HasItem(kWoodChest));
             // Only the last entry is compared, since the start was logged before it. The slot is
             // still 1 when the opening is reported.
             EXPECT_EQ(t.service.calls.back(), "OpenQueuedChest 40012@1");
         }},
        {"an upgrade keeps its slot and resets its timer",
         [](ChestManagerTest& t) {
             QueuedChestItem& chest = t.Queued(kWoodQueued, 2);
             ASSERT_TRUE(t.manager.TryStart(chest));
             // Exactly the offer's price, so the gems end at 0.
             t.user.AddItem(t.db.Item(kMePaid), 5);
             std::vector<ResourceCostDescription> spent;
             // The subscription is declared after `spent` and so ends before the vector its
             // handler writes to.
             auto spending = t.manager.SpendCurrencyEvent.Subscribe(
                 [&](std::vector<ResourceCostDescription> costs) { spent = std::move(costs); });
             UpgradeQueuedChestItem* offer = nullptr;
             // Finding the offer and paying for it are separate steps: this call hands over the
             // offer, and the gems go with `BuyUpgrade`.
             ASSERT_TRUE(t.manager.TryUpgrade(chest, [&](QueuedChestItem*, UpgradeQueuedChestItem* o) { offer = o; }));
             ASSERT_NE(offer, nullptr);
             QueuedChestItem* upgraded = nullptr;
             t.manager.BuyUpgrade(chest, [&](QueuedChestItem* c, const std::vector<ResourceCostDescription>&) {
                 upgraded = c;
             });
             ASSERT_NE(upgraded, nullptr);
             EXPECT_EQ(upgraded->id(), kGoldQueued);
             EXPECT_EQ(upgraded->slotIndex, 2);
             // The chest was already unlocking; the upgrade discards that progress and it has to
             // be started again.
             EXPECT_EQ(upgraded->state(t.clock.now), ChestState::Locked);
             EXPECT_EQ(t.Gems(), 0);
             ASSERT_EQ(spent.size(), 1u);
             EXPECT_EQ(spent[0].count, 5);
             // The cooldown runs: no new offer.
             QueuedChestItem& another = t.Queued(kWoodQueued, 1);
             // The clock has not moved since the purchase, and the new chest is of the kind that
             // was offered an upgrade a moment ago, so the cooldown is what refuses it.
             EXPECT_FALSE(t.manager.TryUpgrade(another, nullptr));
         }},
        {"queueing with every slot taken sends nothing",
         [](ChestManagerTest& t) {
             // There are three slots, 0 to 2. The extra chest keeps -1 and remains with the user.
             for (int slot = 0; slot < 3; ++slot) t.Queued(kWoodQueued, slot);
             QueuedChestItem& extra = t.Queued(kWoodQueued, -1);
             EXPECT_FALSE(t.manager.TryQueue(extra));
             EXPECT_EQ(extra.slotIndex, -1);
             EXPECT_TRUE(t.service.calls.empty());
         }},
        {"a new chest takes the lowest free slot",
         [](ChestManagerTest& t) {
             t.Queued(kWoodQueued, 0);
             QueuedChestItem& next = t.Queued(kWoodQueued, -1);
             EXPECT_TRUE(t.manager.TryQueue(next));
             EXPECT_EQ(next.slotIndex, 1);
             EXPECT_EQ(t.service.calls, (std::vector<std::string>{"QueueChest 40011@1"}));
         }},
    };
    // Resets everything a case can leave behind that the next one depends on. References taken by
    // one case are void after this, so cases must not share them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveAll<QueuedChestItem>();
        RemoveAll<ChestItem>();
        RemoveAll<UpgradeQueuedChestItem>();
        // Asks for removal only when there are gems, so a removal of zero is never requested.
        if (int gems = Gems(); gems > 0) user.TryRemoveItem(db.Item(kMePaid), gems);
        service.calls.clear();
        // One case moves the clock on by 600 seconds; without this, later cases would start from
        // that time.
        clock.now = DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
        c.run(*this);
    }
}

}  // namespace
}  // namespace chest_manager_test
}  // namespace brenmoor
