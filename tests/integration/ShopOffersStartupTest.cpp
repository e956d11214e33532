// The offers, popups, unlocks, gifts and rate-the-app requests of the main menu, driven
// through the started application on the device's own backend.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "data/items/RateAppItem.h"
#include "data/items/TypedMessageBases.h"
#include "engine/Templates.h"
#include "meta/PromoGiftManager.h"
#include "meta/RateAppManager.h"
#include "meta/ShopOfferPopup.h"
#include "meta/flows/MetaGameActions.h"
#include "meta/shop/PromoGifts.h"
#include "meta/shop/ShopOffers.h"
#include "services/review/AppReview.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/MenuGameActions.h"

namespace brenmoor::testing {
namespace {

constexpr int kModeKey = 20901;
constexpr int kGift = 20904;
constexpr int kOffer = 20905;
constexpr int kCoins = 10031;

// The device's backend, the shipped database with a popup configuration, a promoted event
// offer sold for gems, a promo gift of 77 coins, and the Daruz Idezaz mode behind an item.
struct ShopOffersStartup : Startup {
    ShopOffersStartup() {
        BackendStandIn::Set(nullptr);
        // Without the shipped battle pass, whose advert would come before these screens.
        std::string text =
            WithoutKinds(ReadSourceFile("assets/BalanceData/DescriptionDatabase.json"), {"BattlePassItemDescription"});
        text.replace(text.find("\"links\": [") + 10, 0,
                     R"({"id": 20901, "path": "Items/ModeKey", "typeName": "ItemDescription"},
            {"id": 20902, "path": "Popups/Configuration", "typeName": "PopupConfigurationDescription"},
            {"id": 20903, "path": "Promo/History", "typeName": "PromoGiftHistoryItemDescription"},
            {"id": 20904, "path": "Promo/Welcome", "typeName": "PromoGiftDescription"},
            {"id": 20905, "path": "Offers/Welcome", "typeName": "ShopOfferItemDescription"},
            {"id": 20906, "path": "Products/Welcome", "typeName": "ShopProductDescription"},)");
        text.replace(text.find("\"descriptions\": {") + 17, 0,
                     R"("Items/ModeKey": {"id": 20901},
            "Popups/Configuration": {"id": 20902, "minTimeSinceLastPopup": 0},
            "Promo/History": {"id": 20903},
            "Promo/Welcome": {"id": 20904,
               "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 77}]}},
            "Offers/Welcome": {"id": 20905, "shopOfferType": 1, "promoted": true, "duration": 3600,
               "menuPrefab": "Test/WelcomeOffer",
               "purchasable": 20906},
            "Products/Welcome": {"id": 20906},)");
        const std::string daruz = "\"Match/Modes/DaruzIdezaz\": {";
        text.replace(text.find(daruz) + daruz.size(), 0,
                     R"("requirementGroup": {"itemRequirements": [{"description": 20901}]}, )"
                     R"("unlockMenuPrefabReference": "Test/DaruzIdezazUnlocked", )");
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
        receivedOpener = [this](const PromoGiftDescription& gift, std::function<void()>) {
            giftsShown.push_back(gift.id);
            return false;  // no screen: the gift is opened at once
        };
        // These roads look at the order and the claim, not at the gift's screens: once the
        // managers are built (the root installs its screens as it starts) the gift is opened
        // and granted without its announcement and reveal, at every start.
        openers = engine::SceneManager::Get().SceneLoadedEvent.Subscribe([this](engine::Scene& scene, engine::LoadSceneMode) {
            MainController* mc = MainController::instance;
            if (mc == nullptr || scene.name() != GameConstants::APPLICATION_LOADING_SCENE) return;
            auto id = std::make_shared<engine::HandlerId>(0);
            *id = mc->UserReadyEvent.Add([this, mc, id](BrenmoorLocalUser*) {
                mc->UserReadyEvent.Remove(*id);
                PromoGiftGameAction::SetReceivedOpener(receivedOpener);
                PromoGiftGameAction::SetRevealOpener(nullptr);
            });
        });
        PlayReviewService::Shared().Reset();
    }
    ~ShopOffersStartup() override {
        PromoGiftGameAction::SetReceivedOpener(nullptr);
        PlayReviewService::Shared().Reset();
    }

    static int Coins() {
        MainController* mc = MainController::instance;
        const auto* coins = DescriptionDatabase::instance().FindDescription<ItemDescription>(kCoins);
        return mc != nullptr && mc->localUser && coins != nullptr ? mc->localUser->GetItemCount(*coins, false) : -1;
    }
    static bool Claimed() {
        MainController* mc = MainController::instance;
        if (mc == nullptr || !mc->localUser) return false;
        const auto* history = mc->localUser->FindItem<PromoGiftHistoryItem>();
        return history != nullptr && !history->claimedIds.empty() && history->claimedIds.front() == kGift;
    }

    std::vector<int> giftsShown;
    PromoGiftGameAction::ReceivedOpener receivedOpener;
    engine::Subscription openers;
};

TEST_F(ShopOffersStartup, AMainMenuEntryQueuesThePopupTheUnlockAndTheGiftInThatOrder) {
    // Each screen notes that it was reached; the queue runs them in the order they were put in.
    std::vector<std::string> shown;
    engine::Templates::Get().Register("Test/WelcomeOffer", [&shown](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        shown.push_back("popup");
    });
    engine::Templates::Get().Register("Test/DaruzIdezazUnlocked", [&shown](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        shown.push_back("unlock");
    });
    receivedOpener = [this, &shown](const PromoGiftDescription& gift, std::function<void()>) {
        shown.push_back("gift");
        giftsShown.push_back(gift.id);
        return false;
    };
    bool keyGiven = false;
    engine::Subscription hook =
        engine::SceneManager::Get().SceneLoadedEvent.Subscribe([&](engine::Scene& scene, engine::LoadSceneMode) {
            MainController* mc = MainController::instance;
            if (mc == nullptr || scene.name() != GameConstants::APPLICATION_LOADING_SCENE) return;
            // The key comes after the account is ready: the mode was locked when the list of
            // locked modes was made.
            auto id = std::make_shared<engine::HandlerId>(0);
            *id = mc->UserReadyEvent.Add([mc, id, &keyGiven](BrenmoorLocalUser* user) {
                mc->UserReadyEvent.Remove(*id);
                user->AddItem(*DescriptionDatabase::instance().FindDescription<ItemDescription>(kModeKey), 1);
                keyGiven = true;
            });
        });
    // The offer and unlock screens stay until the player closes them.
    auto closeUnlockScreen = [] {
        if (MenuBase* top = MenuBase::topMenu();
            top != nullptr && (top->address() == "Test/DaruzIdezazUnlocked" || top->address() == "Test/WelcomeOffer"))
            top->OnBackClick();
        return AtMainMenu() && Claimed();
    };
    Launch();
    ASSERT_TRUE(RunUntil(closeUnlockScreen, 600));
    ASSERT_TRUE(keyGiven);
    EXPECT_EQ(shown, (std::vector<std::string>{"popup", "unlock", "gift"}));
    MainController* mc = MainController::instance;
    // The offer's run was started (and reported when it was made), the gift claimed once.
    ASSERT_NE(mc->localUser->FindItem<ShopOfferItem>(kOffer), nullptr);
    EXPECT_TRUE(mc->localUser->FindItem<ShopOfferItem>(kOffer)->HasStarted());
    EXPECT_EQ(giftsShown, std::vector<int>{kGift});

    // A second entry: the popup is blocked by its history, the mode was announced, the gift
    // claimed; nothing is shown.
    shown.clear();
    engine::SceneManager::Get().RegisterScene("Level", [](engine::Scene&) {});
    engine::SceneManager::Get().LoadScene("Level");
    Frame();
    int called = 0;
    mc->GoToMainMenu([&] { ++called; });
    ASSERT_TRUE(RunUntil([&] { return called > 0 && AtMainMenu(); }, 60));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(shown.empty());
}

TEST_F(ShopOffersStartup, APromoGiftIsClaimedOnceAndNotBackAfterARestart) {
    Launch();
    ASSERT_TRUE(RunUntil([] { return AtMainMenu() && Claimed(); }, 600));
    const int coins = Coins();
    EXPECT_GE(coins, 77);
    EXPECT_EQ(giftsShown, std::vector<int>{kGift});

    MainController::instance->RestartApp();
    ASSERT_TRUE(RunUntil([] { return AtMainMenu() && MainController::instance->localUser != nullptr; }, 600));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(Claimed()) << "the claim came back with the saved user";
    EXPECT_EQ(giftsShown, std::vector<int>{kGift}) << "not given again";
    EXPECT_EQ(Coins(), coins);
}

TEST_F(ShopOffersStartup, ARateAppTriggerInAMatchQueuesOneActionWhenTheMainMenuLoads) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    MainController* mc = MainController::instance;
    engine::SceneManager::Get().RegisterScene("Level", [](engine::Scene&) {});
    engine::SceneManager::Get().LoadScene("Level");
    Frame();
    // A hard task completed in the match: a moment of the shipped triggers.
    TaskDescription hard;
    hard.difficulties = {"Hard"};
    GameEventMessenger::PublishMessage(std::make_shared<CompleteTaskMessage>(&hard));
    GameEventMessenger::PublishMessage(std::make_shared<CompleteTaskMessage>(&hard));
    EXPECT_TRUE(mc->rateAppManager->isRateAppPending());
    EXPECT_FALSE(mc->gameActionQueue->HasGameAction<RateAppGameAction>());

