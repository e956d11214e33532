// What a completed store purchase queues: the reveal and snake screens at the front in reverse
// order of the granted items, a gem-only product's purchase-complete screen, the guild gift
// share screen of a plain product at the back, and the re-raised success in every case.
#include "meta/IapRewardManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/GameActionQueue.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/BaseItem.h"
#include "data/items/Chests.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemDescription.h"
#include "data/items/MetaDescriptions.h"
#include "meta/PurchaseEventManager.h"
#include "meta/flows/MetaGameActions.h"
#include "meta/shop/ShopGameActions.h"
#include "services/store/Store.h"

namespace brenmoor {
namespace iap_reward_manager_test {

// Stands in for whatever action a test needs to recognise: it does nothing when started and is
// told apart by its label alone.
class Named final : public IGameAction {
public:
    explicit Named(std::string name) : name(std::move(name)) {}
    void Start() override {}
    std::string name;
};

struct Fixture {
    Fixture() {
        chestDescription.id = 501;
        snakeDescription.id = 502;
        gemsDescription.id = IapRewardManager::GEMS_ID;
        coinsDescription.id = 10030;
        chest = chestDescription.CreateItem();
        snake = snakeDescription.CreateItem();
        gems = std::make_shared<BaseItem>(&gemsDescription);
        gems2 = std::make_shared<BaseItem>(&gemsDescription);
        coins = std::make_shared<BaseItem>(&coinsDescription);
        // Set before the first enqueue, because the test reads the screens while they wait in the
        // queue.
        queue.paused = true;
        // A marker for work queued before the purchase: names listed ahead of it were put at the
        // front, names after it at the back.
        queue.EnqueueGameAction(std::make_shared<Named>("earlier"));
        completed = rewards.IAPPurchaseCompleteEvent.Subscribe(
            [this](const std::vector<BaseItem*>& items) { raised.push_back(items); });
    }
    // Runs while the queue and the event manager are still alive. In the test that destroys the
    // manager itself this is the second call, so Destroy must bear being repeated.
    ~Fixture() { rewards.Destroy(); }

    // The queue, front to back.
    std::vector<std::string> Queued() const {
        std::vector<std::string> names;
        // The search serves as a visitor: the predicate notes a name and returns false, so the
        // search never stops at a match and goes through the whole queue. An action of a type not
        // tested here adds no name.
        queue.HasQueuedGameAction([&](IGameAction* action) {
            if (auto* n = dynamic_cast<Named*>(action)) names.push_back(n->name);
            // A chest counts as the expected one only with the Gems open method and this fixture's
            // chest item. Anything else yields "other chest", which fails the comparison with a
            // readable name.
            if (auto* c = dynamic_cast<OpenChestGameAction*>(action))
                names.push_back(c->openMethod == ChestOpenMethod::Gems && c->chestItem == chest.get() ? "chest"
                                                                                                      : "other chest");
            if (auto* s = dynamic_cast<SnakeUnlockedGameAction*>(action))
                names.push_back(s->snake == &snakeDescription ? "snake" : "other snake");
            if (auto* p = dynamic_cast<ShowPurchaseCompleteGameAction*>(action))
                names.push_back(p->purchasable == &product ? "complete" : "other complete");
            return false;
        });
        return names;
    }

    // The gem and coin items are built from pointers to their descriptions, so the descriptions
    // are declared first and destroyed last.
    ChestItemDescription chestDescription;
    SnakeSkinItemDescription snakeDescription;
    ItemDescription gemsDescription;
    ItemDescription coinsDescription;
    std::shared_ptr<BaseItem> chest, snake, gems, gems2, coins;
    IapDescription product;
    BattlePassIapDescription premiumPass;
    StoreProduct storeProduct{"sku.1", "tx-9", std::nullopt, "", ""};
    GameActionQueue queue;
    PurchaseEventManager events{nullptr, &queue};
    std::vector<std::string> shared;
    // The share screen comes from this injected factory, which also records the transaction id it
    // was given.
    IapRewardManager rewards{&events, &queue,
                             [this](const IapDescription& description, const std::string& transactionId) {
                                 shared.push_back(transactionId);
                                 return std::make_shared<Named>(&description == &product ? "share" : "other share");
                             }};
    // One entry for each time the event is raised, so the size shows a missing or doubled raise.
    std::vector<std::vector<BaseItem*>> raised;
    // Declared last and so released first, before the manager it listens to and the vector its
    // handler fills.
    engine::Subscription completed;
};

TEST(IapRewardManagerTest, APurchaseQueuesItsScreensInOrder) {
    struct Case {
        const char* name;
        int purchasable;  // 0 none, 1 the plain product, 2 the premium pass
        std::vector<std::string> granted;
        std::vector<std::string> queued;
    };
    // In the first case the chest goes in front of "earlier", then the snake in front of the
    // chest, and the share screen goes to the back. The purchase-complete screen needs exactly one
    // granted item, a gem stack. The premium pass queues nothing even with a chest and a snake
    // granted, while a null description still queues the chest.
    const std::vector<Case> cases = {
        {"snake before chest", 1, {"chest", "snake"}, {"snake", "chest", "earlier", "share"}},
        {"gems only", 1, {"gems"}, {"complete", "earlier", "share"}},
        {"two gem stacks are not gems only", 1, {"gems", "gems2"}, {"earlier", "share"}},
        {"gems beside coins", 1, {"coins", "gems"}, {"earlier", "share"}},
        {"nothing granted", 1, {}, {"earlier", "share"}},
        {"the premium pass", 2, {"chest", "snake"}, {"earlier"}},
        {"no description", 0, {"chest", "coins"}, {"chest", "earlier"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        std::vector<BaseItem*> items;
        for (const std::string& name : c.granted)
            items.push_back(name == "chest"   ? f.chest.get()
                            : name == "snake" ? f.snake.get()
                            : name == "gems"  ? f.gems.get()
                            : name == "gems2" ? f.gems2.get()
                                              : f.coins.get());
        const PurchasableDescription* purchasable = c.purchasable == 1   ? &f.product
                                                    : c.purchasable == 2 ? &f.premiumPass
                                                                         : nullptr;
        // Raised directly on the event manager, which has no purchase manager here; the results
        // are read straight after, so handling must be synchronous.
        f.events.PurchaseSuccessEvent.Invoke(purchasable, f.storeProduct, items);
        EXPECT_EQ(f.Queued(), c.queued);
        // Fatal on failure, since the next line reads the first entry.
        ASSERT_EQ(f.raised.size(), 1u) << "raised again in every case";
        EXPECT_EQ(f.raised[0], items);
        EXPECT_EQ(f.shared, c.purchasable == 1 ? std::vector<std::string>{"tx-9"} : std::vector<std::string>{});
    }
}

TEST(IapRewardManagerTest, ADestroyedManagerNoLongerListens) {
    Fixture f;
    // The event manager stays alive and still raises the purchase, so an unchanged queue proves
    // that the subscription is gone.
    f.rewards.Destroy();
    std::vector<BaseItem*> items{f.chest.get()};
    f.events.PurchaseSuccessEvent.Invoke(&f.product, f.storeProduct, items);
    EXPECT_EQ(f.Queued(), (std::vector<std::string>{"earlier"}));
    EXPECT_TRUE(f.raised.empty());
}

}  // namespace iap_reward_manager_test
}  // namespace brenmoor
