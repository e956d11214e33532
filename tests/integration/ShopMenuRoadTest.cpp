// The shop menu through the root on the device's own backend: the main menu's shop button opens
// it on its deals, the navigation bar scrolls to each section and lights the one in view, a
// second open (the chest queue's free chest) scrolls the open menu and changes the source its
// store rows report; the free chest turns open at its unlock time and locks again when opened;
// the remove-ads rows follow the spending against the ad manager's caps. The menu is compared
// with stored pictures in English and French (tests/integration/reference/shop_menu*.png).
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "support/StoredPicture.h"
#include "data/items/MetaItems.h"
#include "data/items/QueuedChests.h"
#include "engine/GameObject.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/chests/ChestQueueMenuServices.h"
#include "menus/chests/QueuedChestMenu.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "menus/shop/RemoveAdEntries.h"
#include "menus/shop/ShopMenu.h"
#include "menus/shop/ShopMenuFreeEntries.h"
#include "menus/shop/ShopMenuServices.h"
#include "data/items/AccountItems.h"
#include "data/items/ItemDescription.h"
#include "data/items/VideoAdItems.h"
#include "data/items/Rewards.h"
#include "social/ISocialPlatformManager.h"
#include "meta/PurchaseManager.h"
#include "services/ads/AdManager.h"
#include "services/store/Store.h"
#include "ui/localization/Localization.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/MenuUtils.h"

namespace brenmoor::testing {
namespace shop_menu_road_test {

constexpr const char* kLinks = R"(
  {"id": 53000, "path": "Chests/FreeQueuedChest", "typeName": "QueuedChestItemDescription"},
  {"id": 93101, "path": "Chests/FreeChest", "typeName": "ChestItemDescription"},
  {"id": 93102, "path": "Shop/ChestForGems", "typeName": "ShopProductDescription"},
  {"id": 93110, "path": "Ads/ShopInterstitial", "typeName": "InterstitialVideoAdItemDescription"},
  {"id": 93111, "path": "Ads/ShopGift", "typeName": "GiftVideoAdItemDescription"},
  {"id": 93120, "path": "Shop/Gems499", "typeName": "IapDescription"},
  {"id": 93121, "path": "Shop/Gems999", "typeName": "IapDescription"})";
constexpr const char* kRecords = R"(
  "Chests/FreeQueuedChest": {"id": 53000, "isPersisted": true, "chestItem": 93101, "unlockDuration": 3600},
  "Chests/FreeChest": {"id": 93101, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 25}],
    "resourceRangeRewards": [{"resourceItemDescription": 10029, "min": 2, "max": 6}]}},
  "Shop/ChestForGems": {"id": 93102,
    "costs": {"resourceCosts": [{"resourceItemDescription": 10029, "count": 40}], "cashCosts": []},
    "rewards": {"resourceRewards": [{"resourceItemDescription": 93101, "count": 1}]}},
  "Ads/ShopInterstitial": {"id": 93110, "removeAdsMinUsdPriceTier": 499},
  "Ads/ShopGift": {"id": 93111, "removeAdsMinUsdPriceTier": 999, "viewsPerReset": 3, "resetDuration": 3600},
  "Shop/Gems499": {"id": 93120, "name": "Gems499", "skuId": "gems499", "defaultUsd": 499,
    "rewards": {"resourceRewards": [{"resourceItemDescription": 10029, "count": 80}]}},
  "Shop/Gems999": {"id": 93121, "name": "Gems999", "skuId": "gems999", "defaultUsd": 999,
    "rewards": {"resourceRewards": [{"resourceItemDescription": 10029, "count": 200}]}})";

struct ShopMenuRoad : Startup {
    ShopMenuRoad() {
        BackendStandIn::Set(nullptr);
        InstallDatabase(kLinks, kRecords);
    }
    ~ShopMenuRoad() override { ui.Unsubscribe(); }

