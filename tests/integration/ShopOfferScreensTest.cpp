// Shop offers on screen in the started game on the device's backend: the main menu's offer
// button and the promoted-offer popup at the main menu open the offer popup (texts, timer,
// reward rows, colour buttons), buying there closes it; the shop's offer panels show the offer
// and rebuild, every one of them, after a purchase made through any; without offers the panels
// fall back or hide. The popup is compared with a stored picture (tests/integration/reference/shop_offer_menu.png).
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/items/CosmeticDescriptions.h"
#include "presentation/preview/SnakeRender.h"
#include "core/collections/IdPool.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "menus/shop/ShopConfirmMenus.h"
#include "menus/shop/ShopOfferEntry.h"
#include "menus/shop/ShopOfferPanels.h"
#include "menus/shop/ShopOfferTemplates.h"
#include "meta/PurchaseManager.h"
#include "meta/shop/ShopOfferAnalytics.h"
#include "meta/shop/ShopOffers.h"
#include "offline/backend/OfflineUserService.h"
#include "support/StoredPicture.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/AppointmentTimers.h"
#include "ui/widgets/CostFields.h"

namespace brenmoor::testing {
namespace shop_offer_screens_test {

// The id the installed records use for the offer's price of 100 and its reward of 300, so the
// balance GiveCoins raises is the one the purchase spends.
constexpr int kCoins = 10031;
// Repeats the id written in the link and the record of "Offers/StarterWeek"; change all three
// together, or the id checks below fail.
constexpr int kOffer = 20980;

// A promoted event offer of 50 gems, 300 coins and a locked Viper skin for 100 coins, with two
// content lines and our popup and entries; named as the shipped starter offer, it shows that
// offer's texts and its content label's.
struct ShopOfferScreens : Startup {
    explicit ShopOfferScreens(bool withOffer = true) {
        BackendStandIn::Set(nullptr);
        if (!withOffer) return;
        // The welcome offer pops up for a new player: without the shipped popup pacing, which
        // waits for a higher level, and without the shipped battle pass, whose advert would come
        // first.
        InstallDatabaseWithout({"PopupConfigurationDescription", "BattlePassItemDescription"},
            R"({"id": 20950, "path": "Cosmetics/Skins/TestViper", "typeName": "SnakeSkinItemDescription"},
               {"id": 20980, "path": "Offers/StarterWeek", "typeName": "ShopOfferItemDescription"},
               {"id": 20981, "path": "Shop/TestWelcomeProduct", "typeName": "ShopProductDescription"},
               {"id": 20954, "path": "Items/TestShopTransactions", "typeName": "ShopProductTransactionItemDescription"},
               {"id": 20955, "path": "Popups/TestAtOnce", "typeName": "PopupConfigurationDescription"})",
            std::string(R"("Cosmetics/Skins/TestViper": {"id": 20950, "prefabReference": "Prefabs/Skins/Classic",
                 "segmentDescriptions": [10420], "genericSegmentDescription": 10420, "tailSegmentDescription": 10420,
                 "colors": [10410, 10412],
                 "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "isFree": false, "order": 5}]},
               "Offers/StarterWeek": {"id": 20980, "shopOfferType": 1, "promoted": true, "duration": 3600,
                 "menuPrefab": ")") + ShopOfferTemplates::POPUP + R"(",
                 "shopEntryPrefabReference": ")" + ShopOfferTemplates::SHOP_ENTRY + R"(",
                 "shopListEntryPrefabReference": ")" + ShopOfferTemplates::LIST_ENTRY + R"(",
                 "purchasable": 20981, "contents": [{"label": "HalfPrice"}, {"spriteReference": "Sprites/Currencies/Coins"}]},
               "Shop/TestWelcomeProduct": {"id": 20981,
                 "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 100}], "cashCosts": []},
                 "rewards": {"resourceRewards": [{"resourceItemDescription": 10029, "count": 50},
                                                 {"resourceItemDescription": 10031, "count": 300},
                                                 {"resourceItemDescription": 20950, "count": 1}]}},
               "Items/TestShopTransactions": {"id": 20954},
               "Popups/TestAtOnce": {"id": 20955})",
            // Popups at once, whatever the level; without the shipped battle pass, whose popup
            // would come before the offer's.
            "BattlePass/");
    }
    // The body of a destructor runs before the members are destroyed, so drawing is unsubscribed
    // while the display still exists. Tests that never call OpenDisplay pass through here too,
    // with a subscription that was never filled.
    ~ShopOfferScreens() override { ui.Unsubscribe(); }