    size_t queuedWhenLoaded = 0;
    engine::Subscription hook =
        engine::SceneManager::Get().SceneLoadedEvent.Subscribe([&](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() != GameConstants::MAIN_MENU_SCENE) return;
            mc->gameActionQueue->FindQueuedGameAction([&](IGameAction* action) {
                queuedWhenLoaded += dynamic_cast<RateAppGameAction*>(action) != nullptr ? 1 : 0;
                return false;
            });
        });
    int called = 0;
    mc->GoToMainMenu([&] { ++called; });
    ASSERT_TRUE(RunUntil([&] { return called > 0 && AtMainMenu(); }, 60));
    EXPECT_EQ(queuedWhenLoaded, 1u);
    EXPECT_FALSE(mc->rateAppManager->isRateAppPending());
    // The store's review service was asked for a flow and launched it once, without error: the
    // item waits its first cooldown.
    EXPECT_EQ(PlayReviewService::Shared().requestCount, 1u);
    EXPECT_EQ(PlayReviewService::Shared().launchCount, 1u);
    RateAppItem* item = mc->rateAppManager->rateAppItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->triggerCount, 1);
    EXPECT_FALSE(item->CanShowRateApp(mc->gameDateTime->NowUtc()));
}

}  // namespace
}  // namespace brenmoor::testing
