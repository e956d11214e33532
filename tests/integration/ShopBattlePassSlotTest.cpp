// The shop's battle pass slot through the root on the device's own backend: the main menu's
// shop button opens the shop, whose offers lead with the slot; the slot shows the running
// pass's purchase entry only while there is a pass with its premium track locked and an entry
// template for it, and hides itself once a purchase made from it has shown its rewards. The
// entry previews the premium snake, and shows no preview for a pass without one. With the
// shipped pass the slot is compared with a stored picture (battle_pass_shop_entry.png).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StartupFixture.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/MetaDescriptions.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Display.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/Button.h"
#include "menus/battlepass/BattlePassPurchaseMenus.h"
#include "menus/battlepass/BattlePassTemplates.h"
#include "menus/shop/ShopMenu.h"
#include "meta/BattlePassManager.h"
#include "meta/PurchaseEventManager.h"
#include "offline/backend/OfflineUserService.h"
#include "presentation/preview/SnakeRender.h"
#include "services/store/Store.h"
#include "support/StoredPicture.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace shop_battle_pass_slot_test {
namespace {

// Drives the shop's battle pass entry in a started application with two fixtures. The first
// replaces the shipped passes with one written as JSON around the present moment, puts fresh slots
// through a table of season states and template names, and then buys from the shop's own slot. The
// second keeps the shipped database and checks the snake preview and the drawn picture. The
// table's cases edit the one season description in the database, so each has to put it back before
// the next case and before the purchase at the end.
constexpr int UNLOCK = 93403;

// Index entries for the three records below: id and path here have to agree with the id and key in
// Records(), and typeName says which description class a record becomes.
const char* const kLinks = R"(
  {"id": 93401, "path": "BattlePass/ShopSeason", "typeName": "BattlePassItemDescription"},
  {"id": 93402, "path": "BattlePass/ShopPremium", "typeName": "BattlePassIapDescription"},
  {"id": 93403, "path": "BattlePass/ShopUnlock", "typeName": "BattlePassUnlockItemDescription"})";

// The season runs from ten days before the present to twenty days after it, so it is running
// whenever the test is. The records point at one another by id: the season names 93403 as its
// unlock item and 93402 as its purchase, and both name 93401 back. None of the rewards is a snake,
// which the hidden preview in the first test depends on.
std::string Records() {
    const DateTime now = DateTime::UtcNow();
    const std::string start = std::to_string(now.AddDays(-10).Ticks());
    const std::string end = std::to_string(now.AddDays(20).Ticks());
    return R"(
  "BattlePass/ShopSeason": {"id": 93401, "unlockItemDescription": 93403, "battlePassIap": 93402,
     "purchaseMenuPrefabReference": "Prefabs/BattlePass/BattlePassPurchaseMenu",
     "purchaseEntryPrefabReference": "Prefabs/BattlePass/BattlePassShopPurchaseEntry",
     "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1, "permanent": true}],
     "timeGroup": {"specificTimes": [{"startDate": )" + start + R"(, "endDate": )" + end + R"(}]},
     "levels": [{"level": 1, "exp": 100, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 10}]}},
                {"level": 2, "exp": 200, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 20}]}}]},
  "BattlePass/ShopPremium": {"id": 93402, "skuId": "93402", "defaultUsd": 499, "battlePass": 93401,
     "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 500}]}},
  "BattlePass/ShopUnlock": {"id": 93403, "battlePass": 93401})";
}