    // Only the test that reads pixels calls this, and it does so before Launch. The other tests
    // check objects and texts and leave display null.
    void OpenDisplay() {
        ASSERT_TRUE(OpenScreen(display, ui));
    }
    // Needs a launched game, since it reads MainController::instance. The same count goes to the
    // game's user and to the offline service's own node, so the two records of the player stay in
    // step; adding to one alone would leave them with different balances.
    static void GiveCoins(int count) {
        MainController* mc = MainController::instance;
        const auto& coins = *DescriptionDatabase::instance().FindDescription<ItemDescription>(kCoins);
        mc->localUser->AddItem(coins, count);
        IdPoolInt32 uids(900000);
        LocalUserNodeExtensions::AddItem(*mc->offlineUserService->localUserNode(), coins, uids, count);
    }
    // A panel of the kind in the top menu, enabled once set up.
    template <class Panel>
    static Panel* AddPanel(const std::function<void(Panel&)>& setUp = nullptr) {
        // The object is switched off before the panel is added and switched on only at the end.
        // Fields such as container or noOfferPanelTemplate are therefore set before the panel is
        // first enabled, which is when it builds its content.
        engine::GameObject* object = engine::GameObject::Create("Panel");
        object->SetActive(false);
        object->transform().SetParent(&MenuBase::topMenu()->gameObject().transform());
        auto* panel = object->AddComponent<Panel>();
        // Set ahead of setUp, so a caller could still replace it. The entries a panel makes pass
        // it on to their buy button's analytics.
        panel->uiSource = TransactionUISource::Shop;
        if (setUp) setUp(*panel);
        object->SetActive(true);
        // The panel may already have hidden itself by now: the tests without offers read
        // activeSelf straight from this result.
        return panel;
    }
    // Used inside the setUp callbacks, while the parent is still inactive, to give a panel the
    // container or title it expects.
    static engine::Transform* Child(engine::GameObject& parent, const char* name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->transform().SetParent(&parent.transform());
        return &child->transform();
    }
    // The promoted offer pops up as the main menu opens: seen, closed, and the main menu is idle.
    void ReachMainMenuPastThePopup() {
        // An ASSERT in a helper leaves only the helper, so callers wrap this in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well. The popup has to be closed first,
        // because the second wait is for the main menu itself.
        ASSERT_TRUE(RunUntil([] { return MenuBase::FindOpen(ShopOfferTemplates::POPUP) != nullptr; }, 600));
        MenuBase* popup = MenuBase::FindOpen(ShopOfferTemplates::POPUP);
        auto* menu = popup->gameObject().GetComponent<ShopOfferMenu>();
        ASSERT_NE(menu->shopOfferItem, nullptr) << "the popup sells the player's item of the offer";
        EXPECT_EQ(menu->shopOfferItem->shopOfferItemDescription()->id, kOffer);
        popup->OnBackClick();
        ASSERT_TRUE(RunUntil(AtMainMenu, 100));
    }
    // Pressing a buy button only opens the confirmation menu; the purchase starts with the click
    // here. Call it directly after Press: it runs no frames and fails if the menu is not open yet.
    static void Confirm() {
        MenuBase* open = MenuBase::FindOpen(BuyShopProductConfirmMenu::PREFAB);
        ASSERT_NE(open, nullptr);
        open->gameObject().GetComponent<BuyShopProductConfirmMenu>()->OnConfirmClick();
    }

    // Declared before ui, so it is destroyed after it: members go in reverse order of declaration.
    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
};

// TEST_F builds its fixture with the default constructor, so the variant without offers needs a
// type of its own to pass false.
struct ShopOfferScreensWithoutOffers : ShopOfferScreens {
    ShopOfferScreensWithoutOffers() : ShopOfferScreens(false) {}
};