    void StartAtMainMenu() {
        ASSERT_TRUE(OpenScreen(display, ui));
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
    }
    static MainController& Mc() { return *MainController::instance; }
    template <class T>
    static T* InShop() {
        PurchaseMenu* shop = PurchaseMenu::instance;
        return shop != nullptr ? shop->gameObject().GetComponentInChildren<T>(true) : nullptr;
    }
    // The section whose navigation button is lit.
    static std::vector<PurchaseMenuFocus> Lit() {
        std::vector<PurchaseMenuFocus> lit;
        for (const FocusElement& element : PurchaseMenu::instance->focusElements)
            if (element.button->focusOn()) lit.push_back(element.focus);
        return lit;
    }
    static size_t OpenShops() {
        size_t count = 0;
        for (MenuBase* menu : MenuBase::OpenMenus())
            if (menu->gameObject().GetComponent<PurchaseMenu>() != nullptr && !menu->gameObject().IsPendingDestroy())
                ++count;
        return count;
    }
    // A few frames for the scroll and the layout to settle.
    void Settle() {
        for (int i = 0; i < 3; ++i) Frame();
    }
    void PressMainMenuShopButton() {
        engine::Transform* button = nullptr;
        for (MenuBase* menu : MenuBase::OpenMenus())
            if ((button = menu->transform().Find("ShopButton")) != nullptr) break;
        ASSERT_NE(button, nullptr);
        button->gameObject().GetComponent<engine::Button>()->Press();
    }

    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
};

TEST_F(ShopMenuRoad, TheShopOpensOnItsDealsScrollsToEachSectionAndIsOpenedOnlyOnce) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    MenuBase* mainMenu = MenuBase::topMenu();
    ASSERT_NO_FATAL_FAILURE(PressMainMenuShopButton());
    ASSERT_NE(PurchaseMenu::instance, nullptr);
    PurchaseMenu& shop = *PurchaseMenu::instance;
    ASSERT_TRUE(RunUntil([&] { return shop.built(); }, 30));
    Settle();
    EXPECT_EQ(Lit(), std::vector<PurchaseMenuFocus>{PurchaseMenuFocus::Deals});
    EXPECT_FALSE(mainMenu->gameObject().activeSelf()) << "the shop hides the menu it opened over";
    // A store row of another screen's kind, in the chests section, reports where the shop was
    // opened from.
    auto* row = engine::GameObject::Create("StoreRow", &shop.sectionContainers[1].second->transform())
                    ->AddComponent<IapShopEntry>();
    shop.SetTransactionUISource(TransactionUISource::MainMenu);
    EXPECT_EQ(row->uiSource, TransactionUISource::MainMenu);
    // The device's store lists the caps' products at their price tiers: the first remove-ads row
    // shows, the second waits for the first cap.
    EXPECT_TRUE(InShop<RemoveInterstitialsEntry>()->gameObject().activeSelf());
    EXPECT_FALSE(InShop<RemoveRewardedEntry>()->gameObject().activeSelf());
    ASSERT_NO_FATAL_FAILURE(ExpectDrawnAsStored(display->ReadPixels(), {"shop_menu"}));

    // Each navigation button scrolls its section to the middle and lights up alone; a name
    // that is no section goes to the offers at the left end.
    const struct {
        const char* name;
        PurchaseMenuFocus shown;
    } cases[] = {{"Snakes", PurchaseMenuFocus::Snakes},       {"Chests", PurchaseMenuFocus::Chests},
                 {"Resources", PurchaseMenuFocus::Resources}, {"Deals", PurchaseMenuFocus::Deals},
                 {"Offers", PurchaseMenuFocus::Offers},       {"Resources", PurchaseMenuFocus::Resources},
                 {"Bundles", PurchaseMenuFocus::Offers}};
    for (const auto& c : cases) {
        shop.Focus(std::string_view(c.name));
        Settle();
        EXPECT_EQ(Lit(), std::vector<PurchaseMenuFocus>{c.shown}) << c.name;
        if (c.shown == PurchaseMenuFocus::Offers) {
            EXPECT_FLOAT_EQ(shop.scrollRect->horizontalNormalizedPosition(), 0.0f);
        }
        shop.UpdateNavigation();
        EXPECT_EQ(Lit(), std::vector<PurchaseMenuFocus>{c.shown}) << c.name << ": the section in view";
    }

    // The chest queue's free chest opens the shop again: the open one scrolls to its deals and
    // its store rows report the free chest.
    ASSERT_TRUE(ChestQueueMenuServices::Get().openFreeChestShop);
    ChestQueueMenuServices::Get().openFreeChestShop();
    Settle();
    EXPECT_EQ(PurchaseMenu::instance, &shop);
    EXPECT_EQ(OpenShops(), 1u);
    EXPECT_EQ(Lit(), std::vector<PurchaseMenuFocus>{PurchaseMenuFocus::Deals});
    EXPECT_EQ(row->uiSource, TransactionUISource::OpenFreeChest);

    // The texts are the shop's own in French too.
    auto* localization = dynamic_cast<Localization*>(ILocalization::instance());
    ASSERT_NE(localization, nullptr);
    auto* title = shop.transform().Find("Title")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "Shop");
    localization->LoadLanguage("fr");
    Frame();
    EXPECT_EQ(title->text, "Boutique");
    EXPECT_EQ(shop.transform().Find("DealsButton")->gameObject().GetComponent<engine::Text>()->text, "Bons plans");
    // The texts the rows' code writes follow the language too.
    EXPECT_EQ(InShop<FacebookIncentiveShopEntry>()->advantageLabel->text, "Connecte-toi avec Facebook et gagne 50 gemmes !");
    Settle();
    ASSERT_NO_FATAL_FAILURE(ExpectDrawnAsStored(display->ReadPixels(), {"shop_menu_fr"}));
    localization->LoadLanguage("en");

    // Back closes it and shows the main menu again; the next open builds a new one.
    shop.gameObject().GetComponent<MenuBase>()->OnBackClick();
    Frame();
    EXPECT_EQ(PurchaseMenu::instance, nullptr);
    EXPECT_TRUE(mainMenu->gameObject().activeSelf());
}

