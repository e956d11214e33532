// The shop's buy buttons in the started game on the device's own backend: a game-currency
// product is confirmed, paid, answered with its items and applied; a store product goes
// through the device's store and the purchase flow and comes back granted.
#include <functional>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "core/collections/IdPool.h"
#include "data/items/ShopProducts.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "meta/PurchaseEventManager.h"
#include "meta/PurchaseManager.h"
#include "meta/shop/ShopGameActions.h"
#include "offline/backend/OfflineUserService.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace shop_entries_offline_test {

constexpr int kCoins = 10031;
constexpr int kPaidGems = 10029;
constexpr int kCoinProduct = 20931;
constexpr int kStoreProduct = 20932;
constexpr const char* kConfirmMenu = "Prefabs/Shop/BuyShopProductConfirmMenu";

// The device's backend and the shipped database with 30 gems sold for 200 coins, the record of
// such purchases, and a store product of 80 gems.
struct ShopEntriesOffline : Startup {
    ShopEntriesOffline() {
        BackendStandIn::Set(nullptr);
        InstallDatabase(
            R"({"id": 20931, "path": "Shop/TestGemsForCoins", "typeName": "ShopProductDescription"},
               {"id": 20932, "path": "Shop/TestStoreGems", "typeName": "IapDescription"},
               {"id": 20933, "path": "Items/TestShopTransactions",
                "typeName": "ShopProductTransactionItemDescription"})",
            R"("Shop/TestGemsForCoins": {"id": 20931, "name": "TestGemsForCoins",
                 "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 200}], "cashCosts": []},
                 "rewards": {"resourceRewards": [{"resourceItemDescription": 10029, "count": 30}]}},
               "Items/TestShopTransactions": {"id": 20933},
               "Shop/TestStoreGems": {"id": 20932, "name": "TestStoreGems", "skuId": "20932", "defaultUsd": 499,
                 "rewards": {"resourceRewards": [{"resourceItemDescription": 10029, "count": 80}]}})");
        // The confirmation keeps its own look; a plain confirm menu stands in where the game
        // has none registered.
        if (!engine::Templates::Get().Contains(kConfirmMenu))
            engine::Templates::Get().Register(kConfirmMenu, [](engine::GameObject& root) {
                root.AddComponent<MenuBase>();
                root.AddComponent<ConfirmMenu>();
            });
    }

    static int Count(int id) {
        MainController* mc = MainController::instance;
        const auto* item = DescriptionDatabase::instance().FindDescription<ItemDescription>(id);
        return mc != nullptr && mc->localUser && item != nullptr ? mc->localUser->GetItemCount(*item, false) : -1;
    }
    // An entry of the kind inside the top menu, with a buy button and a price text.
    template <typename T>
    static T* Entry(int product, std::vector<int>& granted) {
        engine::GameObject* object = engine::GameObject::Create("Entry");
        if (MenuBase* top = MenuBase::topMenu()) object->transform().SetParent(&top->gameObject().transform());
        auto* entry = object->AddComponent<T>();
        engine::GameObject* button = engine::GameObject::Create("BuyButton");
        button->transform().SetParent(&object->transform());
        entry->buyButton = button->AddComponent<engine::Button>();
        const auto* purchasable = DescriptionDatabase::instance().FindDescription<PurchasableDescription>(product);
        entry->SetPurchasable(purchasable, [&granted](const std::vector<BaseItem*>& items) {
            for (BaseItem* item : items) granted.push_back(item->itemDescription()->id);
        });
        return entry;
    }
};