TEST_F(ShopOfferScreens, TheOfferButtonOpensThePopupWhichClosesOnceTheOfferIsBought) {
    OpenDisplay();
    Launch();
    ASSERT_NO_FATAL_FAILURE(ReachMainMenuPastThePopup());
    // Covers the price of 100 whatever the new player starts with.
    GiveCoins(500);
    MenuBase* mainMenu = MenuBase::topMenu();
    auto* button = mainMenu->gameObject().GetComponentInChildren<ShopOfferButton>();
    ASSERT_NE(button, nullptr);
    // Refreshed by hand so that the button's state can be checked here without running more
    // frames.
    button->TryRefreshContent();
    ASSERT_TRUE(button->content->activeSelf());
    ASSERT_NE(button->shopOfferItem, nullptr);
    EXPECT_EQ(button->shopOfferItem->shopOfferItemDescription()->id, kOffer);
    EXPECT_EQ(button->analyticsEventButton->uiAction, UIAction::EntryTap);
    EXPECT_EQ(button->analyticsEventButton->offerUiSource, OfferUISource::Hud);
    EXPECT_FALSE(mainMenu->gameObject().GetComponentInChildren<ShopUpsellBundleButton>()->content->activeSelf())
        << "no targeted offer is drawn without its ratios";

    // No frame runs between the press and the lookup, so the popup must open within the press
    // itself.
    button->content->GetComponent<engine::Button>()->Press();
    MenuBase* open = MenuBase::FindOpen(ShopOfferTemplates::POPUP);
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(mainMenu->gameObject().activeSelf()) << "the popup hides the menu below";
    auto* popup = open->gameObject().GetComponent<ShopOfferMenu>();
    auto* entry = open->gameObject().GetComponentInChildren<ShopOfferEntry>();
    // Compares pointers: the popup must sell the very item the button holds, not another one with
    // the same description.
    EXPECT_EQ(entry->shopOfferItem, button->shopOfferItem);
    EXPECT_EQ(entry->headerText->text, "Special event");
    EXPECT_EQ(entry->titleText->text, "Starter pack");
    // The timer must point at the item's own appointment, so the time shown is the one the offer
    // expires by.
    EXPECT_EQ(entry->timeLeftText->appointment, &button->shopOfferItem->expireAppointment);
    // The product costs 100 coins and has an empty cashCosts list, so the cost field is filled and
    // the cash price is hidden.
    EXPECT_EQ(entry->costField->costText->text, "100");
    EXPECT_FALSE(entry->priceText->gameObject().activeSelf());
    // Three rewards, two content lines: two rows.
    EXPECT_EQ(entry->rewardEntries[0]->titleText->text, "Gems");
    // Rewards and content lines pair up by index. Row 0 joins the 50 gems with the "HalfPrice"
    // line, which has a label and no sprite, so the label's parent is shown and the illustration
    // is hidden.
    EXPECT_EQ(entry->rewardEntries[0]->quantityText->text, "50");
    EXPECT_TRUE(entry->rewardEntries[0]->labelText->gameObject().transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(entry->rewardEntries[0]->labelText->text, "Half price");
    EXPECT_FALSE(entry->rewardEntries[0]->illustration->gameObject().activeSelf());
    // Row 1 joins the 300 coins with the second content line, which has a sprite and no label, so
    // the two checks are the reverse of row 0.
    EXPECT_EQ(entry->rewardEntries[1]->quantityText->text, "300");
    EXPECT_FALSE(entry->rewardEntries[1]->labelText->gameObject().transform().parent()->gameObject().activeSelf());
    EXPECT_TRUE(entry->rewardEntries[1]->illustration->gameObject().activeSelf());
    EXPECT_EQ(entry->rewardEntries[1]->illustrationSprite, "Sprites/Currencies/Coins");
    // The skin is the third reward but there is no third content line, so its row stays blank.
    EXPECT_TRUE(entry->rewardEntries[2]->titleText->text.empty());
    // The skin's record lists two colours, 10410 and 10412.
    EXPECT_EQ(popup->colorButtons->childCount(), 2u) << "one colour button per colour of the skin";
    auto* analytics = entry->buyButton->gameObject().GetComponent<SendOfferUIInteractionAnalyticsEventButton>();
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->uiAction, UIAction::TapButtonPurchase);
    // The source follows the way in: opened from the main menu's button, the popup reports Hud,
    // while an entry inside a shop panel reports Shop.
    EXPECT_EQ(analytics->offerUiSource, OfferUISource::Hud);
    // The offer's snake in the popup's preview, drawn once loaded.
    ASSERT_NE(popup->snakeRender, nullptr);
    ASSERT_NE(popup->snakeRender->snakeSkin, nullptr);
    EXPECT_EQ(popup->snakeRender->snakeSkin->id, 20950);
    // Both conditions matter: loading must be over and the snake must be in the container, or the
    // picture could be taken of an empty preview. The frame after this draws the snake before the
    // pixels are read.
    ASSERT_TRUE(RunUntil([&] { return !popup->snakeRender->isLoading() && popup->snakeRender->container->childCount() == 1; }, 120));
    Frame();
    brenmoor::testing::ExpectDrawnAsStored(display->ReadPixels(), {"shop_offer_menu"});

    entry->buyButton->Press();
    ASSERT_NO_FATAL_FAILURE(Confirm());
    // The purchase finishes over later frames, so the popup's closing is waited for. The five
    // frames after it let the menu below come back and refresh.
    ASSERT_TRUE(RunUntil([] { return MenuBase::FindOpen(ShopOfferTemplates::POPUP) == nullptr; }, 60));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(mainMenu->gameObject().activeSelf());
    // TryRefreshContent is not called again here, so the button must have noticed the purchase by
    // itself.
    EXPECT_FALSE(button->content->activeSelf()) << "the bought offer is gone from the main menu";
}