TEST_F(ShopMenuRoad, TheFreeChestOpensAtItsUnlockTimeAndLocksAgainOnceOpened) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    MainController& mc = Mc();
    const auto& free = *DescriptionDatabase::instance().FindDescription<QueuedChestItemDescription>(53000);
    auto* chest = mc.localUser->FindOrCreateItem<QueuedChestItem>(free);
    ASSERT_NE(chest, nullptr);
    chest->unlockAppointment.Start(mc.gameDateTime->NowUtc(), 600.0f);
    ASSERT_NE(PurchaseMenu::CreateOrFocus(MenuBase::topMenu(), PurchaseMenuFocus::Chests, TransactionUISource::Shop),
              nullptr);
    ASSERT_TRUE(RunUntil([] { return PurchaseMenu::instance->built(); }, 30));
    Settle();
    FreeChestPurchaseEntry* entry = InShop<FreeChestPurchaseEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->openPanel->activeSelf());
    EXPECT_TRUE(entry->lockedPanel->activeSelf());
    EXPECT_TRUE(entry->refreshRoutine.IsRunning());

    // Ten minutes on, with no touch.
    mc.gameDateTime->timeOffset(601.0f);
    ASSERT_TRUE(RunUntil([&] { return entry->openPanel->activeSelf(); }, 10));
    EXPECT_FALSE(entry->lockedPanel->activeSelf());
    EXPECT_FALSE(entry->refreshRoutine.IsRunning());

    // Opened from the shop: the reveal shows the chest and the entry waits for the next unlock.
    entry->OnOpenClick();
    EXPECT_TRUE(entry->lockedPanel->activeSelf());
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<ChestRevealMenu>() != nullptr; }, 30));
    ChestRevealMenu* reveal = engine::FindObjectOfType<ChestRevealMenu>();
    EXPECT_EQ(reveal->openMethod, ChestOpenMethod::Time);
    // The reveal hides the shop; back in the shop, the entry waits for the next unlock.
    reveal->gameObject().GetComponent<MenuBase>()->OnBackClick(1, true);
    Settle();
    EXPECT_TRUE(entry->lockedPanel->activeSelf());
    EXPECT_TRUE(entry->refreshRoutine.IsRunning());

    // The chest-contents card of the chest sold for gems lists the chest's own rewards.
    auto* contents = InShop<PurchaseChestItemsPurchaseEntry>();
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->nameText->text, "ChestForGems") << "the product's name, as localised";
    ASSERT_EQ(contents->rewardEntries.size(), 2u);
    EXPECT_EQ(contents->rewardEntries[0]->gameObject().GetComponent<engine::Text>()->text, "25");
    EXPECT_EQ(contents->rewardEntries[1]->gameObject().GetComponent<engine::Text>()->text, "2-6");
}

