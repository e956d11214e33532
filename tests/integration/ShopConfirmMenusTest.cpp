// The confirmations of the started game on the device's backend: a game-currency product's buy
// button opens the root's product confirmation with its cost and one row per reward (a skin
// followed by its free segment and colours), confirming buys it, closing buys nothing; the
// rewards-only confirmation lists the same rows without a cost. The product confirmation is
// compared with a stored picture (tests/integration/reference/buy_shop_product_confirm_menu.png).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StartupFixture.h"
#include "core/collections/IdPool.h"
#include "data/items/Rewards.h"
#include "data/items/MetaDescriptions.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/GameObject.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "menus/shop/ShopConfirmMenus.h"
#include "offline/backend/OfflineUserService.h"
#include "support/StoredPicture.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace shop_confirm_menus_test {

// Places a buy button for a 200-coin product in the started game's top menu, presses it, and reads
// the confirmation's list back from its reward entries. Rows turns those entries into plain values
// and ExpectRows compares them with kBundleRows in both tests, so both menus are held to one list.
// The product test cancels first and confirms second in the same session, with one coin count as
// the baseline for both. The rewards test skips the product, hands rewards straight to the menu
// and counts callbacks.
constexpr int kCoins = 10031;
constexpr int kPaidGems = 10029;
constexpr int kClassicSkin = 10400;
// Has to equal the id in the fixture's JSON, where it is written out because a raw string cannot
// refer to a constant.
constexpr int kProduct = 20941;

// One reward line as shown; amount has a meaning only while amountShown is true.
struct Row {
    std::string name;
    bool amountShown;
    std::string amount;
};

// A null container gives an empty list, and children without a reward entry are skipped, so other
// objects in the container do not count as rows.
std::vector<Row> Rows(engine::Transform* container) {
    std::vector<Row> rows;
    for (size_t i = 0; container != nullptr && i < container->childCount(); ++i) {
        auto* entry = container->GetChild(i)->gameObject().GetComponent<ShopProductRewardEntry>();
        if (entry == nullptr) continue;
        rows.push_back({entry->nameLabel->text, entry->amountLabel->gameObject().activeSelf(), entry->amountLabel->text});
    }
    return rows;
}

void ExpectRows(const std::vector<Row>& rows, const std::vector<Row>& expected) {
    // Stops here on a difference in length, since the loop uses one index for both lists. As in
    // any helper, this returns to the caller and does not end the test.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, expected[i].name) << i;
        EXPECT_EQ(rows[i].amountShown, expected[i].amountShown) << i;
        // A hidden label may still hold text, so its amount is compared only where one is expected
        // to show.
        if (expected[i].amountShown) {
            EXPECT_EQ(rows[i].amount, expected[i].amount) << i;
        }
    }
}

// The shipped Classic skin (one free segment, two free colours) and 30 gems for 200 coins.
struct ShopConfirmMenus : Startup {
    ShopConfirmMenus() {
        BackendStandIn::Set(nullptr);
        InstallDatabase(R"({"id": 20941, "path": "Shop/TestClassicBundle", "typeName": "ShopProductDescription"})",
                        R"("Shop/TestClassicBundle": {"id": 20941, "name": "TestClassicBundle",
                 "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 200}], "cashCosts": []},
                 "rewards": {"resourceRewards": [{"resourceItemDescription": 10400, "count": 1},
                                                 {"resourceItemDescription": 10029, "count": 30}]}})");
    }
    ~ShopConfirmMenus() override { ui.Unsubscribe(); }

    void OpenDisplay() {
        ASSERT_TRUE(OpenScreen(display, ui));
    }
    // Counts in the client's copy of the player, so the application has to be started, and the id
    // has to be one the database knows.
    static int Count(int id) {
        MainController* mc = MainController::instance;
        const auto* item = DescriptionDatabase::instance().FindDescription<ItemDescription>(id);
        return mc->localUser->GetItemCount(*item, false);
    }
    // A buy button of the product inside the top menu.
    ShopProductShopEntry* Entry(std::vector<int>& granted) {
        engine::GameObject* object = engine::GameObject::Create("Entry");
        object->transform().SetParent(&MenuBase::topMenu()->gameObject().transform());
        auto* entry = object->AddComponent<ShopProductShopEntry>();
        engine::GameObject* button = engine::GameObject::Create("BuyButton");
        button->transform().SetParent(&object->transform());
        entry->buyButton = button->AddComponent<engine::Button>();
        // The callback writes through a reference, so the caller's vector has to outlive the
        // purchase. It receives the ids of the granted items, and a vector that is no longer empty
        // is the sign that the purchase came through.
        entry->SetPurchasable(DescriptionDatabase::instance().FindDescription<PurchasableDescription>(kProduct),
                              [&granted](const std::vector<BaseItem*>& items) {
                                  for (BaseItem* item : items) granted.push_back(item->itemDescription()->id);
                              });
        return entry;
    }

    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
};

