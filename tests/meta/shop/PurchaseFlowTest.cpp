/*
 * Drives a PurchaseManager and a PurchaseEventManager against a fake store, a hand-answered
 * validation service and an action queue, and checks grants, failures, remembered sources, price
 * text and analytics. A test usually calls Make, lets the store report a purchase and then answers
 * the grant request itself, so the state between those two steps can be inspected. Completions
 * reach the fixture through a subscription that copies them into plain records. Preferences, the
 * fail menu opener and the sent analytics events are static state shared with the code under test,
 * so the fixture sets them up before each test and detaches the first two afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/app/GameActionQueue.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/MetaDescriptions.h"
#include "data/saves/Prefs.h"
#include "engine/Preferences.h"
#include "meta/PurchaseEventManager.h"
#include "meta/PurchaseManager.h"
#include "meta/shop/ShopTestSupport.h"
#include "services/analytics/AnalyticsUtils.h"

namespace brenmoor::test {
namespace {

// Counts calls instead of drawing anything, so a test can check that a screen that was shown is
// also hidden again.
class RecordingLoadingScreen final : public ILoadingScreen {
public:
    void ShowLoadingScreen() override { ++shown; }
    void HideLoadingScreen() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

// One PurchaseCompletedEvent as plain values. Item ids are copied out instead of keeping the
// BaseItem pointers, so a record stays valid whatever happens to the items later.
struct Completion {
    std::optional<std::string> error;
    std::string transactionId;
    std::vector<int> itemIds;
};

class PurchaseFlowTest : public ::testing::Test {
protected:
    PurchaseFlowTest() {
        // The test name and process id keep tests that run in parallel processes apart. The
        // directory is still wiped before use, because a process id can come round again and leave
        // old preferences in place.
        dir = std::filesystem::temp_directory_path() /
              ("shop_purchase_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        prefs = std::make_unique<engine::Preferences>(dir);
        Prefs::Attach(prefs.get());
        // The event list is static and would otherwise still hold events of an earlier test in the
        // same process, which LastEvent could then find.
        AnalyticsUtils::ClearSentEvents();
        // Prices are in hundredths: 499 goes with "$4.99". Only three of the five SKUs that the
        // manager opens get a price here.
        store.SetProduct("40001", 499, "$4.99", "USD");
        store.SetProduct("40002", 99, "$0.99", "USD");
        store.SetProduct("43001", 299, "$2.99", "USD");
        failMenus.clear();
        // Takes the place of the fail menu: it records the error and reports the menu as closed at
        // once, so code that waits for the player to dismiss it can go on within the same call.
        PurchaseProductGameAction::SetFailMenuOpener([this](const std::string& error, std::function<void()> closed) {
            failMenus.push_back(error);
            if (closed) closed();
        });
    }
    ~PurchaseFlowTest() override {
        // The opener captures this, so it must be gone before the fixture is. After it the order
        // follows the dependencies: the event manager before the manager it was built on, then
        // Prefs is detached before its object is freed, and the directory goes last.
        PurchaseProductGameAction::SetFailMenuOpener(nullptr);
        // Both pointers are null in a test that never calls Make, such as the one for unreadable
        // stored sources.
        if (events) events->Destroy();
        if (manager) manager->Destroy();
        Prefs::Attach(nullptr);
        prefs.reset();
        std::filesystem::remove_all(dir);
    }
    // Builds both managers and by default brings them to the point where purchases work. The
    // subscription comes before the user is announced, so no completion can be missed. Announcing
    // the user is what makes the manager open the store, and CompleteInitialization is the store's
    // answer, so it has to come second. With initializeStore false the store has been asked but
    // has not answered.
    void Make(bool readyUser = true, bool initializeStore = true) {
        manager = std::make_unique<PurchaseManager>(main, &validation, &queue, &store, &loading, &clock);
        events = std::make_unique<PurchaseEventManager>(manager.get(), &queue);
        completed = manager->PurchaseCompletedEvent.Subscribe([this](const std::optional<std::string>& error,
                                                                     const StoreProduct& product,
                                                                     const std::vector<BaseItem*>& items) {
            Completion c{error, product.transactionId, {}};
            for (BaseItem* item : items) c.itemIds.push_back(item->itemDescription()->id);
            completions.push_back(c);
        });
        if (readyUser) main.UserReadyEvent.Invoke(&user);
        if (initializeStore) store.CompleteInitialization(true);
    }
    // Keeps overwriting the match while walking the list, so the newest event of that name wins.
    // The result is null when there is none.
    const SentAnalyticsEvent* LastEvent(const std::string& name) const {
        const SentAnalyticsEvent* found = nullptr;
        for (const SentAnalyticsEvent& e : AnalyticsUtils::sentEvents())
            if (e.name == name) found = &e;
        return found;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Preferences> prefs;
    ShopTestDatabase db;
    ShopClock clock;
    ShopMainController main;
    ShopValidationService validation;
    GameActionQueue queue;
    FakeStore store;
    RecordingLoadingScreen loading;
    BrenmoorLocalUser user;
    // Declared after the controller, services, queue, store and clock that the managers point to,
    // so that these outlive them when members are destroyed in reverse order.
    std::unique_ptr<PurchaseManager> manager;
    std::unique_ptr<PurchaseEventManager> events;
    engine::Subscription completed;
    std::vector<Completion> completions;
    std::vector<std::string> failMenus;
};

TEST_F(PurchaseFlowTest, OpensTheStoreWithTheWholeCatalogueWhenTheUserIsReady) {
    Make(true, false);
    EXPECT_EQ(store.initializedSkus(), (std::vector<std::string>{"40001", "40002", "40003", "gems_named", "43001"}));
    EXPECT_FALSE(manager->isInitialized());
}

TEST_F(PurchaseFlowTest, CompletedPurchasesAreGrantedOnceEachInArrivalOrder) {
    Make();
    store.CompletePurchase("40001", "T1");
    store.CompletePurchase("40002", "T2");
    // One grant at a time: the second waits in the queue.
    ASSERT_EQ(validation.grants.size(), 1u);
    EXPECT_EQ(validation.grants[0].transactionId, "T1");
    EXPECT_EQ(validation.grants[0].iapId, kIap499);
    // T1 left the queue when its grant started, so the one entry is T2.
    EXPECT_EQ(manager->queuedPurchases().size(), 1u);

    validation.AnswerGrant({{kShopPaid, 50}});
    // The size is 1 again, but it is another request: the answered one is taken out and the
    // manager asks for T2 during the same call.
    ASSERT_EQ(validation.grants.size(), 1u);
    EXPECT_EQ(validation.grants[0].transactionId, "T2");
    validation.AnswerGrant({});

    ASSERT_EQ(completions.size(), 2u);
    EXPECT_FALSE(completions[0].error);
    EXPECT_EQ(completions[0].transactionId, "T1");
    EXPECT_EQ(completions[0].itemIds, std::vector<int>{kShopPaid});
    EXPECT_EQ(completions[1].transactionId, "T2");
    EXPECT_EQ(user.GetItemCount(db.Get<ItemDescription>(kShopPaid), false), 50);
    IapTransactionItem* history = user.FindIapTransactionItem();
    ASSERT_NE(history, nullptr);
    // T2 counts as fulfilled although its grant brought no items.
    ASSERT_EQ(history->GetFulfilledCount(), 2);
    EXPECT_EQ(history->fulfilledTransactions[0].transactionId, "T1");
    EXPECT_EQ(history->fulfilledTransactions[0].time, clock.now.ToUnixMilliseconds());
    EXPECT_EQ(history->fulfilledTransactions[1].iapId, kIap099);

    // The store delivers T1 again: finished without a grant.
    store.CompletePurchase("40001", "T1");
    EXPECT_EQ(validation.Count("PurchaseIap:T1"), 1u);
    EXPECT_TRUE(validation.grants.empty());
    EXPECT_EQ(completions.size(), 2u);
    // T1 is listed twice because the repeated delivery is confirmed as well, even though it raises
    // no completion.
    EXPECT_EQ(store.confirmedTransactions(), (std::vector<std::string>{"T1", "T2", "T1"}));

    // The newest event belongs to T2, since the repeated T1 sent none. Its totals already include
    // both purchases: 499 + 99 = 598 hundredths, written as "5.98".
    const SentAnalyticsEvent* transaction = LastEvent("transaction");
    ASSERT_NE(transaction, nullptr);
    EXPECT_EQ(transaction->parameters.at("transactionCount"), "2");
    EXPECT_EQ(transaction->parameters.at("transactionLTV"), "5.98");
    EXPECT_EQ(transaction->parameters.at("transactionType"), "PURCHASE");
    EXPECT_EQ(transaction->parameters.at("iapOfferID"), "40002");
    EXPECT_EQ(transaction->parameters.at("transactionName"), "Gems099");
}

TEST_F(PurchaseFlowTest, APurchaseWithoutTransactionIdIsRefused) {
    Make();
    // Starting the purchase through the manager first leaves a pending description and a visible
    // loading screen, so the test can see that the refusal clears both.
    manager->PurchaseProduct(db.Get<IapDescription>(kIap499), TransactionUISource::Shop);
    store.CompletePurchase("40001", "");
    EXPECT_TRUE(validation.grants.empty());
    EXPECT_TRUE(manager->queuedPurchases().empty());
    EXPECT_TRUE(manager->pendingIapDescriptions().empty());
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].error, std::optional<std::string>("MissingTransactionId"));
    EXPECT_EQ(loading.hidden, 1);
    EXPECT_EQ(user.FindIapTransactionItem(), nullptr);
    EXPECT_NE(LastEvent("transactionFail"), nullptr);
}

TEST_F(PurchaseFlowTest, PurchasesWaitUntilProcessingIsAllowed) {
    bool tutorialDone = false;
    Make();
    // The predicate captures the flag by reference, so the manager sees the new value the next
    // time it asks.
    manager->canProcessPurchases = [&] { return tutorialDone; };
    store.CompletePurchase("40001", "T1");
    store.CompletePurchase("40002", "T2");
    EXPECT_TRUE(validation.grants.empty());
    EXPECT_EQ(manager->queuedPurchases().size(), 2u);
    // Asking for the next purchase directly does not get past the predicate.
    manager->ProcessNextPurchaseInQueue();
    EXPECT_TRUE(validation.grants.empty());
    tutorialDone = true;
    // Changing the flag notifies nobody, so the waiting purchases need this call to start.
    manager->ProcessNextPurchaseInQueue();
    ASSERT_EQ(validation.grants.size(), 1u);
    EXPECT_EQ(validation.grants[0].transactionId, "T1");
    manager->ProcessNextPurchaseInQueue();  // one in progress: nothing more
    EXPECT_EQ(validation.grants.size(), 1u);
}

TEST_F(PurchaseFlowTest, FailuresReachTheCallerAndTheQueueGoesOn) {
    Make();
    manager->PurchaseProduct(db.Get<IapDescription>(kIap499), TransactionUISource::Shop);
    store.FailPurchase("40001", PurchaseFailureReason::UserCancelled);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].error, std::optional<std::string>("UserCancelled"));
    // A failed attempt leaves neither a pending description nor a source behind that a later
    // purchase could pick up.
    EXPECT_TRUE(manager->pendingIapDescriptions().empty());
    EXPECT_FALSE(manager->purchasingUISource());
    EXPECT_EQ(LastEvent("transactionFail")->parameters.at("errorCode"), "UserCancelled");
    // A cancellation by the user goes through the fail menu opener like other errors.
    EXPECT_EQ(failMenus, std::vector<std::string>{"UserCancelled"});

    store.CompletePurchase("40001", "T1");
    store.CompletePurchase("40002", "T2");
    // The second argument is an error, so this answer refuses T1. The manager reports it and moves
    // on to T2 in the same call.
    validation.AnswerGrant({}, "ReceiptInvalid");
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[1].error, std::optional<std::string>("ReceiptInvalid"));
    ASSERT_EQ(validation.grants.size(), 1u);  // the next one started
    EXPECT_EQ(validation.grants[0].transactionId, "T2");
    // T2 is still unanswered here, so an absent history shows that the refused T1 was not
    // recorded.
    EXPECT_EQ(user.FindIapTransactionItem(), nullptr);
    // A refused grant is not confirmed, so the store delivers it again later.
    EXPECT_TRUE(store.confirmedTransactions().empty());
}

TEST_F(PurchaseFlowTest, TransactionSourcesAreRememberedUntilGranted) {
    Make();
    manager->PurchaseProduct(db.Get<IapDescription>(kIap499), TransactionUISource::PiggyBank);
    EXPECT_EQ(store.purchaseRequests(), std::vector<std::string>{"40001"});
    EXPECT_EQ(loading.shown, 1);
    // The transaction id is first known now, so this is the moment when the source given to
    // PurchaseProduct can be tied to T7.
    store.CompletePurchase("40001", "T7");
    EXPECT_EQ(manager->GetTransactionUISource("T7"), "PiggyBank");
    EXPECT_EQ(manager->GetTransactionUISource("other"), "Unknown");
    EXPECT_EQ(Prefs::GetString(PrefName::TransactionUISources), std::optional<std::string>(R"({"T7":"PiggyBank"})"));
    // A restart before the grant reads the stored sources back.
    {
        // Shares the stored preferences with the first manager and has the source without a
        // UserReadyEvent after its construction. It is destroyed before the grant is answered,
        // which leaves that answer to the fixture's manager.
        PurchaseManager restarted(main, &validation, &queue, &store, nullptr, &clock);
        EXPECT_EQ(restarted.GetTransactionUISource("T7"), "PiggyBank");
        restarted.Destroy();
    }
    validation.AnswerGrant({});
    EXPECT_EQ(LastEvent("transaction")->parameters.at("transactionUISource"), "PiggyBank");
    EXPECT_TRUE(manager->transactionUISources().empty());
    // The emptied map is written back as an empty object, so a restart after the grant finds no
    // stale source.
    EXPECT_EQ(Prefs::GetString(PrefName::TransactionUISources), std::optional<std::string>("{}"));
    EXPECT_EQ(loading.hidden, 1);

    // A purchase started nowhere in particular stores nothing.
    manager->PurchaseProduct(db.Get<IapDescription>(kIap099), TransactionUISource::Unknown);
    store.CompletePurchase("40002", "T8");
    EXPECT_EQ(manager->transactionUISources().count("T8"), 0u);
}

TEST_F(PurchaseFlowTest, UnreadableStoredSourcesLeaveTheMapEmpty) {
    // Three ways to be unreadable: no JSON at all, JSON that is not an object, and an object whose
    // value is a number instead of a source name. None may throw or leave an entry behind.
    for (const char* stored : {"not json", "[1,2]", R"({"T1":5})"}) {
        Prefs::SetString(PrefName::TransactionUISources, stored);
        PurchaseManager read(main, &validation, &queue, &store, nullptr, &clock);
        EXPECT_TRUE(read.transactionUISources().empty()) << stored;
        read.Destroy();
    }
}

// priceText is what the store shows for the 499 product, and value is the amount in hundredths to
// print in the same style.
struct FormatCase {
    const char* priceText;
    int64_t value;
    const char* expected;
};

// The store's own price text serves as the pattern: what surrounds the number stays in place and
// the number is replaced. A sample without decimals gives output without them, so 123450 is
// 1234.50 and rounds to 1,235. A sample with the sign behind keeps it there, while the number is
// grouped with commas and a decimal point even for "4,99": 1234567 becomes 12,345.67.
TEST_F(PurchaseFlowTest, LocalPricesFollowTheStoresNumberFormat) {
    // The literals are split after \xA5 because a hex escape takes in every hex digit that
    // follows, so the 1 of "1,200" would become part of it.
    const std::vector<FormatCase> cases = {
        {"$4.99", 999, "$9.99"},
        {"\xC2\xA5"
         "1,200",
         120000,
         "\xC2\xA5"
         "1,200"},
        {"\xC2\xA5"
         "1,200",
         123450,
         "\xC2\xA5"
         "1,235"},
        {"4,99 \xE2\x82\xAC", 1234567, "12,345.67 \xE2\x82\xAC"},
        {"USD 0.99", 5, "USD 0.05"},
    };
    for (const FormatCase& c : cases) {
        FakeStore priced;
        // The currency code matches none of the symbols, which shows that the output takes its
        // sign from the price text.
        priced.SetProduct("40001", 499, c.priceText, "XXX");
        PurchaseManager prices(main, &validation, &queue, &priced, nullptr, &clock);
        // Every pass builds a new manager, which has to hear of the user itself before its store
        // can answer.
        main.UserReadyEvent.Invoke(&user);
        priced.CompleteInitialization(true);
        EXPECT_EQ(prices.Format(c.value), c.expected) << c.priceText;
        prices.Destroy();
    }
    Make(true, false);
    // Until the store has answered there is no pattern, and Format falls back to dollars with two
    // decimals.
    EXPECT_FALSE(manager->currencyFormat());
    EXPECT_EQ(manager->Format(123456), "$1,234.56");
    store.CompleteInitialization(true);
    EXPECT_EQ(manager->currencyFormat(), std::optional<std::string>("${0}"));
    EXPECT_EQ(manager->GetLocalCurrencyPrice(499), std::optional<int64_t>(499));
    // Without a match the result is empty rather than 0, so a caller can tell a missing price from
    // a free one.
    EXPECT_FALSE(manager->GetLocalCurrencyPrice(0));
    EXPECT_FALSE(manager->GetLocalCurrencyPrice(1999));  // no price data
    EXPECT_FALSE(manager->GetLocalCurrencyPrice(12345));
    EXPECT_EQ(user.iapTransactionItem()->GetLocalCurrencyLifeTimeValue(*manager), 0);
    user.iapTransactionItem()->TryFulfillTransaction(kIap499, "a", clock.now);
    user.iapTransactionItem()->TryFulfillTransaction(kIap1999, "b", clock.now);
    // The 1999 purchase has no local price and adds nothing, so the sum is 499 and not 2498.
    EXPECT_EQ(user.iapTransactionItem()->GetLocalCurrencyLifeTimeValue(*manager), 499);
}

TEST_F(PurchaseFlowTest, PurchaseActionWaitsForTheStore) {
    Make(true, false);
    auto action = events->EnqueuePurchaseProductGameAction(db.Get<IapDescription>(kIap499), TransactionUISource::Shop);
    int ended = 0;
    action->EndEvent.Add([&](IGameAction*) { ++ended; });
    // The first update starts the action. As the store is not open yet, it shows the loading
    // screen and waits without requesting a purchase.
    queue.Update();
    EXPECT_EQ(loading.shown, 1);
    EXPECT_TRUE(store.purchaseRequests().empty());
    store.CompleteInitialization(false);
    EXPECT_EQ(loading.hidden, 1);
    EXPECT_EQ(failMenus, std::vector<std::string>{"purchaseManager_initialization_failed"});
    EXPECT_EQ(ended, 1);

    // A failed initialization is not final: a new action waits again and goes ahead once the store
    // answers with success.
    auto second = events->EnqueuePurchaseProductGameAction(db.Get<IapDescription>(kIap499), TransactionUISource::Shop);
    int secondEnded = 0;
    second->EndEvent.Add([&](IGameAction*) { ++secondEnded; });
    queue.Update();
    store.CompleteInitialization(true);
    EXPECT_EQ(store.purchaseRequests(), std::vector<std::string>{"40001"});
    // Sending the request does not end the action. It stays open until the purchase has been
    // delivered and its grant answered.
    EXPECT_EQ(secondEnded, 0);
    store.CompletePurchase("40001", "T1");
    validation.AnswerGrant({});
    EXPECT_EQ(secondEnded, 1);
}

TEST_F(PurchaseFlowTest, PerProductResults) {
    // Only text that is a number as a whole gives an id. "12x" yields -1 instead of 12, so a
    // partly numeric name cannot be taken for another product.
    EXPECT_EQ(PurchaseEventManager::GetProductId(StoreProduct{"40001", "", {}, "", ""}), 40001);
    EXPECT_EQ(PurchaseEventManager::GetProductId(StoreProduct{"gems_named", "", {}, "", ""}), -1);
    EXPECT_EQ(PurchaseEventManager::GetProductId(StoreProduct{"12x", "", {}, "", ""}), -1);
    EXPECT_EQ(PurchaseEventManager::GetProductId(StoreProduct{"", "", {}, "", ""}), -1);
    Make();
    std::vector<int> successes;
    int failures = 0;
    auto success = events->PurchaseSuccessEvent.Subscribe(
        [&](const PurchasableDescription* description, const StoreProduct&, const std::vector<BaseItem*>&) {
            // A null description is recorded as 0, so an unexpected success would show up in the
            // list instead of crashing the test.
            successes.push_back(description != nullptr ? description->id : 0);
        });
    auto failure = events->PurchaseFailedEvent.Subscribe([&] { ++failures; });
    store.CompletePurchase("40001", "T1");
    validation.AnswerGrant({});
    // The grant itself succeeds, but this name has no numeric product id, so the event manager
    // counts it as a failure and opens the fail menu.
    store.CompletePurchase("gems_named", "T2");
    validation.AnswerGrant({});
    EXPECT_EQ(successes, std::vector<int>{kIap499});
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(failMenus, std::vector<std::string>{""});
}

}  // namespace
}  // namespace brenmoor::test