TEST_F(ShopMenuRoad, TheRemoveAdsRowsFollowTheSpendingUpToEachCap) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    MainController& mc = Mc();
    // The store lists its prices now; its start again makes the ad manager take its caps.
    auto* store = dynamic_cast<FakeStore*>(mc.purchaseManager->store());
    ASSERT_NE(store, nullptr);
    store->SetProduct("gems499", 499, "$4.99", "USD");
    store->SetProduct("gems999", 999, "$9.99", "USD");
    store->Initialize({"gems499", "gems999"});
    ASSERT_EQ(mc.adManager->removeInterstitialAdsLocalCurrencyPrice(), Decimal::FromUnits(499, 2));
    ASSERT_EQ(mc.adManager->removeRewardedAdsLocalCurrencyPrice(), Decimal::FromUnits(999, 2));
    ASSERT_NE(PurchaseMenu::CreateOrFocus(MenuBase::topMenu(), PurchaseMenuFocus::Deals, TransactionUISource::Shop),
              nullptr);
    ASSERT_TRUE(RunUntil([] { return PurchaseMenu::instance->built(); }, 30));
    Settle();
    auto* interstitials = InShop<RemoveInterstitialsEntry>();
    auto* rewarded = InShop<RemoveRewardedEntry>();
    ASSERT_TRUE(interstitials && rewarded);
    const float barWidth = interstitials->progressBarMaxWidth;
    ASSERT_GT(barWidth, 0.0f);

    struct Case {
        std::vector<int> bought;  // the products of this step's completed purchases
        bool interstitialsShown;
        bool rewardedShown;
        std::string text;         // of the row shown
        float progress;
    };
    const std::vector<Case> cases = {
        {{}, true, false, "Spend <color=#F2B326>$4.99</color> more in the shop and ads are gone", 0.0f},
        // Exactly the interstitial cap: the rewarded row takes over.
        {{93120}, false, true,
         "Spend <color=#F2B326>$5.00</color> more in the shop and video rewards come at once", 4.99f / 9.99f},
        // One cent short of the rewarded cap, then past it: both are gone.
        {{93120}, false, true,
         "Spend <color=#F2B326>$0.01</color> more in the shop and video rewards come at once", 9.98f / 9.99f},
        {{93121}, false, false, "", 0.0f},
    };
    int transaction = 0;
    const StoreProduct product = *mc.purchaseManager->GetProduct("gems499");
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        for (int iap : c.bought) {
            // The record of store purchases may come with the first one, after the rows were made.
            const auto& historyDescription =
                *DescriptionDatabase::instance().FindDescription<IapTransactionItemDescription>();
            auto* history = mc.localUser->FindOrCreateItem<IapTransactionItem>(historyDescription);
            ASSERT_NE(history, nullptr);
            history->FullfillTransaction(iap, "shop-" + std::to_string(++transaction), mc.gameDateTime->NowUtc());
            // A failed purchase changes nothing; a completed one refreshes at once.
            const std::string before = interstitials->description->text;
            const bool shownBefore = interstitials->gameObject().activeSelf();
            mc.purchaseManager->PurchaseCompletedEvent.Invoke(std::optional<std::string>("UserCancelled"), product, {});
            EXPECT_EQ(interstitials->description->text, before);
            EXPECT_EQ(interstitials->gameObject().activeSelf(), shownBefore);
            mc.purchaseManager->PurchaseCompletedEvent.Invoke(std::nullopt, product, {});
        }
        EXPECT_EQ(interstitials->gameObject().activeSelf(), c.interstitialsShown) << i;
        EXPECT_EQ(rewarded->gameObject().activeSelf(), c.rewardedShown) << i;
        BaseRemoveAdEntry* shown = c.interstitialsShown ? static_cast<BaseRemoveAdEntry*>(interstitials)
                                                        : (c.rewardedShown ? rewarded : nullptr);
        if (shown == nullptr) continue;
        EXPECT_EQ(shown->description->text, c.text) << i;
        EXPECT_NEAR(engine::RectOf(shown->progressBar->gameObject()).sizeDelta.x, c.progress * barWidth, 0.01f) << i;
    }
}