// The constructor chooses the backend and installs the database, and the tests call Launch()
// afterwards, so the application starts with both in place.
struct ShopBattlePassSlot : Startup {
    ShopBattlePassSlot() {
        BackendStandIn::Set(nullptr);
        // This pass is the only one running, and its advert opens at once: without the shipped
        // season and the shipped popup rules (which hold popups back from a new player).
        InstallDatabaseText(WithoutShipped(WithoutShipped(brenmoor::testing::ReadSourceFile(
                                                              "assets/BalanceData/DescriptionDatabase.json"),
                                                          "BattlePass/"),
                                           "Settings/Popups"),
                            kLinks, Records());
    }
    // A failed ASSERT in this helper leaves the helper alone, not the test that called it, so
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    void StartAtMainMenu() {
        Launch();
        // The pass's advert opens at the first main menu; it is closed unbought.
        BaseBattlePassPurchaseMenu* advert = nullptr;
        // The assignment inside the condition polls for the menu and keeps the pointer for the
        // next line.
        ASSERT_TRUE(RunUntil([&] { return (advert = engine::FindObjectOfType<BaseBattlePassPurchaseMenu>()) != nullptr; }));
        advert->gameObject().GetComponent<MenuBase>()->OnBackClick();
        ASSERT_TRUE(RunUntil(AtMainMenu));
    }
    static MainController& Mc() { return *MainController::instance; }
    static BrenmoorLocalUser& User() { return *Mc().localUser; }
    // The backend's record of the player, held apart from the client's copy that User() returns; a
    // delivered purchase has to reach both.
    static LocalUserNode& Record() { return *Mc().offlineUserService->localUserNode(); }
    // The first season found is the one from Records(), as the shipped passes were taken out of
    // the text. The reference is not const because the cases below change the description in
    // place.
    static BattlePassItemDescription& Season() {
        return *DescriptionDatabase::instance().FindDescriptions<BattlePassItemDescription>().begin();
    }
    void PressMainMenuShopButton() {
        engine::Transform* button = nullptr;
        for (MenuBase* menu : MenuBase::OpenMenus())
            if ((button = menu->transform().Find("ShopButton")) != nullptr) break;
        ASSERT_NE(button, nullptr);
        button->gameObject().GetComponent<engine::Button>()->Press();
        // Waits for built() as well as for the instance, because the callers go on to read the
        // shop's sections.
        ASSERT_TRUE(RunUntil([] { return PurchaseMenu::instance != nullptr && PurchaseMenu::instance->built(); }));
    }
    // Gives nullptr when the shop has no offers section, so the caller has to check before
    // searching in it.
    static engine::GameObject* OffersSection() {
        for (const auto& [focus, container] : PurchaseMenu::instance->sectionContainers)
            if (focus == PurchaseMenuFocus::Offers) return container;
        return nullptr;
    }
};