// Five rows from two rewards: skin 10400 gives Classic, its free segment Plain and its colours
// White and Green, without amounts; item 10029 gives Gems with its count of 30.
const std::vector<Row> kBundleRows = {
    {"Classic", false, ""}, {"Plain", false, ""}, {"White", false, ""}, {"Green", false, ""}, {"Gems", true, "30"},
};

TEST_F(ShopConfirmMenus, TheProductConfirmationShowsCostAndRewardsAndOnlyConfirmingBuys) {
    OpenDisplay();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    MainController* mc = MainController::instance;
    const auto& coinItem = *DescriptionDatabase::instance().FindDescription<ItemDescription>(kCoins);
    mc->localUser->AddItem(coinItem, 500);
    IdPoolInt32 uids(900000);
    // The coins go to the backend's record as well as to the client, because the backend answers
    // the purchase from its own record. The new node takes its id from a separate pool starting at
    // 900000.
    LocalUserNodeExtensions::AddItem(*mc->offlineUserService->localUserNode(), coinItem, uids, 500);
    // Read after the 500 coins are added, so whatever the player held before does not matter: the
    // end is this count less 200.
    const int coins = Count(kCoins);
    std::vector<int> granted;
    ShopProductShopEntry* entry = Entry(granted);
    // Remembered before the press, while the menu holding the entry is still on top, to check
    // later that cancelling returns to it.
    MenuBase* shop = MenuBase::topMenu();

    // Closed: nothing is bought and the menu beneath is back on top.
    entry->buyButton->Press();
    // Looked up directly after the press with no frame between, so the confirmation has to open
    // within the press itself.
    MenuBase* open = MenuBase::FindOpen(BuyShopProductConfirmMenu::PREFAB);
    ASSERT_NE(open, nullptr);
    auto* menu = open->gameObject().GetComponent<BuyShopProductConfirmMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->costText->text, "200");
    // The picture is read from the display, so a frame has to be drawn with the menu open.
    Frame();
    ExpectRows(Rows(menu->rewardsContainer), kBundleRows);
    brenmoor::testing::ExpectDrawnAsStored(display->ReadPixels(), {"buy_shop_product_confirm_menu"});
    menu->OnCancelClick();
    Frame();
    EXPECT_EQ(MenuBase::FindOpen(BuyShopProductConfirmMenu::PREFAB), nullptr);
    EXPECT_EQ(MenuBase::topMenu(), shop);
    // A purchase is answered some frames after it is asked for, so ten frames pass before its
    // absence is taken as proof.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(Count(kCoins), coins);

    // Confirmed: paid and granted.
    entry->buyButton->Press();
    // Looked up again, since the earlier pointer belongs to the confirmation that was closed.
    open = MenuBase::FindOpen(BuyShopProductConfirmMenu::PREFAB);
    ASSERT_NE(open, nullptr);
    open->gameObject().GetComponent<BuyShopProductConfirmMenu>()->OnConfirmClick();
    // The grant arrives after the click, so the counts below are read once the callback has run.
    ASSERT_TRUE(RunUntil([&] { return !granted.empty(); }, 60));
    EXPECT_EQ(Count(kCoins), coins - 200);
    EXPECT_GT(Count(kClassicSkin), 0);
}

TEST_F(ShopConfirmMenus, TheRewardsConfirmationListsTheRowsAndCallsBackOnConfirmOnly) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    const auto* skin = DescriptionDatabase::instance().FindDescription<ItemDescription>(kClassicSkin);
    const auto* gems = DescriptionDatabase::instance().FindDescription<ItemDescription>(kPaidGems);
    // The same skin and 30 gems that the test product holds, built by hand, so kBundleRows fits
    // here as well.
    const std::vector<std::shared_ptr<const Reward>> rewards = {std::make_shared<ResourceReward>(skin, 1),
                                                                std::make_shared<ResourceReward>(gems, 30)};
    // Cancel first, then confirm, with a new menu and a new counter each time: the callback count
    // has to be 0, then 1.
    for (const bool confirm : {false, true}) {
        int confirmed = 0;
        ConfirmRewardsMenu* menu = ConfirmRewardsMenu::Create(rewards, MenuBase::topMenu(), [&confirmed] { ++confirmed; });
        ASSERT_NE(menu, nullptr) << "the root registers the template";
        // Read without running a frame, so the rows have to be there when Create returns.
        ExpectRows(Rows(menu->rewardsContainer), kBundleRows);
        if (confirm)
            menu->OnConfirmClick();
        else
            menu->OnCancelClick();
        Frame();
        EXPECT_EQ(MenuBase::FindOpen(ConfirmRewardsMenu::PREFAB), nullptr);
        EXPECT_EQ(confirmed, confirm ? 1 : 0);
    }
}

}  // namespace shop_confirm_menus_test
}  // namespace brenmoor::testing
