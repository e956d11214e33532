// The piggy bank's price ("?" until the store has started, a failed start included) and the
// limits whose crossing by a match opens the piggy-bank menu from the rewards entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/GameActionQueue.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/piggybank/PiggyBankScreens.h"
#include "meta/PiggyBankManager.h"
#include "meta/PurchaseEventManager.h"
#include "meta/PurchaseManager.h"
#include "meta/shop/ShopTestSupport.h"
#include "services/store/Store.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace piggy_bank_screens_test {
namespace {

// Builds the real purchase and piggy-bank managers over a fake store, in order of need: the event
// manager takes the purchase manager, and the piggy bank takes both.
class PiggyBankPriceTest : public engine::testing::EngineTest {
protected:
    PiggyBankPriceTest() {
        purchases = std::make_unique<PurchaseManager>(main, &validation, &queue, &store, nullptr, &clock);
        events = std::make_unique<PurchaseEventManager>(purchases.get(), &queue);
        piggy = std::make_unique<PiggyBankManager>(main, purchases.get(), events.get(), &clock);
        // Sent only once all three managers exist, so that each of them can hear it. The test then
        // asserts that the piggy bank is ready.
        main.UserReadyEvent.Invoke(&user);
        engine::GameObject* object = engine::GameObject::Create("Price");
        price = object->AddComponent<PiggyBankPriceText>();
        price->meshText = object->AddComponent<engine::Text>();
        price->piggyBankManager = piggy.get();
        price->purchaseManager = purchases.get();
    }
    // Shut down in the reverse order of creation, while the objects the managers point to are
    // still there.
    ~PiggyBankPriceTest() override {
        piggy->Destroy();
        events->Destroy();
        purchases->Destroy();
    }

    // Members are destroyed from the last to the first, so the managers go before the clock, queue
    // and store whose addresses they were given.
    test::ShopTestDatabase db;
    test::ShopClock clock;
    test::ShopMainController main;
    test::ShopValidationService validation;
    GameActionQueue queue;
    FakeStore store;
    BrenmoorLocalUser user;
    std::unique_ptr<PurchaseManager> purchases;
    std::unique_ptr<PurchaseEventManager> events;
    std::unique_ptr<PiggyBankManager> piggy;
    PiggyBankPriceText* price = nullptr;
};

// The text is initialised once, before the store has started, and is only read afterwards. That it
// turns from "?" to the store's own price string shows that it follows the store's state and does
// not keep its first answer.
TEST_F(PiggyBankPriceTest, UnknownUntilTheStoreHasStarted) {
    ASSERT_TRUE(piggy->isReady());
    store.SetProduct("43001", 299, "2,99 EUR", "EUR");
    price->Initialize(*piggy->piggyBankItem());
    EXPECT_EQ(price->text(), "?");
    store.CompleteInitialization(false);
    EXPECT_EQ(price->text(), "?") << "a failed start leaves the price unknown";
    store.Initialize({"43001"});
    store.CompleteInitialization(true);
    EXPECT_EQ(price->text(), "2,99 EUR");
}

// A limit is crossed when the amount was below it before and is at or above it now. So 1900 ->
// 2000 opens by just reaching the capacity, 2000 -> 2000 does not, 0 -> 499 stops one short, and
// 499 -> 2000 passes both limits at once.
TEST(PiggyBankRewardEntryLimits, AMatchOpensTheMenuOnlyWhenItCrossesALimit) {
    struct Case {
        int before;
        int now;
        bool opens;
    };
    // The least claimable amount 500, the capacity 2000.
    for (const Case& c : {Case{450, 520, true}, Case{520, 900, false}, Case{1900, 2000, true}, Case{2000, 2000, false},
                          Case{0, 499, false}, Case{499, 2000, true}}) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.now));
        EXPECT_EQ(PiggyBankRewardEntry::CrossedLimit(c.before, c.now, 500, 2000), c.opens);
    }
}

}  // namespace
}  // namespace piggy_bank_screens_test
}  // namespace brenmoor