TEST_F(ShopEntriesOffline, AGameCurrencyProductIsConfirmedPaidAndGranted) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    MainController* mc = MainController::instance;
    // The coins are the player's on the device and in the backend's record alike.
    const auto& coinItem = *DescriptionDatabase::instance().FindDescription<ItemDescription>(kCoins);
    mc->localUser->AddItem(coinItem, 500);
    IdPoolInt32 uids(900000);
    LocalUserNodeExtensions::AddItem(*mc->offlineUserService->localUserNode(), coinItem, uids, 500);
    const int coins = Count(kCoins);
    const int gems = Count(kPaidGems);
    std::vector<int> granted;
    auto* entry = Entry<ShopProductShopEntry>(kCoinProduct, granted);
    MenuBase* shop = MenuBase::topMenu();
    entry->buyButton->Press();
    // The confirmation opened over the menu holding the entry; nothing is paid before it.
    ASSERT_NE(MenuBase::topMenu(), shop);
    ASSERT_EQ(MenuBase::topMenu()->address(), kConfirmMenu);
    EXPECT_EQ(Count(kCoins), coins);
    auto* confirm = MenuBase::topMenu()->gameObject().GetComponentInChildren<ConfirmMenu>();
    ASSERT_NE(confirm, nullptr);
    confirm->OnConfirmClick();
    ASSERT_TRUE(RunUntil([&] { return !granted.empty(); }, 60));
    EXPECT_EQ(granted, std::vector<int>{kPaidGems});
    EXPECT_EQ(Count(kCoins), coins - 200);
    EXPECT_EQ(Count(kPaidGems), gems + 30);
    const auto* record = mc->localUser->FindItem<ShopProductTransactionItem>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetPurchaseCount(kCoinProduct), 1);
    EXPECT_TRUE(entry->buyButton->interactable);
}

// The purchase is recorded at the game's time, the clock the offers' runs are measured on,
// however far the device's own clock is off.
TEST_F(ShopEntriesOffline, AGameCurrencyPurchaseIsRecordedAtTheGamesTime) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    MainController* mc = MainController::instance;
    const auto& coinItem = *DescriptionDatabase::instance().FindDescription<ItemDescription>(kCoins);
    mc->localUser->AddItem(coinItem, 500);
    IdPoolInt32 uids(900000);
    LocalUserNodeExtensions::AddItem(*mc->offlineUserService->localUserNode(), coinItem, uids, 500);
    mc->gameDateTime->timeOffset(-3.0f * 3600.0f);
    std::vector<int> granted;
    auto* entry = Entry<ShopProductShopEntry>(kCoinProduct, granted);
    entry->buyButton->Press();
    auto* confirm = MenuBase::topMenu()->gameObject().GetComponentInChildren<ConfirmMenu>();
    ASSERT_NE(confirm, nullptr);
    confirm->OnConfirmClick();
    ASSERT_TRUE(RunUntil([&] { return !granted.empty(); }, 60));
    const int64_t gameNow = mc->gameDateTime->NowUtc().ToUnixMilliseconds();
    const auto* record = mc->localUser->FindItem<ShopProductTransactionItem>();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->transactions.size(), 1u);
    EXPECT_NEAR(static_cast<double>(record->transactions.front().lastPurchaseTime), static_cast<double>(gameNow),
                5000.0);
    EXPECT_TRUE(record->HasShopProductSince(kCoinProduct, mc->gameDateTime->NowUtc().AddSeconds(-60)));
}

// The device's backend grants no store purchase: the flow ends in its failure, and the entry
// is ready for another try.
TEST_F(ShopEntriesOffline, AStoreProductGoesThroughThePurchaseFlowAndComesBackToItsEntry) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    MainController* mc = MainController::instance;
    const int gems = Count(kPaidGems);
    std::vector<int> granted;
    auto* entry = Entry<IapShopEntry>(kStoreProduct, granted);
    engine::GameObject* price = engine::GameObject::Create("Price");
    entry->priceText = price->AddComponent<engine::Text>();
    entry->SetPurchasable(entry->purchasable, entry->purchasedCallback);
    EXPECT_NE(entry->priceText->text, "?") << "the device's store is open at the main menu";
    int clicks = 0;
    engine::Subscription clicked = entry->BuyButtonClickedEvent.Subscribe([&clicks] { ++clicks; });
    int failures = 0;
    engine::Subscription failed = mc->purchaseEventManager->PurchaseFailedEvent.Subscribe([&failures] { ++failures; });
    entry->uiSource = TransactionUISource::Shop;
    entry->buyButton->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(entry->isWaiting());
    EXPECT_FALSE(entry->buyButton->interactable);
    ASSERT_TRUE(RunUntil([&] { return !entry->isWaiting(); }, 200));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(Count(kPaidGems), gems);
    EXPECT_TRUE(entry->buyButton->interactable);
    EXPECT_EQ(entry->purchaseProductGameAction, nullptr);
    EXPECT_FALSE(mc->purchaseManager->purchaseInProgress().has_value());
}

}  // namespace shop_entries_offline_test
}  // namespace brenmoor::testing