// The free gift's hooks stand in for the gift-video flow and the gift rewards menu.
TEST_F(ShopMenuRoad, TheFreeGiftRelocksAfterItsViewsAndTheFacebookRowGoesOnceSignedIn) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    MainController& mc = Mc();
    ShopMenuServices& services = ShopMenuServices::Get();
    const ShopMenuServices saved = services;
    bool complete = false;
    int videos = 0;
    int rewardMenus = 0;
    const GiftVideoAdItemDescription* shownGift = nullptr;
    services.showGiftVideo = [&](const GiftVideoAdItemDescription& gift, ShopMenuServices::GiftVideoCallback done) {
        ++videos;
        shownGift = &gift;
        std::vector<std::shared_ptr<const Reward>> rewards;
        if (complete) rewards.push_back(std::make_shared<ResourceReward>(FindItemDescription(10031), 5));
        done(complete, rewards);
    };
    services.openGiftRewardsMenu = [&](const std::vector<std::shared_ptr<const Reward>>& rewards, MenuBase* prevMenu,
                                       std::function<void()> closed) {
        ++rewardMenus;
        EXPECT_EQ(rewards.size(), 1u);
        EXPECT_EQ(prevMenu, PurchaseMenu::instance->gameObject().GetComponent<MenuBase>());
        closed();
    };
    ASSERT_NE(PurchaseMenu::CreateOrFocus(MenuBase::topMenu(), PurchaseMenuFocus::Deals, TransactionUISource::Shop),
              nullptr);
    ASSERT_TRUE(RunUntil([] { return PurchaseMenu::instance->built(); }, 30));
    Settle();
    FreeGiftPurchaseEntry* gift = InShop<FreeGiftPurchaseEntry>();
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(gift->giftVideoAdItem, nullptr) << "the entry makes the gift item when the user has none";
    EXPECT_TRUE(gift->openPanel->activeSelf());
    EXPECT_TRUE(gift->watchText->activeSelf());
    EXPECT_FALSE(gift->claimText->activeSelf());

    // A skipped video only refreshes; a watched one shows its rewards, then refreshes.
    gift->OnOpenClick();
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(shownGift, gift->giftVideoAdItemDescription);
    EXPECT_EQ(rewardMenus, 0);
    complete = true;
    for (int i = 0; i < 3; ++i) {
        gift->giftVideoAdItem->View(mc.gameDateTime->NowUtc());
        gift->OnOpenClick();
    }
    EXPECT_EQ(rewardMenus, 3);
    EXPECT_FALSE(gift->openPanel->activeSelf()) << "every view of the period is used";
    EXPECT_TRUE(gift->lockedPanel->activeSelf());
    EXPECT_TRUE(gift->refreshRoutine.IsRunning());
    mc.gameDateTime->timeOffset(3601.0f);
    ASSERT_TRUE(RunUntil([&] { return gift->openPanel->activeSelf(); }, 10));
    EXPECT_FALSE(gift->refreshRoutine.IsRunning());

    // The Facebook row: shown with its reward, gone as soon as the sign-in succeeds.
    FacebookIncentiveShopEntry* facebook = InShop<FacebookIncentiveShopEntry>();
    ASSERT_NE(facebook, nullptr);
    ASSERT_NE(facebook->socialPlatformManager, nullptr);
    EXPECT_TRUE(facebook->gameObject().activeSelf());
    EXPECT_FALSE(facebook->rewardCount->text.empty());
    EXPECT_NE(facebook->advantageLabel->text.find(facebook->rewardCount->text), std::string::npos);
    facebook->socialPlatformManager->AuthenticationEvent.Invoke(false, nullptr);
    EXPECT_TRUE(facebook->gameObject().activeSelf());
    facebook->socialPlatformManager->AuthenticationEvent.Invoke(true, nullptr);
    EXPECT_FALSE(facebook->gameObject().activeSelf());

    // A user who has had the incentive never sees it.
    PurchaseMenu::instance->gameObject().GetComponent<MenuBase>()->OnBackClick();
    Frame();
    const auto* incentive = DescriptionDatabase::instance().FindDescription<FacebookIncentiveItemDescription>();
    ASSERT_NE(incentive, nullptr);
    mc.localUser->AddItem(*incentive, 1);
    ASSERT_NE(PurchaseMenu::CreateOrFocus(MenuBase::topMenu(), PurchaseMenuFocus::Deals, TransactionUISource::Shop),
              nullptr);
    Settle();
    EXPECT_FALSE(InShop<FacebookIncentiveShopEntry>()->gameObject().activeSelf());
    services = saved;
}

}  // namespace shop_menu_road_test
}  // namespace brenmoor::testing