TEST_F(ShopBattlePassSlot, TheSlotShowsTheRunningLockedPassAndHidesOnceBoughtFromIt) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    ASSERT_NO_FATAL_FAILURE(PressMainMenuShopButton());
    engine::GameObject* offers = OffersSection();
    ASSERT_NE(offers, nullptr);
    // The offers hold the slot, showing the pass's own entry.
    auto* slot = offers->GetComponentInChildren<BattlePassShopEntry>(true);
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->gameObject().activeSelf());
    ASSERT_NE(slot->entry, nullptr);
    // Compares with the manager's own pass object, not with an equal copy.
    EXPECT_EQ(slot->entry->battlePass, Mc().battlePassManager->battlePass());
    EXPECT_EQ(slot->entry->uiType, UIType::Shop);
    ASSERT_NE(slot->entry->snakeRender, nullptr);
    EXPECT_FALSE(slot->entry->snakeRender->gameObject().activeSelf()) << "no snake among the purchase's rewards: no empty frame";
    // The stage is an object of its own beside the preview's frame, so its active state is checked
    // separately.
    ASSERT_NE(slot->entry->snakeRender->ownedStage.Get(), nullptr);
    EXPECT_FALSE(slot->entry->snakeRender->ownedStage.Get()->activeSelf()) << "nor a camera drawing nothing";

    // Each state the slot may meet when it is enabled, on a fresh slot beside the shop's.
    BattlePassItemDescription& season = Season();
    // Kept by value, since the cases overwrite the field and restore it from this copy.
    const std::string plain = season.purchaseEntryPrefabReference;
    // One state of season and player. running and dynamic decide whether the season keeps its time
    // group and gains the dynamic component, unlocked gives the player the unlock item,
    // dynamicTemplate goes to the slot and entryTemplate to the season.
    struct Case {
        const char* name;
        bool running;
        bool unlocked;
        bool dynamic;
        std::string dynamicTemplate;
        std::string entryTemplate;
        const char* shown;  // the entry made, or none when the slot hides
    };
    // The dynamic template counts for a dynamic pass alone: "plain pass" names it too and still
    // gets the plain entry. A dynamic pass with an empty dynamic name falls back to the season's
    // entry template, and the slot hides when neither name leads to a template.
    const Case cases[] = {
        {"no pass running", false, false, false, "", plain, nullptr},
        {"premium track already unlocked", true, true, false, "", plain, nullptr},
        {"plain pass without an entry template", true, false, false, "", "", nullptr},
        {"plain pass whose entry template does not exist", true, false, false, "", "Prefabs/BattlePass/Nowhere", nullptr},
        {"plain pass", true, false, false, BattlePassTemplateNames::DYNAMIC_SHOP_PURCHASE_ENTRY, plain,
         "BattlePassShopPurchaseEntry"},
        {"dynamic pass", true, false, true, BattlePassTemplateNames::DYNAMIC_SHOP_PURCHASE_ENTRY, plain,
         "DynamicBattlePassShopPurchaseEntry"},
        {"dynamic pass without a dynamic template", true, false, true, "", plain, "BattlePassShopPurchaseEntry"},
        {"dynamic pass whose templates do not exist", true, false, true, "Prefabs/BattlePass/Nowhere",
         "Prefabs/BattlePass/Nowhere", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the condition so that the time group taken from the season lives until
        // it is moved back at the end of the round.
        std::unique_ptr<TimeGroupDescription> timeGroup;
        // Without a time group the season does not count as running, which is how "no pass
        // running" is brought about.
        if (!c.running) timeGroup = std::move(season.timeGroup);
        // Appended last, so the pop_back at the end of the round removes exactly this component.
        if (c.dynamic) season.componentDescriptions.push_back(std::make_unique<DynamicBattlePassInfoComponentDescription>());
        season.purchaseEntryPrefabReference = c.entryTemplate;
        // Owning the unlock item is what makes the premium track unlocked. It goes to the client's
        // copy of the player alone and is taken away again below.
        if (c.unlocked) (void)User().AddItem(*FindItemDescription(UNLOCK), 1);

        auto* made = engine::GameObject::Create("Slot", &offers->transform());
        // Inactive while it is put together: the slot chooses its entry when it is enabled, and by
        // then dynamicEntryTemplate has to be set. Activating the object afterwards is the moment
        // under test.
        made->SetActive(false);
        auto* fresh = made->AddComponent<BattlePassShopEntry>();
        fresh->dynamicEntryTemplate = c.dynamicTemplate;
        made->SetActive(true);
        EXPECT_EQ(made->activeSelf(), c.shown != nullptr);
        if (c.shown != nullptr) {
            ASSERT_NE(fresh->entry, nullptr);
            EXPECT_EQ(made->transform().childCount(), 1u);
            // The name tells which template was used, as both kinds of entry sit in the same
            // place.
            EXPECT_EQ(made->transform().GetChild(0)->gameObject().name(), c.shown);
            EXPECT_EQ(fresh->entry->battlePass, Mc().battlePassManager->battlePass());
        } else {
            EXPECT_EQ(fresh->entry, nullptr);
            EXPECT_EQ(made->transform().childCount(), 0u);
        }
        // The frame after this runs while the case's state still holds, so the slot is gone before
        // the season is changed back.
        engine::Destroy(made);
        Frame();

        // Undoes the case in full. A leftover unlock item would hide the slot in the cases that
        // follow and leave nothing to buy in the purchase below.
        if (c.unlocked) User().TryRemoveItem(*FindItemDescription(UNLOCK), 1);
        season.purchaseEntryPrefabReference = plain;
        if (c.dynamic) season.componentDescriptions.pop_back();
        if (!c.running) season.timeGroup = std::move(timeGroup);
    }

    // Bought from the shop's slot: the store delivers, the rewards are shown and closed, and the
    // slot is gone.
    slot->entry->UnlockBattlePass();
    BaseBattlePassPurchaseMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (menu = engine::FindObjectOfType<BaseBattlePassPurchaseMenu>()) != nullptr; }));
    // Starts the purchase from the menu; the store's delivery is then played by hand in the lines
    // that follow.
    menu->Purchase();
    const BattlePassIapDescription* iap = Mc().battlePassManager->battlePass()->unlockBattlePassIap();
    std::vector<BaseItem*> items;
    // Rewards are applied to the backend's record first, with ids from its own pool, and each
    // resulting node is then added to the client's player. The success event carries pointers to
    // these client items, so they have to exist before it is raised.
    for (ItemNode* node : iap->ApplyRewards(Record(), Mc().offlineUserService->uidPool())) items.push_back(User().AddItem(*node));
    StoreProduct product;
    product.skuId = iap->skuId;
    product.transactionId = "shop-pass-1";
    // Raised directly, with the product the store would report, so the menus react as they do to a
    // finished purchase.
    Mc().purchaseEventManager->PurchaseSuccessEvent.Invoke(iap, product, items);
    BattlePassPurchaseRewardsMenu* rewards = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (rewards = engine::FindObjectOfType<BattlePassPurchaseRewardsMenu>()) != nullptr; }));
    // The purchase alone does not hide the slot: it stays until the rewards menu is finished.
    EXPECT_TRUE(slot->gameObject().activeSelf());
    rewards->OnFinishClicked();
    ASSERT_TRUE(RunUntil([&] { return !slot->gameObject().activeSelf(); }));
    Frame();
    EXPECT_EQ(slot->transform().childCount(), 0u);
    EXPECT_TRUE(Mc().battlePassManager->battlePass()->isUnlocked());
}