TEST_F(ShopOfferScreens, EveryPanelRebuildsAfterAnOfferIsBoughtThroughAny) {
    // The three panels are all built while the offer is still for sale, so each has an entry to
    // lose when it is bought.
    Launch();
    ASSERT_NO_FATAL_FAILURE(ReachMainMenuPastThePopup());
    GiveCoins(500);
    auto* special = AddPanel<SpecialOfferPanel>(
        [](SpecialOfferPanel& p) { p.noOfferPanelTemplate = ShopOfferTemplates::NO_OFFER_PANEL; });
    // The offer's record has shopOfferType 1, and the panel set to Event is the one that must list
    // it.
    auto* events = AddPanel<UniversalOfferPanel>([](UniversalOfferPanel& p) {
        p.shopOfferType = ShopOfferType::Event;
        p.container = Child(p.gameObject(), "Container");
    });
    auto* combined = AddPanel<CombinedOfferPanel>([](CombinedOfferPanel& p) { p.container = Child(p.gameObject(), "Container"); });
    // Checked with no frame in between: a panel fills itself as AddPanel enables it.
    ASSERT_EQ(special->transform().childCount(), 1u);
    auto* shown = special->transform().GetChild(0)->gameObject().GetComponent<SnakeShopOfferEntry>();
    ASSERT_NE(shown, nullptr) << "the current offer through its shop entry";
    EXPECT_EQ(shown->shopOfferItem->shopOfferItemDescription()->id, kOffer);
    EXPECT_EQ(shown->descriptionText->text, "Gems, coins and the Fin segment at half price to get you going.");
    EXPECT_EQ(shown->buyButton->gameObject().GetComponent<SendOfferUIInteractionAnalyticsEventButton>()->offerUiSource,
              OfferUISource::Shop);
    ASSERT_EQ(events->container->childCount(), 1u);
    EXPECT_TRUE(events->gameObject().activeSelf());
    // The panel grows with its content. With a minHeight of 40 and a single entry 300 high, for
    // example, it would be 340 high.
    EXPECT_FLOAT_EQ(engine::RectOf(events->gameObject()).sizeDelta.y,
                    events->minHeight + engine::RectOf(events->container->GetChild(0)->gameObject()).sizeDelta.y);
    ASSERT_EQ(combined->container->childCount(), 1u);
    // This panel fits its container's width to the entry exactly, with no minimum added.
    EXPECT_FLOAT_EQ(engine::RectOf(combined->container->gameObject()).sizeDelta.x,
                    engine::RectOf(combined->container->GetChild(0)->gameObject()).sizeDelta.x);

    // Bought through the universal panel: the special panel falls back, the others hide.
    auto* listed = events->container->GetChild(0)->gameObject().GetComponent<ShopOfferEntry>();
    // The rebuild removes this entry from its container, so neither it nor the earlier shown
    // pointer may be used after the wait below.
    listed->buyButton->Press();
    ASSERT_NO_FATAL_FAILURE(Confirm());
    // Only the universal panel is waited for. The other two are checked straight after, so they
    // must have rebuilt by the same frame.
    ASSERT_TRUE(RunUntil([&] { return events->container->childCount() == 0; }, 60));
    // The count is 1 before and after the purchase, so it cannot tell the offer from the fallback;
    // the missing ShopOfferEntry on the child does.
    ASSERT_EQ(special->transform().childCount(), 1u);
    EXPECT_EQ(special->transform().GetChild(0)->gameObject().GetComponent<ShopOfferEntry>(), nullptr);
    EXPECT_FALSE(events->gameObject().activeSelf());
    EXPECT_FALSE(combined->gameObject().activeSelf());
}

