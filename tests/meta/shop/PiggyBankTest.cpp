/*
 * Drives the piggy bank through its time windows, claims and purchases. Raising the user-ready
 * event binds a user to the manager, which opens the current window and starts waiting for its
 * end; the tests then set the clock by hand and step the engine so that the wait can notice. A
 * purchase passes from the fake store to the validation service, and the answered grant reaches
 * the bank through the purchase events. The last test needs none of the managers and applies a
 * product's rewards straight to save nodes.
 */
#include <gtest/gtest.h>

#include "core/app/CoroutineManager.h"
#include "core/app/GameActionQueue.h"
#include "core/collections/IdPool.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemComponents.h"
#include "data/items/PiggyBankItems.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "meta/PiggyBankManager.h"
#include "meta/PurchaseEventManager.h"
#include "meta/PurchaseManager.h"
#include "meta/shop/ShopTestSupport.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::test {
namespace {

class PiggyBankTest : public engine::testing::EngineTest {
protected:
    PiggyBankTest() {
        CoroutineManager::ClearDestroyed();
        PurchaseProductGameAction::SetFailMenuOpener([](const std::string&, std::function<void()>) {});
        // The opener is static and captures this fixture, so the destructor has to clear it before
        // the fixture is gone.
        PiggyBankManager::SetConfirmMenuOpener([this](int coins) { confirmed.push_back(coins); });
        // The managers are built in order of dependence, each taking pointers to earlier ones, and
        // are destroyed in reverse.
        purchases = std::make_unique<PurchaseManager>(main, &validation, &queue, &store, nullptr, &clock);
        events = std::make_unique<PurchaseEventManager>(purchases.get(), &queue);
        piggy = std::make_unique<PiggyBankManager>(main, purchases.get(), events.get(), &clock);
        ready = piggy->ReadyEvent.Subscribe([this] { ++readies; });
        claimed = piggy->PiggyBankClaimedEvent.Subscribe([this] { ++claims; });
    }
    ~PiggyBankTest() override {
        piggy->Destroy();
        events->Destroy();
        purchases->Destroy();
        PiggyBankManager::SetConfirmMenuOpener(nullptr);
        PurchaseProductGameAction::SetFailMenuOpener(nullptr);
    }
    // Goes through the current manager, so it works only after a user is bound, and follows along
    // when a test swaps the manager.
    PiggyBankItem& bank() { return *piggy->piggyBankItem(); }
    void SetAmount(int amount) { bank().stackableComponent()->count(amount); }
    // Changing the clock alone resets nothing; the wait for the window's end gets its turn when
    // the engine steps.
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) engine.Step(0.02f);
    }

    ShopTestDatabase db;
    ShopClock clock;
    ShopMainController main;
    ShopValidationService validation;
    GameActionQueue queue;
    FakeStore store;
    BrenmoorLocalUser user;
    std::unique_ptr<PurchaseManager> purchases;
    std::unique_ptr<PurchaseEventManager> events;
    std::unique_ptr<PiggyBankManager> piggy;
    engine::Subscription ready;
    engine::Subscription claimed;
    int readies = 0;
    int claims = 0;
    // The coin count passed to the confirmation menu, one entry per opening.
    std::vector<int> confirmed;
};

TEST_F(PiggyBankTest, TheFirstReadyOpensTheCurrentWindow) {
    EXPECT_FALSE(piggy->isReady());
    main.UserReadyEvent.Invoke(&user);
    ASSERT_TRUE(piggy->isReady());
    EXPECT_EQ(readies, 1);
    EXPECT_EQ(bank().appointment.startTime, DateTime(2026, 1, 1, DateTimeKind::Utc));
    // 259200 seconds are three days, so this window ends on 4 January, the deadline the later
    // tests expect.
    EXPECT_FLOAT_EQ(bank().appointment.duration, 259200.0f);
    EXPECT_EQ(bank().amount(), 0);
}

