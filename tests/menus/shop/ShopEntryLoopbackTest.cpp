// A free game-currency product bought over the online validation service: a cpp-httplib server
// on loopback receives one "PurchaseShopProduct" naming the product, and its answer's items
// reach the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/services/OnlineValidationService.h"
#include "core/app/GameActionQueue.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ShopProducts.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "tests/backend/BackendLoopback.h"

namespace brenmoor {
namespace shop_entry_loopback_test {

// The product costs 0 of item 10031 and has no cash cost, so it is free but still priced in game
// currency. Both items carry a stackable component with id 1, the same id under which the scripted
// answer sends its count.
constexpr const char* kDatabase = R"({"version": 1,
 "links": [
  {"id": 10029, "path": "Items/PaidGems", "typeName": "ItemDescription"},
  {"id": 10031, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 500, "path": "Shop/FreeGems", "typeName": "ShopProductDescription"}
 ],
 "descriptions": {
  "Items/PaidGems": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Shop/FreeGems": {"id": 500,
     "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 0}], "cashCosts": []},
     "rewards": {"resourceRewards": [{"resourceItemDescription": 10029, "count": 5}]}}
 }})";

// Connects a shop entry to a player, a queue and a validation service owned by the fixture, while
// the service's requests go to the scripted server. The entry gets them through the function
// stored in ShopEntryServices.
class ShopEntryLoopback : public testing::BackendLoopbackTest {
protected:
    void SetUp() override {
        BackendLoopbackTest::SetUp();
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        // The name given to Url is the folder that the recorded call is checked against in the
        // test.
        validation = std::make_unique<OnlineValidationService>(server.Url("ValidationService"), "key", manager);
        // The manager gets a raw pointer and the fixture keeps ownership, so the service has to
        // live as long as the manager may use it.
        manager->RegisterWebService(validation.get());
        queue.paused = true;
        // The context holds addresses of fixture members, so this function is valid only while the
        // fixture exists.
        ShopEntryServices::Get().source = [this] {
            ShopEntryContext context;
            context.localUser = &user;
            context.validationService = validation.get();
            context.gameActionQueue = &queue;
            return context;
        };
    }
    // Takes things down in the reverse order of SetUp, starting with the function that refers to
    // this fixture.
    void TearDown() override {
        ShopEntryServices::Get().source = nullptr;
        DescriptionDatabase::SetInstance(nullptr);
        BackendLoopbackTest::TearDown();
    }

    testing::ScriptedBackendServer server;
    BrenmoorLocalUser user;
    GameActionQueue queue;
    // Declared last and so destroyed first, before the server whose address it was given.
    std::unique_ptr<OnlineValidationService> validation;
};

TEST_F(ShopEntryLoopback, AFreeProductSendsOnePurchaseShopProductAndGrantsTheAnswer) {
    server.Answer("PurchaseShopProduct", R"({"rewardItems":[{"_t":"ItemNode","id":10029,"uid":7,)"
                                         R"("components":[{"_t":"StackableComponentNode","id":1,"count":5}]}]})");
    engine::GameObject* object = engine::GameObject::Create("Entry");
    auto* entry = object->AddComponent<ShopProductShopEntry>();
    // The entry is added to a bare object, so its button is assigned by hand before the product is
    // set.
    entry->buyButton = engine::GameObject::Create("BuyButton")->AddComponent<engine::Button>();
    std::vector<int> granted;
    // The callback keeps description ids instead of item pointers, so the later checks do not
    // depend on how long the items live.
    entry->SetPurchasable(DescriptionDatabase::instance().FindDescription<PurchasableDescription>(500),
                          [&granted](const std::vector<BaseItem*>& items) {
                              for (BaseItem* item : items) granted.push_back(item->itemDescription()->id);
                          });
    entry->buyButton->Press();
    // Press returns before the answer has arrived, and StepUntil then runs until the callback has
    // recorded an item.
    EXPECT_FALSE(entry->buyButton->interactable) << "waiting for the answer";
    ASSERT_TRUE(StepUntil([&] { return !granted.empty(); }));
    const auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].folder, "ValidationService");
    EXPECT_EQ(calls[0].function, "PurchaseShopProduct");
    // The argument is compared in serialized form, so the id has to be sent as a JSON number; a
    // string would come out with quotes.
    EXPECT_EQ(Json::Serialize(calls[0].Get("shopProductId")), "500");
    EXPECT_EQ(granted, std::vector<int>{10029});
    // The callback sees one item but the player's count is 5, because the answer is a single node
    // with a stack of 5.
    EXPECT_EQ(user.GetItemCount(*DescriptionDatabase::instance().FindDescription<ItemDescription>(10029), false), 5);
    EXPECT_TRUE(entry->buyButton->interactable);
}

}  // namespace shop_entry_loopback_test
}  // namespace brenmoor