TEST_F(ShopOfferScreensWithoutOffers, PanelsFallBackOrHideAndTheButtonsStayHidden) {
    Launch();
    // With no offer installed by the fixture there is no popup to close first, so the wait goes
    // straight to the main menu.
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    MenuBase* mainMenu = MenuBase::topMenu();
    EXPECT_FALSE(mainMenu->gameObject().GetComponentInChildren<ShopOfferButton>()->content->activeSelf());
    EXPECT_FALSE(mainMenu->gameObject().GetComponentInChildren<ShopUpsellBundleButton>()->content->activeSelf());
    auto* special = AddPanel<SpecialOfferPanel>(
        [](SpecialOfferPanel& p) { p.noOfferPanelTemplate = ShopOfferTemplates::NO_OFFER_PANEL; });
    ASSERT_EQ(special->transform().childCount(), 1u);
    EXPECT_EQ(special->transform().GetChild(0)->gameObject().GetComponent<ShopOfferEntry>(), nullptr);
    // Added without a setUp, so it has to hide itself with only uiSource filled in.
    EXPECT_FALSE(AddPanel<TargetedOfferPanel>()->gameObject().activeSelf());
    EXPECT_FALSE(AddPanel<CombinedOfferPanel>([](CombinedOfferPanel& p) {
                     p.container = Child(p.gameObject(), "Container");
                 })->gameObject().activeSelf());
    // Filled in by the callback, which AddPanel runs before it returns, so the pointer is set when
    // the last check reads it.
    engine::Text* title = nullptr;
    auto* deals = AddPanel<UniversalOfferPanel>([&title](UniversalOfferPanel& p) {
        p.shopOfferType = ShopOfferType::DailyDealGem;
        p.container = Child(p.gameObject(), "Container");
        title = Child(p.gameObject(), "Title")->gameObject().AddComponent<engine::Text>();
        p.title = title;
    });
    EXPECT_FALSE(deals->gameObject().activeSelf());
    // The panels the shop menu holds come from the root's templates.
    for (const std::string& address :
         {std::string(ShopOfferTemplates::SPECIAL_OFFER_PANEL), std::string(ShopOfferTemplates::TARGETED_OFFER_PANEL),
          std::string(ShopOfferTemplates::COMBINED_OFFER_PANEL),
          std::string(ShopOfferTemplates::UNIVERSAL_OFFER_PANEL) + "DailyDealGem"}) {
        // A universal panel's address is the common prefix followed by the offer type's name, here
        // "DailyDealGem"; the other three addresses are used whole.
        engine::GameObject* made =
            engine::Templates::Get().Instantiate(address, &MenuBase::topMenu()->gameObject().transform());
        // Looking up the base class lets one check cover all four kinds of panel.
        ASSERT_NE(made->GetComponent<BaseOfferPanel>(), nullptr) << address;
    }
    EXPECT_EQ(UniversalOfferPanel::TitleKey(ShopOfferType::DailyDealGem), "shopOffer_header_DailyDealGem");
    // The title is written even though the panel ended up hidden for lack of offers.
    EXPECT_EQ(title->text, "Daily deal");
}

}  // namespace shop_offer_screens_test
}  // namespace brenmoor::testing