TEST_F(PiggyBankTest, ClaimableFromTheLeastAmountWithinTheWindowUpToTheCap) {
    main.UserReadyEvent.Invoke(&user);
    store.CompleteInitialization(true);
    struct Case {
        int amount;
        bool claimable;
        bool full;
    };
    // Both limits are inclusive: 99 is one short of claimable, while 1000 is claimable and full at
    // once.
    for (const Case& c : std::vector<Case>{{99, false, false}, {100, true, false}, {1000, true, true}}) {
        SetAmount(c.amount);
        EXPECT_EQ(piggy->canClaim(), c.claimable) << c.amount;
        EXPECT_EQ(piggy->isFull(), c.full) << c.amount;
    }
    SetAmount(1500);
    EXPECT_EQ(bank().amount(), 1000);  // the stack never exceeds the capacity
    piggy->SetAmountBeforeGameRewards();
    // The snapshot takes the capped 1000, not the 1500 that was asked for.
    EXPECT_EQ(piggy->amountBeforeGameRewards(), 1000);

    // Holding the claim item is what marks the bank as claimed, and it blocks a further claim
    // although the amount would allow one.
    user.AddItem(db.Get<ItemDescription>(kPiggyClaim), 1);
    EXPECT_TRUE(piggy->isClaimed());
    EXPECT_FALSE(piggy->canClaim());
    EXPECT_EQ(piggy->ClaimPiggyBank(), nullptr);
    // Taken away again, so that the refusal below can come only from the window's end.
    user.TryRemoveItem(user.FindItem<PiggyBankClaimItem>());

    // The window is over although no reset ran yet.
    clock.now = DateTime(2026, 1, 4, 0, 0, 1, DateTimeKind::Utc);
    EXPECT_FALSE(bank().CanBeClaimed(clock.now));
    EXPECT_FALSE(piggy->canClaim());
    EXPECT_TRUE(bank().CanReset(clock.now));
}

TEST_F(PiggyBankTest, ClaimQueuesThePurchaseOnlyWhenTheStoreIsOpen) {
    main.UserReadyEvent.Invoke(&user);
    // Well above the least amount of 100, so the null result below is due to the closed store
    // alone.
    SetAmount(300);
    EXPECT_EQ(piggy->ClaimPiggyBank(), nullptr);
    EXPECT_EQ(queue.QueuedCount(), 0u);
    store.CompleteInitialization(true);
    // The returned action is the queued one as well; a caller must not enqueue it again.
    auto action = piggy->ClaimPiggyBank();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(queue.QueuedCount(), 1u);
    EXPECT_EQ(action->uiSource, TransactionUISource::PiggyBank);
    EXPECT_EQ(action->iapDescription->id, kPiggyIap);
}

TEST_F(PiggyBankTest, WindowEndEmptiesTheBankOnceAndWaitsForTheNextWindow) {
    main.UserReadyEvent.Invoke(&user);
    int resets = 0;
    auto reset = bank().ResetEvent.Subscribe([&] { ++resets; });
    SetAmount(500);
    // Added so that the reset can be seen to remove the claim item along with the coins.
    user.AddItem(db.Get<ItemDescription>(kPiggyClaim), 1);
    Frames();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(clock.lastWait, DateTime(2026, 1, 4, DateTimeKind::Utc));

    clock.now = DateTime(2026, 1, 4, 0, 0, 1, DateTimeKind::Utc);
    Frames();
    // One second past the end is enough for the reset, which empties the bank and lifts the
    // claimed state.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(bank().amount(), 0);
    EXPECT_FALSE(piggy->isClaimed());
    // Between windows the timer is not restarted, and the bank is not reset on every frame.
    EXPECT_EQ(bank().appointment.startTime, DateTime(2026, 1, 1, DateTimeKind::Utc));
    Frames(10);
    EXPECT_EQ(resets, 1);
    // Windows start a week apart, so after the one of 1 to 4 January the wait runs to 8 January.
    EXPECT_EQ(clock.lastWait, DateTime(2026, 1, 8, DateTimeKind::Utc));

    // The start of a window belongs to it: at exactly midnight the bank resets again and moves to
    // the new window, which ends on 11 January.
    clock.now = DateTime(2026, 1, 8, 0, 0, 0, DateTimeKind::Utc);
    Frames();
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(bank().appointment.startTime, DateTime(2026, 1, 8, DateTimeKind::Utc));
    EXPECT_EQ(clock.lastWait, DateTime(2026, 1, 11, DateTimeKind::Utc));
    // With the wait stopped, even a clock past 11 January brings no third reset.
    piggy->TryStopWaitForPiggyBankExpiration();
    clock.now = DateTime(2026, 1, 12, DateTimeKind::Utc);
    Frames();
    EXPECT_EQ(resets, 2);
}

