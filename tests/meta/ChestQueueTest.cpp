// The chest queue: slots, one ordinary unlock at a time, skip prices, opening (a persisted chest
// restarts), excess chests and upgrades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/services/IChestService.h"
#include "data/items/IChestQueueReports.h"
#include "data/items/LocalUser.h"
#include "data/items/QueuedChests.h"
#include "meta/MatchEndTestDatabase.h"
#include "meta/chests/ChestQueueActions.h"

namespace brenmoor {
namespace {

using namespace test;

// Exercises the queue rules directly on the chest items and on `ChestQueueActions`, without the
// chest manager. Every call takes the time as an argument, so a test reaches a later moment by
// passing `now.AddSeconds(...)`. Actions called on a chest item are reported through the
// process-wide `IChestQueueReports`, which this recorder fills in, while `ChestQueueActions`
// reports to the chest service it was given, or to none. The recorder writes each report as
// action, id and slot, for example "start 40011@0".
class RecordingReports final : public IChestQueueReports {
public:
    void StartQueuedChest(const QueuedChestItem& c) override { Add("start", c); }
    void OpenQueuedChest(const QueuedChestItem& c, const ChestItem*) override { Add("open", c); }
    void BuySkipToOpenQueuedChest(const QueuedChestItem& c, const ChestItem*) override { Add("skip", c); }
    void QueueChest(const QueuedChestItem& c) override { Add("queue", c); }
    void RemoveExcessQueuedChest(const QueuedChestItem& c) override { Add("remove", c); }
    std::vector<std::string> calls;

private:
    // The slot is read when the report arrives, so a chest removed as excess shows up as "@-1".
    void Add(const char* what, const QueuedChestItem& c) {
        calls.push_back(std::string(what) + " " + std::to_string(c.id()) + "@" + std::to_string(c.slotIndex));
    }
};

class ChestQueueTest : public ::testing::Test {
protected:
    // The reports object is a process-wide pointer to a member of this fixture. It is cleared in
    // the destructor, before that member dies, so later tests do not call into a destroyed object.
    ChestQueueTest() { IChestQueueReports::SetCurrent(&reports); }
    ~ChestQueueTest() override { IChestQueueReports::SetCurrent(nullptr); }

    // Sets the slot without going through `TryQueue`, which lets tests build states the rules
    // would refuse, such as slot 3.
    QueuedChestItem& Add(int id, int slot) {
        auto* chest = dynamic_cast<QueuedChestItem*>(user.AddItem(db.Item(id), 1).front());
        chest->slotIndex = slot;
        return *chest;
    }
    const ChestQueueDescription& Queue() { return *ChestQueueDescription::Get(); }
    // Gives 0 for an item the user does not hold, and dereferences the lookup only after the
    // check.
    int Count(int id) const { return user.HasItem(id) ? user.FindItem(id)->GetCount() : 0; }

