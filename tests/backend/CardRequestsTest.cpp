// What the card menus send over the wire: a card bought with its price button and the seen
// cards of a closed menu, as the loopback server receives them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BackendLoopback.h"
#include "backend/services/OnlineValidationService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemComponents.h"
#include "data/saves/Json.h"
#include "engine/GameObject.h"
#include "menus/cards/CardMenus.h"
#include "menus/cards/CardSelectionMenu.h"
#include "menus/cards/ViewedItems.h"

namespace brenmoor {
namespace card_requests_test {
namespace {

// Red (101) costs 10 of item 10031, while Blue (102) has no price. Both have the viewed component.
const char* kDatabase = R"({"version": 1,
 "links": [
  {"id": 10031, "path": "Coins", "typeName": "ItemDescription"},
  {"id": 101, "path": "Colors/Red", "typeName": "SnakeSkinColorDescription"},
  {"id": 102, "path": "Colors/Blue", "typeName": "SnakeSkinColorDescription"}
 ],
 "descriptions": {
  "Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Colors/Red": {"id": 101, "componentDescriptions": [{"_t": "ItemViewedComponentDescription", "id": 1},
     {"_t": "CardComponentDescription", "id": 2, "cosmeticType": 2},
     {"_t": "ItemCostComponentDescription", "id": 3, "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 10}], "cashCosts": []}}]},
  "Colors/Blue": {"id": 102, "componentDescriptions": [{"_t": "ItemViewedComponentDescription", "id": 1}, {"_t": "CardComponentDescription", "id": 2}]}
 }})";

// Wires one validation service to the fixture's manager and hands it, with a local user, to the
// card menus through their global services.
class CardRequestsTest : public testing::BackendLoopbackTest {
protected:
    void SetUp() override {
        // The base goes first: it creates the manager that the service below is built with.
        BackendLoopbackTest::SetUp();
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        validation = std::make_unique<OnlineValidationService>(server.Url("ValidationService"), "key", manager);
        manager->RegisterWebService(validation.get());
        CardSelectionServices& services = CardSelectionServices::Get();
        // The services object is global, so whatever an earlier test left in it is cleared before
        // the two needed entries are set.
        services = {};
        services.localUser = [this] { return &user; };
        services.validationService = [this]() -> IValidationService* { return validation.get(); };
    }
    void TearDown() override {
        // The lambdas stored here capture this fixture, so they are removed before it goes away.
        CardSelectionServices::Get() = {};
        DescriptionDatabase::SetInstance(nullptr);
        BackendLoopbackTest::TearDown();
    }
    // Needs both: no request left in the manager's list and none under way.
    bool Idle() { return manager->requests().empty() && !manager->isRequestInProgress(); }
    // The body's own members, "key=value" in order, without the ones every request carries.
    static std::string Own(const testing::RecordedCall& call) {
        std::string own;
        // Kept in a local so that the object being looped over lives as long as the loop.
        const JsonValue parsed = call.Parameters();
        for (const auto& [key, value] : parsed.AsObject()) {
            if (key == "now" || key == "balanceVersionFull" || key == "requestId" || key == "clientVersion" ||
                key == "sendTime" || key == "platform")
                continue;
            // Values are written as JSON, so a string keeps its quotes and a list its brackets.
            own += (own.empty() ? "" : ",") + key + "=" + Json::Serialize(value);
        }
        return own;
    }

    testing::ScriptedBackendServer server;
    std::unique_ptr<OnlineValidationService> validation;
    BrenmoorLocalUser user;
};

TEST_F(CardRequestsTest, ABoughtCardAndTheSeenCardsGoAsTheirOwnBodies) {
    // Exactly the price of card 101.
    user.AddItem(*FindItemDescription(10031), 10);
    auto* button = engine::GameObject::Create("Buy")->AddComponent<BuyCosmeticButton>();
    button->Show(*FindItemDescription(101), nullptr);
    button->OnBuyClick();
    // Given to the user directly; it adds no call, as the expected count of two shows.
    user.AddItem(*FindItemDescription(102), 1);

    ViewedItems viewed(&user, validation.get());
    // Card 102 is added twice but sent once, at its first position: 102, 101, 102 becomes
    // [102,101].
    viewed.AddViewedItem(102);
    viewed.AddViewedItem(101);
    viewed.AddViewedItem(102);
    viewed.ApplyViewedItems();
    // A menu in which nothing was seen sends nothing; a request from here would make a third call.
    ViewedItems nothing(&user, validation.get());
    nothing.ApplyViewedItems();

    // The count rises as soon as the server receives a call, before the client has its answer, so
    // the wait also asks for an idle manager.
    ASSERT_TRUE(StepUntil([&] { return Idle() && server.CallCount() == 2; }));
    const auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].folder, "ValidationService");
    EXPECT_EQ(calls[0].function, "BuyCardItem");
    EXPECT_EQ(Own(calls[0]), "cardId=101");
    EXPECT_EQ(calls[1].function, "SetViewedItems");
    EXPECT_EQ(Own(calls[1]), "itemIds=[102,101]");
    // An integer requestId marks a request the manager can keep across a restart.
    for (const auto& call : calls) EXPECT_TRUE(call.Get("requestId").IsInt()) << call.function << " is storable";
}

}  // namespace
}  // namespace card_requests_test
}  // namespace brenmoor