TEST_F(PiggyBankTest, AWindowThatEndedWhileClosedEmptiesTheBankAtOnce) {
    struct Case {
        const char* what;
        DateTime restart;
        DateTime windowStart;  // after the restart
        DateTime wait;
    };
    // On 5 January no window is open, so the bank is emptied but keeps its old start. On 9 January
    // the window of the 8th is running, so the start moves there and the wait goes to its end.
    const std::vector<Case> cases = {
        {"between windows: reset, then wait for the next window", DateTime(2026, 1, 5, DateTimeKind::Utc),
         DateTime(2026, 1, 1, DateTimeKind::Utc), DateTime(2026, 1, 8, DateTimeKind::Utc)},
        {"in a later window: reset into it", DateTime(2026, 1, 9, DateTimeKind::Utc),
         DateTime(2026, 1, 8, DateTimeKind::Utc), DateTime(2026, 1, 11, DateTimeKind::Utc)},
    };
    std::vector<std::unique_ptr<BrenmoorLocalUser>> users;  // outlive the managers bound to them
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The saved bank of the last run: 500 coins, bought, in the window of 1 January.
        BrenmoorLocalUser& saved = *users.emplace_back(std::make_unique<BrenmoorLocalUser>());
        // Binds the saved user inside the first window, so its bank carries a start of 1 January
        // into the restart.
        clock.now = DateTime(2026, 1, 2, DateTimeKind::Utc);
        main.UserReadyEvent.Invoke(&saved);
        SetAmount(500);
        saved.AddItem(db.Get<ItemDescription>(kPiggyClaim), 1);
        clock.now = c.restart;
        auto restarted = std::make_unique<PiggyBankManager>(main, purchases.get(), events.get(), &clock);
        // The old manager is shut down before the swap; from then on bank() and the destructor use
        // the new one. The counters for ready and claimed stay tied to the first manager, so this
        // test does not read them.
        piggy->Destroy();
        std::swap(piggy, restarted);
        restarted.reset();
        main.UserReadyEvent.Invoke(&saved);
        Frames();
        EXPECT_EQ(bank().amount(), 0);
        EXPECT_FALSE(piggy->isClaimed());
        EXPECT_EQ(bank().appointment.startTime, c.windowStart);
        EXPECT_EQ(clock.lastWait, c.wait);
        // Ends this case's wait, so it cannot run on while the next case turns the clock back and
        // binds another user.
        piggy->TryStopWaitForPiggyBankExpiration();
    }
}

TEST_F(PiggyBankTest, APiggyPurchaseOpensTheConfirmationWithTheBanksCoins) {
    main.UserReadyEvent.Invoke(&user);
    store.CompleteInitialization(true);
    SetAmount(400);
    int bankClaims = 0;
    auto bankClaimed = bank().ClaimedEvent.Subscribe([&] { ++bankClaims; });

    // Another product leaves the bank alone.
    store.CompletePurchase("40001", "T1");
    // The purchase is settled when validation answers with the granted items, so the counters are
    // read after this call.
    validation.AnswerGrant({{kShopPaid, 50}});
    EXPECT_EQ(claims, 0);
    EXPECT_TRUE(confirmed.empty());

    // Coins the user already owns, to show that the confirmation reports the 400 granted and not
    // the total of 1400.
    user.AddItem(db.Get<ItemDescription>(kShopCoins), 1000);
    store.CompletePurchase("43001", "T2");
    validation.AnswerGrant({{kShopPaid, 10}, {kPiggyClaim, 1}, {kShopCoins, 400}});
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(bankClaims, 1);
    EXPECT_EQ(confirmed, std::vector<int>{400});
    EXPECT_EQ(bank().amount(), 400);  // unchanged until the window's reset
    EXPECT_TRUE(piggy->isClaimed());

    // The bank still holds 400, but this grant has no coins and the menu shows 0: the number comes
    // from the grant, not from the bank.
    store.CompletePurchase("43001", "T3");
    validation.AnswerGrant({{kShopPaid, 10}});
    EXPECT_EQ(confirmed, (std::vector<int>{400, 0}));
}

TEST_F(PiggyBankTest, PurchaseAddsRewardsClaimItemAndTheCollectedCoinsToTheUserRecord) {
    LocalUserNode node;
    // The bank and the rewards draw their uids from the same pool, which keeps the added items
    // distinct.
    IdPoolInt32 uids(1);
    auto bankNode = std::make_unique<ItemNode>();
    bankNode->id = kPiggy;
    bankNode->uid = uids.BorrowId();
    auto stack = std::make_unique<StackableComponentNode>();
    stack->id = 1;
    stack->count = 300;
    std::vector<std::unique_ptr<ItemComponentNode>> components;
    components.push_back(std::move(stack));
    bankNode->components = std::move(components);
    // Hands over ownership, so the node has to be complete before this call.
    LocalUserNodeExtensions::AddItem(node, std::move(bankNode));

    const auto& product = db.Get<PiggyBankIapDescription>(kPiggyIap);
    const std::vector<ItemNode*> added = product.ApplyRewards(node, uids);
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0]->id, kShopPaid);
    EXPECT_EQ(added[1]->id, kPiggyClaim);
    EXPECT_EQ(added[2]->id, kShopCoins);
    // The collected coins equal the bank's saved stack of 300; they come last, after the product's
    // own reward and the claim item.
    EXPECT_EQ(GetItemNodeCount(*added[2]), 300);
    EXPECT_NE(added[2]->uid, added[1]->uid);
}

}  // namespace
}  // namespace brenmoor::test