    MatchEndTestDatabase db;
    RecordingReports reports;
    LocalUser user;
    // Constant on purpose: timers depend on the times passed in, so nothing here changes with the
    // real clock.
    const DateTime now = DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
};

TEST_F(ChestQueueTest, ChestsTakeTheLowestFreeSlotAndTheRestWaitAsExcess) {
    Add(kWoodQueued, 0);
    Add(kWoodQueued, 2);
    Add(kWoodQueued, 3);  // outside the slots: not counted as holding one
    QueuedChestItem& next = Add(kWoodQueued, -1);
    // Slots 0 and 2 are held and 3 is out of range, which leaves 1 as the lowest free one.
    EXPECT_EQ(next.GetFreeSlotIndex(), 1);
    EXPECT_FALSE(next.TryRemove());  // a slot is free
    EXPECT_TRUE(next.TryQueue());
    EXPECT_EQ(next.slotIndex, 1);
    EXPECT_FALSE(next.TryQueue());  // already in a slot
    // With slots 0, 1 and 2 held the queue is full, although the user had more than two chests
    // before this too: slots count, not chests.
    EXPECT_TRUE(Queue().IsQueueFull(user));
    EXPECT_FALSE(Queue().CanQueueChest(user));

    QueuedChestItem& excess = Add(kWoodQueued, -1);
    EXPECT_FALSE(excess.TryQueue());
    // Two chests are outside the slots, the one at 3 and this one; the one added last is returned.
    EXPECT_EQ(Queue().GetLastExcessQueuedChestItem(user), &excess);
    // The removal that was refused earlier for `next` is allowed here, because no slot is free any
    // more.
    EXPECT_TRUE(excess.TryRemove());
    // The successful `TryQueue` on the item left no entry; in this test only the removal is
    // reported.
    EXPECT_EQ(reports.calls, (std::vector<std::string>{"remove 40011@-1"}));
    int left = 0;
    for (QueuedChestItem* c : user.FindItems<QueuedChestItem>()) left += c != nullptr;
    // Those left are at slots 0, 1, 2 and 3; only the excess chest is gone.
    EXPECT_EQ(left, 4);
}

TEST_F(ChestQueueTest, OneOrdinaryChestUnlocksAtATimeButAPersistedOneMayStart) {
    QueuedChestItem& first = Add(kWoodQueued, 0);
    QueuedChestItem& second = Add(kWoodQueued, 1);
    QueuedChestItem& daily = Add(kDailyQueued, 2);
    QueuedChestItem& excess = Add(kWoodQueued, -1);
    EXPECT_EQ(first.state(now), ChestState::Locked);
    // Being persisted is what sets the daily chest apart: it may start by itself and beside a
    // running one.
    EXPECT_TRUE(daily.CanAutoStart());
    EXPECT_FALSE(first.CanAutoStart());
    EXPECT_TRUE(first.TryStart(now));
    EXPECT_EQ(first.state(now), ChestState::Unlocking);
    EXPECT_FALSE(first.CanStart(now));  // started
    // Refused because of the first chest, not because of its own state: it is locked and in a
    // slot.
    EXPECT_FALSE(second.CanStart(now));
    EXPECT_FALSE(excess.CanStart(now));  // not in a slot
    EXPECT_TRUE(daily.TryStart(now));
    EXPECT_EQ(reports.calls, (std::vector<std::string>{"start 40011@0", "start 40012@2"}));
    // The first one runs out: the second may start.
    const DateTime later = now.AddSeconds(1800);
    EXPECT_EQ(first.state(later), ChestState::Unlocked);
    EXPECT_TRUE(first.CanOpen(later));
    // The first chest need not be opened to make way; it is enough that its timer has run out.
    EXPECT_TRUE(second.CanStart(later));
    EXPECT_EQ(first.GetOpenTime(), now.AddSeconds(1800));
}

TEST_F(ChestQueueTest, TheSkipPriceIsRoundedUpAndFallsWithTheTimer) {
    struct Row {
        // Fractional, so that a row can fall within the last second.
        double elapsed;
        int cost;
    };
    // 20 cash an hour on a 30-minute timer.
    const std::vector<Row> rows = {{0, 10}, {1799, 1}, {1799.5, 1}, {1620, 1}, {1619, 2}, {1800, 0}, {5000, 0}};
    QueuedChestItem& chest = Add(kWoodQueued, 0);
    // The price is the time left times 20 / 3600, rounded up, so one cash covers 180 seconds. At
    // 1620 s exactly 180 s remain and it costs 1; at 1619 s there are 181 s, about 1.006, which
    // costs 2. From 1800 s on it is 0 and does not go negative.
    ASSERT_TRUE(chest.TryStart(now));
    for (const Row& row : rows)
        EXPECT_EQ(chest.GetSkipCost(now.AddSeconds(row.elapsed)), row.cost) << row.elapsed << " s in";
}

TEST_F(ChestQueueTest, BuyingTheSkipDeductsOnlyWhenAffordable) {
    QueuedChestItem& chest = Add(kWoodQueued, 0);
    ASSERT_TRUE(chest.TryStart(now));
    user.AddItem(db.Item(kMePromo), 4);
    std::vector<ResourceCostDescription> deducted;
    // Holding 4 of the 10 needed takes nothing at all: there is no part payment, and the list of
    // deductions stays empty.
    EXPECT_FALSE(chest.TryBuySkipToOpen(now, deducted));  // 10 needed
    EXPECT_TRUE(deducted.empty());
    EXPECT_EQ(user.FindItem(kMePromo)->GetCount(), 4);
    // The 6 paid and 4 promotional units add up to 10, so the price may be met from both kinds
    // together.
    user.AddItem(db.Item(kMePaid), 6);
    EXPECT_TRUE(chest.TryBuySkipToOpen(now, deducted));
    // Accepts both outcomes for a used-up stack, an item that is gone or one with a count of 0.
    EXPECT_FALSE(user.HasItem(kMePaid) && user.FindItem(kMePaid)->GetCount() > 0);
    EXPECT_TRUE(chest.CanOpen(now));
    // Unlocked at the very time it was started: the skip and not the clock made it so, which is
    // why no open time is left.
    EXPECT_EQ(chest.state(now), ChestState::Unlocked);
    EXPECT_FALSE(chest.GetOpenTime().has_value());        // skipped
    EXPECT_FALSE(chest.TryBuySkipToOpen(now, deducted));  // already skipped
}

// What the chest service hears of a bought skip, and what the user held at that moment.
class RecordingChestService final : public IChestService {
public:
    // Only the skip is overridden besides the names; every other request keeps the behaviour
    // inherited from the interface.
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    void BuySkipToOpenQueuedChest(const QueuedChestItem& chest, const ChestItem* chestItem) override {
        // Looks the chest up through its owner at the moment of the report and compares addresses.
        // This shows whether the opening took place before or after the service was told.
        const bool stillOwned = chest.owner != nullptr && chest.owner->FindItem<QueuedChestItem>(chest.id()) == &chest;
        calls.push_back("skip " + std::to_string(chest.id()) + "@" + std::to_string(chest.slotIndex) + " gave " +
                        (chestItem != nullptr ? std::to_string(chestItem->itemDescription()->id) : "none") +
                        (stillOwned ? " queued" : " gone"));
    }
    std::vector<std::string> calls;

private:
    std::string name_ = "ChestService";
};

TEST_F(ChestQueueTest, ABoughtSkipOpensTheChestThenReportsTheChestItGave) {
    // One row runs the whole purchase. "gone" in a report means the queued chest had already left
    // the user, and "queued" that it was still held.
    struct Row {
        const char* name;
        int queuedId;
        int promo;
        const char* report;  // empty: nothing reported
        int promoLeft;
    };
    // 30 minutes on the wood timer at 20 an hour: 10; 10 minutes on the daily one: 4.
    const std::vector<Row> rows = {
        {"one-off chest", kWoodQueued, 10, "skip 40011@0 gave 40010 gone", 0},
        {"persisted chest", kDailyQueued, 5, "skip 40012@0 gave 40010 queued", 1},
        {"unaffordable", kWoodQueued, 9, "", 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // New for each row, so its calls start empty and can be compared as a whole.
        RecordingChestService service;
        ChestQueueActions actions(&service);
        QueuedChestItem& chest = Add(row.queuedId, 0);
        ASSERT_TRUE(chest.TryStart(now));
        user.AddItem(db.Item(kMePromo), row.promo);
        std::vector<ResourceCostDescription> deducted;
        ChestItem* opened = actions.TryBuySkipToOpen(chest, now, deducted);
        // Derived from the expected report, so a row cannot expect a payment without a report or
        // the reverse.
        const bool paid = std::string(row.report) != "";
        EXPECT_EQ(opened != nullptr, paid);
        EXPECT_EQ(service.calls, paid ? std::vector<std::string>{row.report} : std::vector<std::string>{});
        EXPECT_EQ(deducted.empty(), !paid);
        EXPECT_EQ(Count(kMePromo), row.promoLeft);
        if (opened != nullptr) {
            EXPECT_EQ(opened->itemDescription()->id, kWoodChest);
        }
        // Clear the user for the next row.
        std::vector<BaseItem*> left;
        // Raw pointers are gathered first, because removal changes the list being walked. Without
        // this clean-up the next chest would share slot 0 with a persisted one.
        for (const auto& item : user.items()) left.push_back(item.get());
        for (BaseItem* item : left) user.TryRemoveItem(item);
    }
}

TEST_F(ChestQueueTest, OpeningGivesAChestAndAPersistedOneRestartsInItsSlot) {
    QueuedChestItem& wood = Add(kWoodQueued, 0);
    QueuedChestItem& daily = Add(kDailyQueued, 1);
    ChestItem* opened = nullptr;
    // A failed opening leaves the output pointer as it was, here null.
    EXPECT_FALSE(daily.TryOpen(now, opened));  // not started
    EXPECT_EQ(opened, nullptr);
    ASSERT_TRUE(daily.TryStart(now));
    ASSERT_TRUE(wood.TryStart(now));
    // Long enough for both: the daily timer needs 600 seconds and the wood one 1800.
    const DateTime later = now.AddSeconds(1800);
    ASSERT_TRUE(daily.TryOpen(later, opened));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->itemDescription()->id, kWoodChest);
    EXPECT_EQ(daily.slotIndex, 1);
    EXPECT_EQ(daily.state(later), ChestState::Unlocking);  // restarted at once
    // The new round counts from the opening at 1800 s, not from the moment the first one ran out
    // at 600 s, so the full 600 seconds remain.
    EXPECT_EQ(daily.GetTimeLeft(later), 600.0f);
    ASSERT_TRUE(wood.TryOpen(later, opened));
    EXPECT_FALSE(user.HasItem(kWoodQueued));
    // The same object goes on in the queue; opening a persisted chest does not replace it, so
    // references to it stay good.
    EXPECT_EQ(user.FindItem<QueuedChestItem>(kDailyQueued), &daily);
    int chests = 0;
    for (BaseItem* c : user.FindItems(kWoodChest)) chests += c != nullptr;
    EXPECT_EQ(chests, 2);
    // The report still names slot 0, although the wood chest has left the user by the time this is
    // checked.
    EXPECT_EQ(reports.calls.back(), "open 40011@0");
}

TEST_F(ChestQueueTest, AnUpgradedChestKeepsItsSlotWithAFreshTimer) {
    QueuedChestItem& chest = Add(kWoodQueued, 2);
    ASSERT_TRUE(chest.TryStart(now));
    // Changes the chest in place: the address and slot stay, while the id and timer length become
    // those of the gold chest. The running timer is dropped, so the chest is locked again.
    chest.CopyItemDescriptionUpgrade(db.Get<QueuedChestItemDescription>(kGoldQueued));
    EXPECT_EQ(chest.id(), kGoldQueued);
    EXPECT_EQ(chest.slotIndex, 2);
    EXPECT_EQ(chest.state(now), ChestState::Locked);
    EXPECT_EQ(chest.unlockAppointment.duration, 3600.0f);
    EXPECT_EQ(user.FindItem<QueuedChestItem>(kGoldQueued), &chest);
    EXPECT_FALSE(user.HasItem(kWoodQueued));

    // Saved and read back: slot and timer.
    ASSERT_TRUE(chest.TryStart(now));
    // The copy has no owner and takes its slot and timer from the saved node alone. The open time
    // matches the original's, so the moment of starting survives saving and not just the duration.
    std::unique_ptr<ItemNode> node = chest.WriteItemNode();
    QueuedChestItem copy(&db.Item(kGoldQueued));
    copy.ReadSaveData(*node);
    EXPECT_EQ(copy.slotIndex, 2);
    EXPECT_EQ(copy.state(now.AddSeconds(60)), ChestState::Unlocking);
    EXPECT_EQ(copy.GetOpenTime(), now.AddSeconds(3600));
}

TEST_F(ChestQueueTest, TheUpgradeOfferIsPaidFirstAndCoolsDown) {
    QueuedChestItem& chest = Add(kWoodQueued, 1);
    // Works without a service: offers, payment and queueing still take effect, and nothing is
    // sent.
    ChestQueueActions actions(nullptr);
    UpgradeQueuedChestItem* offer = actions.FindUpgradeOffer(chest, now);
    ASSERT_NE(offer, nullptr);
    std::vector<ResourceCostDescription> deducted;
    // The user holds no cash yet. A refused purchase leaves the chest as it was, and the same
    // offer can be paid for afterwards.
    EXPECT_FALSE(actions.TryBuyUpgrade(*offer, chest, now, false, deducted));  // 5 cash needed
    EXPECT_EQ(chest.id(), kWoodQueued);
    user.AddItem(db.Item(kMePromo), 5);
    EXPECT_TRUE(actions.TryBuyUpgrade(*offer, chest, now, false, deducted));
    EXPECT_EQ(chest.id(), kGoldQueued);
    EXPECT_EQ(chest.slotIndex, 1);
    EXPECT_EQ(Count(kMePromo), 0);
    // The cooldown runs: no offer for another wood chest until it has passed.
    QueuedChestItem& other = Add(kWoodQueued, 2);
    // The cooldown is checked against the time passed in: 60 seconds after the purchase there is
    // no offer, and after 3600 there is one again.
    EXPECT_EQ(actions.FindUpgradeOffer(other, now.AddSeconds(60)), nullptr);
    EXPECT_NE(actions.FindUpgradeOffer(other, now.AddSeconds(3600)), nullptr);
    // A queued chest joins a free slot and is reported.
    QueuedChestItem& fresh = Add(kWoodQueued, -1);
    // Slots 1 and 2 are held, so the lowest free slot is 0.
    EXPECT_TRUE(actions.TryQueue(fresh));
    EXPECT_EQ(fresh.slotIndex, 0);
}

TEST_F(ChestQueueTest, PlayersWithoutTheOffersAdvertPayTheReducedPrice) {
    QueuedChestItem& chest = Add(kWoodQueued, 1);
    ChestQueueActions actions(nullptr);
    UpgradeQueuedChestItem* offer = actions.FindUpgradeOffer(chest, now);
    ASSERT_NE(offer, nullptr);
    // Both price lists must exist before their first entries are read below.
    ASSERT_NE(offer->GetCosts(false), nullptr);
    ASSERT_NE(offer->GetCosts(true), nullptr);
    EXPECT_EQ(offer->GetCosts(false)->first()->GetCount(), 5);
    EXPECT_EQ(offer->GetCosts(true)->first()->GetCount(), 2);
    // Three units lie between the two prices, so the same purse fails at 5 and succeeds at 2,
    // leaving 1. The flag passed to `TryBuyUpgrade` alone decides which price applies.
    user.AddItem(db.Item(kMePromo), 3);
    std::vector<ResourceCostDescription> deducted;
    EXPECT_FALSE(actions.TryBuyUpgrade(*offer, chest, now, false, deducted));
    EXPECT_TRUE(actions.TryBuyUpgrade(*offer, chest, now, true, deducted));
    EXPECT_EQ(Count(kMePromo), 1);
    EXPECT_EQ(chest.id(), kGoldQueued);
}

}  // namespace
}  // namespace brenmoor
