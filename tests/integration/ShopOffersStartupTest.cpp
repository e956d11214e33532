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
#include "meta/PromoGiftManager.h"
#include "meta/RateAppManager.h"
#include "meta/ShopOfferPopup.h"
#include "meta/flows/MetaGameActions.h"
#include "meta/shop/PromoGifts.h"
#include "meta/shop/ShopOffers.h"
#include "services/review/AppReview.h"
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
        std::string text = ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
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
               "purchasable": 20906},
            "Products/Welcome": {"id": 20906},)");
        const std::string daruz = "\"Match/Modes/DaruzIdezaz\": {";
        text.replace(text.find(daruz) + daruz.size(), 0,
                     R"("requirementGroup": {"itemRequirements": [{"description": 20901}]}, )");
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
        PromoGiftGameAction::SetReceivedOpener([this](const PromoGiftDescription& gift, std::function<void()>) {
            giftsShown.push_back(gift.id);
            return false;  // no screen: the gift is opened at once
        });
        DeviceAppReview::Instance().Clear();
    }
    ~ShopOffersStartup() override {
        PromoGiftGameAction::SetReceivedOpener(nullptr);
        DeviceAppReview::Instance().Clear();
    }

    // The kind of each queued action, in queue order, of the three the main menu asks for.
    static std::vector<std::string> QueuedKinds() {
        std::vector<std::string> kinds;
        MainController* mc = MainController::instance;
        if (mc == nullptr || !mc->gameActionQueue) return kinds;
        mc->gameActionQueue->FindQueuedGameAction([&kinds](IGameAction* action) {
            if (dynamic_cast<ShowShopOfferGameAction*>(action) != nullptr) kinds.push_back("popup");
            if (dynamic_cast<ShowMenuGameAction*>(action) != nullptr) kinds.push_back("unlock");
            if (dynamic_cast<PromoGiftGameAction*>(action) != nullptr) kinds.push_back("gift");
            return false;
        });
        return kinds;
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
};

TEST_F(ShopOffersStartup, AMainMenuEntryQueuesThePopupTheUnlockAndTheGiftInThatOrder) {
    std::vector<std::string> queued;
    bool keyGiven = false;
    engine::Subscription hook =
        engine::SceneManager::Get().SceneLoadedEvent.Subscribe([&](engine::Scene& scene, engine::LoadSceneMode) {
            MainController* mc = MainController::instance;
            if (mc == nullptr) return;
            if (scene.name() == GameConstants::APPLICATION_LOADING_SCENE) {
                // The key comes after the account is ready: the mode was locked when the list
                // of locked modes was made.
                auto id = std::make_shared<engine::HandlerId>(0);
                *id = mc->UserReadyEvent.Add([mc, id, &keyGiven](BrenmoorLocalUser* user) {
                    mc->UserReadyEvent.Remove(*id);
                    user->AddItem(*DescriptionDatabase::instance().FindDescription<ItemDescription>(kModeKey), 1);
                    keyGiven = true;
                });
            }
            // The main menu's entry has run as the scene was built; nothing queued has started.
            if (scene.name() == GameConstants::MAIN_MENU_SCENE && queued.empty()) queued = QueuedKinds();
        });
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    ASSERT_TRUE(keyGiven);
    EXPECT_EQ(queued, (std::vector<std::string>{"popup", "unlock", "gift"}));
    MainController* mc = MainController::instance;
    // Each ran: the offer was started and reported, the gift claimed once.
    ASSERT_NE(mc->localUser->FindItem<ShopOfferItem>(kOffer), nullptr);
    EXPECT_TRUE(mc->localUser->FindItem<ShopOfferItem>(kOffer)->HasStarted());
    EXPECT_TRUE(Claimed());
    EXPECT_EQ(giftsShown, std::vector<int>{kGift});
    // A second entry: the popup is blocked by its history, the mode is announced once, the
    // gift is claimed.
    int called = 0;
    engine::SceneManager::Get().RegisterScene("Level", [](engine::Scene&) {});
    engine::SceneManager::Get().LoadScene("Level");
    Frame();
    queued.clear();
    mc->GoToMainMenu([&] { ++called; });
    ASSERT_TRUE(RunUntil([&] { return called > 0 && AtMainMenu(); }, 60));
    EXPECT_TRUE(queued.empty()) << queued.front();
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
    // Our platform's flow was asked once and answered shown: the item waits its first cooldown.
    EXPECT_EQ(DeviceAppReview::Instance().requestCount(), 1u);
    RateAppItem* item = mc->rateAppManager->rateAppItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->triggerCount, 1);
    EXPECT_FALSE(item->CanShowRateApp(mc->gameDateTime->NowUtc()));
}

}  // namespace
}  // namespace brenmoor::testing