// Leaves the shipped database as it is, so the season, its premium snake and its templates are the
// real ones.
struct ShippedShopBattlePassSlot : Startup {
    ShippedShopBattlePassSlot() { BackendStandIn::Set(nullptr); }
    // The destructor body runs before the members and the base are torn down, so the subscription
    // ends while the display still exists.
    ~ShippedShopBattlePassSlot() override { ui.Unsubscribe(); }
    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
};

TEST_F(ShippedShopBattlePassSlot, TheShippedPasssSlotPreviewsItsPremiumSnake) {
    // Opened before Launch() and at the reference size, so the pixels read at the end have the
    // same dimensions on each run.
    ASSERT_TRUE(OpenScreen(display, ui, engine::Screen::kReferenceSize.x, engine::Screen::kReferenceSize.y, true));
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    const BattlePassItem* pass = MainController::instance->battlePassManager->battlePass();
    ASSERT_NE(pass, nullptr) << "the shipped season runs";
    ASSERT_NE(pass->premiumSnake(), nullptr);
    engine::Transform* button = nullptr;
    for (MenuBase* menu : MenuBase::OpenMenus())
        if ((button = menu->transform().Find("ShopButton")) != nullptr) break;
    ASSERT_NE(button, nullptr);
    button->gameObject().GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(RunUntil([] { return PurchaseMenu::instance != nullptr && PurchaseMenu::instance->built(); }));
    // The shop settles on its own first section, then the player turns to the offers.
    Frame();
    Frame();
    PurchaseMenu::instance->Focus(PurchaseMenuFocus::Offers);
    BattlePassShopEntry* slot = engine::FindObjectOfType<BattlePassShopEntry>();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->entry, nullptr);
    SnakeRender* preview = slot->entry->snakeRender;
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->gameObject().activeInHierarchy());
    ASSERT_NE(preview->ownedStage.Get(), nullptr);
    EXPECT_TRUE(preview->ownedStage.Get()->activeSelf());
    EXPECT_EQ(preview->snakeSkin, pass->premiumSnake());
    // Loading takes a varying number of frames, so it is waited out before the fixed count below
    // begins.
    ASSERT_TRUE(RunUntil([preview] { return !preview->isLoading(); }, 120));
    // Thirty further frames keep the picture from being taken on the very frame the snake's
    // loading ends.
    for (int i = 0; i < 30; ++i) Frame();
    brenmoor::testing::ExpectDrawnAsStored(display->renderer().ReadPixels(), {"battle_pass_shop_entry"});
}

}  // namespace
}  // namespace shop_battle_pass_slot_test
}  // namespace brenmoor::testing
