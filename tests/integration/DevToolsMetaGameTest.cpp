// The debug menu's meta-game rows in a developer build, through the running game on the
// offline backend: the rows gated by the entry base come up disabled while the component rows
// act; the rows whose buttons do nothing change nothing; offers, promo gifts, VIP, cards and
// chests drawn from a bucket end up in the save the next start reads; the targeted-offer row
// reports each refusal; the bucket menu's grid ends with its totals.
#if BRENMOOR_DEVTOOLS

#include "StartupFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/services/IDebugService.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/items/BucketRewards.h"
#include "data/items/ItemDescription.h"
#include "data/saves/DataStorage.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "devtools/DebugMenu.h"
#include "devtools/MetaGameDebugEntries.h"
#include "devtools/MetaGameDebugInertEntries.h"
#include "devtools/MetaGameDebugScreens.h"
#include "devtools/MetaGameDebugServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/gifts/GiftMenus.h"
#include "menus/vip/VipMenus.h"
#include "meta/shop/PromoGifts.h"
#include "meta/shop/ShopOffers.h"
#include "offline/backend/OfflineUserService.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace devtools_meta_game {

// These ids are written out again as plain numbers in the JSON strings below, which cannot refer
// to the constants. A change here has to be repeated there.
constexpr int MISSING_KEY = 90950;
constexpr int QUEUED_CHEST = 90952;
constexpr int BUCKET = 90953;
constexpr int EMPTY_BUCKET = 90954;
constexpr int PROMO_GIFT = 90955;
constexpr int VIP = 90957;
constexpr int TARGETED_OFFER = 90958;
constexpr int EVENT_OFFER = 90959;
constexpr int PLACEHOLDER_CARD = 90961;
// The card and the coins are not among the records added below; their ids come from the shipped
// database that the fixture extends.
constexpr int BLUE_CARD = 10412;
constexpr int COINS = 10031;

// Each link pairs an id with a path, and kRecords must hold a record with the same id under that
// path. The list ends without a comma, because the constructor adds the one that joins it to the
// shipped links.
const char* const kLinks = R"(
  {"id": 90950, "path": "Debug/MissingKey", "typeName": "ItemDescription"},
  {"id": 90951, "path": "Debug/Chest", "typeName": "ChestItemDescription"},
  {"id": 90952, "path": "Debug/QueuedChest", "typeName": "QueuedChestItemDescription"},
  {"id": 90953, "path": "Debug/Bucket", "typeName": "BucketRewardsItemDescription"},
  {"id": 90954, "path": "Debug/EmptyBucket", "typeName": "BucketRewardsItemDescription"},
  {"id": 90955, "path": "Debug/PromoGift", "typeName": "PromoGiftDescription"},
  {"id": 90956, "path": "Debug/PromoHistory", "typeName": "PromoGiftHistoryItemDescription"},
  {"id": 90957, "path": "Debug/Vip", "typeName": "VipItemDescription"},
  {"id": 90958, "path": "Debug/TargetedOffer", "typeName": "ShopOfferItemDescription"},
  {"id": 90959, "path": "Debug/EventOffer", "typeName": "ShopOfferItemDescription"},
  {"id": 19499, "path": "Debug/PlaceholderSeason", "typeName": "CardSeasonDescription"},
  {"id": 90961, "path": "Debug/PlaceholderCard", "typeName": "SnakeSkinColorDescription"})";

// Nothing here is offered on its own: what the player would be offered needs an item nobody
// holds, so only the debug rows bring it.
const char* const kRecords = R"(
  "Debug/MissingKey": {"id": 90950},
  "Debug/Chest": {"id": 90951, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 5}]}},
  "Debug/QueuedChest": {"id": 90952, "chestItem": 90951, "unlockDuration": 3600},
  "Debug/Bucket": {"id": 90953, "resetCount": 10, "rewardsEntries": [
     {"id": 1, "weight": 2, "resourceRewards": [{"resourceItemDescription": 90952, "count": 1}]}]},
  "Debug/EmptyBucket": {"id": 90954, "resetCount": 10, "rewardsEntries": []},
  "Debug/PromoGift": {"id": 90955, "requirementGroup": {"itemRequirements": [{"description": 90950}]},
     "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 77}]}},
  "Debug/PromoHistory": {"id": 90956},
  "Debug/Vip": {"id": 90957, "requirements": {"itemRequirements": [{"description": 90950}]},
     "rewards": {"resourceRewards": [{"resourceItemDescription": 10030, "count": 25}]}},
  "Debug/TargetedOffer": {"id": 90958, "shopOfferType": 3, "duration": 3600,
     "requirements": {"itemRequirements": [{"description": 90950}]}},
  "Debug/EventOffer": {"id": 90959, "shopOfferType": 1, "duration": 3600,
     "requirements": {"itemRequirements": [{"description": 90950}]}},
  "Debug/PlaceholderSeason": {"id": 19499},
  "Debug/PlaceholderCard": {"id": 90961, "componentDescriptions": [
     {"_t": "CardComponentDescription", "id": 1, "isFree": false, "firstSeason": 19499}]})";

// Runs the game on the shipped database extended with the records above. The helpers look at three
// places: the rows of the open debug menu, the user in the running game, and the save on disk as a
// second user service reads it.
struct DevToolsMetaGame : Startup {
    DevToolsMetaGame() {
        BackendStandIn::Set(nullptr);
        std::string text = brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
        // A replace of length 0 inserts. The offset 10 is the length of the searched text, so the
        // new links land right after the opening bracket, ahead of the shipped ones; 17 does the
        // same for the descriptions. The searched text has to match the file's spacing exactly.
        text.replace(text.find("\"links\": [") + 10, 0, std::string(kLinks) + ",");
        text.replace(text.find("\"descriptions\": {") + 17, 0, std::string(kRecords) + ",");
        // The search for the id starts at the mode's own record, so an earlier use of the same
        // number in the file is not the one replaced.
        const std::size_t mode = text.find("\"Match/Modes/DeathMatch\": {");
        const std::string id = R"("id": 10341,)";
        // Ties the DeathMatch mode to the test's bucket, 90953. The chest drawn for that mode
        // later in the restart test comes out of this bucket.
        text.replace(text.find(id, mode), id.size(), R"("id": 10341, "chestBucketRewards": 90953,)");
        // Installed in the constructor, so the extended database is in place before any test calls
        // Launch.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
    }

    void StartWithDebugMenu() {
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        ASSERT_NE(DebugMenu::Create(), nullptr);
        Frame();
        ASSERT_NE(DebugMenu::instance, nullptr);
    }
    static MainController& Mc() { return *MainController::instance; }
    // Looks only at the direct children of the rows container and compares the full name. Null
    // means either that no menu is open or that the menu has no such row.
    static engine::GameObject* Row(const std::string& name) {
        if (DebugMenu::instance == nullptr || DebugMenu::instance->rowsContainer == nullptr) return nullptr;
        for (engine::Transform* child : DebugMenu::instance->rowsContainer->children())
            if (child->gameObject().name() == name) return &child->gameObject();
        return nullptr;
    }
    // The component must sit on the row object itself; one on a child of the row is not found and
    // gives null.
    template <class T>
    static T* RowComponent(const std::string& name) {
        engine::GameObject* row = Row(name);
        return row != nullptr ? row->GetComponent<T>() : nullptr;
    }
    // The user as the next start reads it from the save.
    std::unique_ptr<OfflineUserService> Restarted() const {
        OfflineUserService::Settings settings;
        // A new storage over the same data folder. The second service shares no memory with the
        // running game through it, so what it reports has come from the files.
        settings.storage = std::make_shared<LocalDataStorage>(dataDir.string());
        auto restarted = std::make_unique<OfflineUserService>(nullptr, std::move(settings));
        // This call loads the user, so it has to come before localUserNode is read.
        restarted->GetOrCreateUser("analytics", nullptr);
        return restarted;
    }
    // The description is dereferenced without a check, so the id has to exist in the installed
    // database.
    static int Held(const LocalUserNode& user, int id) {
        return LocalUserNodeExtensions::GetItemCount(user, *FindItemDescription(id));
    }
    // A menu that is closing can still be listed among the open ones until it is destroyed, so
    // those are passed over. Null therefore means that no usable menu of this kind is open.
    template <class T>
    static T* Open() {
        for (MenuBase* menu : MenuBase::OpenMenus())
            if (auto* found = menu->gameObject().GetComponent<T>(); found && !menu->gameObject().IsPendingDestroy())
                return found;
        return nullptr;
    }
    // Joins the running game's user and the user service's own node into one text, so a change to
    // either of them makes two snapshots differ.
    static std::string Snapshot() {
        return Mc().localUser->WriteSaveData()->ToJSONString() + "|" +
               Mc().offlineUserService->localUserNode()->ToJSONString();
    }
};

TEST_F(DevToolsMetaGame, RowsDerivedFromTheEntryBaseComeUpDisabledWhileComponentRowsAct) {
    StartWithDebugMenu();
    for (const char* name : {"AddChest", "AddPowerup", "AddChestFromBucket", "AddAllCards", "AddCoins", "SetCoins",
                             "EmptyPredefinedRewards", "SkipToLevel", "BattlePassExperience", "ProgressTask",
                             "ForceTargetedOffer", "PromoGift", "ShowVipGift", "MarkFanVip", "ResetPiggyBank",
                             "GamesPlayedEndless", "GenerateTestCrash", "SoftRestart"}) {
        engine::GameObject* row = Row(name);
        ASSERT_NE(row, nullptr) << name;
        auto* entry = row->GetComponent<DebugEntry>();
        ASSERT_NE(entry, nullptr) << name;
        // The entry and its buttons are checked separately, since a disabled entry alone would not
        // show that its buttons refuse a press.
        EXPECT_FALSE(entry->enabled()) << name;
        for (engine::Button* button : row->GetComponentsInChildren<engine::Button>(true))
            EXPECT_FALSE(button->IsInteractable()) << name;
    }
    for (const char* name : {"ShowServerErrorReloadMenu", "ShowRateApp", "ResetGame", "SetRecommendedVersion"}) {
        engine::GameObject* row = Row(name);
        ASSERT_NE(row, nullptr) << name;
        // These rows do not derive from the entry base, so there is no gate that could switch
        // their buttons off.
        EXPECT_EQ(row->GetComponent<DebugEntry>(), nullptr) << name;
        for (engine::Button* button : row->GetComponentsInChildren<engine::Button>(true))
            EXPECT_TRUE(button->IsInteractable()) << name;
    }

    // The interstitials toggle follows and sets the running ad manager's flag.
    auto* interstitials = RowComponent<ToggleForceInterstitialsDebugEntry>("ForceInterstitials");
    ASSERT_NE(interstitials, nullptr);
    EXPECT_TRUE(interstitials->toggle->IsInteractable());
    EXPECT_FALSE(interstitials->toggle->isOn());
    interstitials->toggle->SetIsOn(true);
    EXPECT_TRUE(Mc().adManager->forceInterstitials);

    // Matches played today count up on each press, as stored in the preferences.
    auto* today = RowComponent<GamesPlayedTodayDebugEntry>("GamesPlayedToday");
    ASSERT_NE(today, nullptr);
    engine::PointerEventData press;
    // Two presses on a counter that starts unset must give 2, both in the row's text and in the
    // stored preference.
    today->OnPointerDown(press);
    today->OnPointerDown(press);
    EXPECT_EQ(today->text->text, "Matches played today (press to add 1) (2)");
    EXPECT_EQ(Prefs::GetInt(PrefName::GamesPlayedToday, 0), 2);
    RowComponent<ResetGamesPlayedTodayDebugEntry>("ResetGamesPlayedToday")->OnPointerDown(press);
    EXPECT_EQ(today->text->text, "Matches played today (press to add 1) (0)");
    // The reset removes the key instead of storing 0. The row's text shows 0 either way, so only
    // this check tells the two apart.
    EXPECT_FALSE(Prefs::Has(PrefName::GamesPlayedToday));

    // The rate-app row closes the menu it sits in.
    Row("ShowRateApp")->GetComponentInChildren<engine::Button>()->Press();
    // The closing may take a few frames, so it is waited for, 10 frames at most.
    EXPECT_TRUE(RunUntil([] { return DebugMenu::instance == nullptr; }, 10));
}

TEST_F(DevToolsMetaGame, RowsWhoseButtonsDoNothingChangeNothingEvenWhenPressable) {
    StartWithDebugMenu();
    const std::string before = Snapshot();
    // The default of -1 keeps an unset key apart from a stored 0, so a row that merely wrote the
    // key would be noticed.
    const int prefsBefore = Prefs::GetInt(PrefName::GamesPlayedToday, -1);
    engine::PointerEventData press;
    for (const char* name :
         {"AddChest", "AddPowerup", "AddChestFromBucket", "AddAllCards", "AddAllCardsWithInvalidSeason", "AddCoins",
          "AddGems", "SetCoins", "ResetCurrencies", "EmptyPredefinedRewards", "AddMasteryExp",
          "AddMasteryExpFromInput", "SkipToLevel", "BattlePassExperience", "ProgressTask", "WeeklyChallengePoints",
          "UnlockAllGameModes", "CompleteAchievement", "ProgressAchievement", "ResetAchievement",
          "GamesPlayedEndless", "GamesPlayedDeathMatch", "OffsetGameTime", "ResetGameTimeOffset",
          "ClearTargetedOffer", "MarkFanVip", "GrantOfferwallReward", "SendGiftMessage", "AddNewsWithVideo",
          "ShowServerErrorReloadMenu", "ShowServerMaintenanceMenu", "ShowSessionInvalidMenu",
          "ShowSaveDataCorruptionMenu", "ShowUpdateGameMenu", "SetRecommendedVersion", "AdProvidersInfo",
          "AdPrivacyInfo", "RequestIdfa", "GetUserIdInfo", "GenerateTestCrash", "ThrowException",
          "ThrowLongStacktraceException", "DeleteAllPreferences", "FakeAssetDownload", "SoftRestart", "ResetGame"}) {
        engine::GameObject* row = Row(name);
        ASSERT_NE(row, nullptr) << name;
        // As if the gate were open: every button of the row pressed.
        for (engine::Button* button : row->GetComponentsInChildren<engine::Button>(true)) {
            // Gated buttons come up disabled. They are enabled before the press, so that an
            // unchanged save speaks for the button's action and not for the gate.
            button->SetInteractable(true);
            button->Press();
        }
        // Some rows react to a pointer press on the row itself and not through a button, so that
        // way in is driven too.
        for (auto* handler : row->GetComponents<engine::IPointerDownHandler>()) handler->OnPointerDown(press);
    }
    // Two frames give work that a row has put off, such as closing a menu or changing the scene,
    // time to show before the comparison.
    Frame();
    Frame();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Prefs::GetInt(PrefName::GamesPlayedToday, -1), prefsBefore);
    EXPECT_NE(DebugMenu::instance, nullptr) << "no row closed the menu";
    EXPECT_EQ(engine::SceneManager::Get().ActiveSceneName(), "MainMenu") << "no restart";
}

TEST_F(DevToolsMetaGame, TheTargetedOfferRowReportsEachRefusalAndStartsTheOfferInPlaceOfTheHeldOne) {
    StartWithDebugMenu();
    auto* row = RowComponent<ForceTargetedOfferDebugEntry>("ForceTargetedOffer");
    ASSERT_NE(row, nullptr);
    struct Case {
        std::string input;
        std::string feedback;
    };
    // The inputs go through the same row one after another, in the order of its checks. Text, an
    // empty field and 12.5 fail as integers, 90999 has no offer, and the event offer exists but
    // has type 1 where the targeted one has type 3. The valid id comes twice to show what a second
    // start does.
    for (const Case& c : {Case{"twelve", "Id must be an integer"}, Case{"", "Id must be an integer"},
                          Case{"12.5", "Id must be an integer"}, Case{"90999", "Couldn't find shop offer"},
                          Case{std::to_string(EVENT_OFFER), "Shop offer is not targeted"},
                          Case{std::to_string(TARGETED_OFFER), "Success (TargetedOffer)"},
                          Case{std::to_string(TARGETED_OFFER), "Success (TargetedOffer)"}}) {
        row->shopOfferInputField->SetText(c.input);
        row->OnSkipClick();
        EXPECT_EQ(row->feedbackText->text, c.feedback) << c.input;
    }
    int held = 0;
    // The items are counted one by one, since HasItem could not tell one offer from two. An item
    // may have no description, so that is checked before its id is read.
    for (const auto& item : Mc().localUser->items())
        if (item->itemDescription() != nullptr && item->itemDescription()->id == TARGETED_OFFER) ++held;
    EXPECT_EQ(held, 1) << "the second start replaced the first";
    // The refused event offer must not have been added along with its message.
    EXPECT_FALSE(Mc().localUser->HasItem(EVENT_OFFER));
}

TEST_F(DevToolsMetaGame, MetaGameChangesOfTheRowsAreFoundInTheSaveAfterARestart) {
    StartWithDebugMenu();
    // act changes the running game and check reads the saved user. They are kept apart because all
    // the changes are made first and then looked up together after a single restart.
    struct Change {
        const char* what;
        std::function<void(DevToolsMetaGame&)> act;
        std::function<void(const LocalUserNode&)> check;
    };
    // Read before any change. Only the promo gift pays coins, 77 of them. The chest drawn from the
    // bucket contains 5 more, but it stays unopened, so the save must hold coinsBefore + 77.
    const int coinsBefore = Mc().localUser->GetItemCount(*FindItemDescription(COINS), false);
    const std::vector<Change> changes = {
        {"targeted offer",
         [](DevToolsMetaGame&) {
             auto* row = RowComponent<ForceTargetedOfferDebugEntry>("ForceTargetedOffer");
             row->shopOfferInputField->SetText(std::to_string(TARGETED_OFFER));
             row->OnSkipClick();
         },
         [](const LocalUserNode& saved) { EXPECT_EQ(Held(saved, TARGETED_OFFER), 1); }},
        {"every card but the placeholder season's",
         [](DevToolsMetaGame&) { AddCustomizationItemsDebugEntry::AddCustomizationItems(false); },
         [](const LocalUserNode& saved) {
             EXPECT_EQ(Held(saved, BLUE_CARD), 1);
             // The placeholder card's first season is 19499. Calling with false leaves that
             // season's card out while the others are added.
             EXPECT_EQ(Held(saved, PLACEHOLDER_CARD), 0);
         }},
        {"a chest drawn from the bucket",
         [](DevToolsMetaGame& test) {
             auto* menu = AddChestFromBucketMenu::Create(
                 dynamic_cast<const BucketRewardsItemDescription*>(FindItemDescription(BUCKET)));
             ASSERT_NE(menu, nullptr);
             const auto* mode = DescriptionDatabase::instance().FindDescription<GameModeDescription>(
                 [](const GameModeDescription& d) { return d.gameMode == GameMode::DeathMatch; });
             IDebugService* debug = MetaGameDebugServices::Get().DebugService();
             ASSERT_NE(debug, nullptr);
             // The AddChestFromBucket row's own buttons do nothing, so the debug service is called
             // directly and its result is handed to the menu. With a null result the grid would
             // stay as it was and the cell check below would fail.
             debug->AddChestFromBucket(*mode, [menu](AddChestFromBucketDebugResultNode* result) {
                 if (result != nullptr) menu->OnChestsAdded(*result);
             });
             // The bucket has one entry of weight 2. Before the draw the grid shows 2 left and 0
             // obtained; one draw moves it to 1 and 1, and the totals follow because there is no
             // other entry.
             EXPECT_EQ(menu->CellTexts(), (std::vector<std::string>{"", "Left", "Obtained", "QueuedChest", "1", "1",
                                                                    "Total", "1", "1"}));
             EXPECT_TRUE(Mc().localUser->HasItem(QUEUED_CHEST));
             // The bucket menu is closed again, because the next change needs the debug menu and
             // its VIP row.
             menu->gameObject().GetComponent<MenuBase>()->OnBackClick();
             test.Frame();
         },
         [](const LocalUserNode& saved) { EXPECT_EQ(Held(saved, QUEUED_CHEST), 1); }},
        {"the VIP gift's qualification",
         [](DevToolsMetaGame& test) {
             ASSERT_NE(DebugMenu::instance, nullptr);
             auto* row = RowComponent<ShowVipGiftDebugEntry>("ShowVipGift");
             ASSERT_NE(row, nullptr);
             // The row is gated and its button disabled, so the handler is called directly.
             row->OnClick();
             EXPECT_TRUE(test.RunUntil([] { return Open<VipGiftMenu>() != nullptr; }, 10));
         },
         [](const LocalUserNode& saved) { EXPECT_EQ(Held(saved, VIP), 1); }},
        {"a promo gift",
         [](DevToolsMetaGame& test) {
             if (auto* vipGift = Open<VipGiftMenu>()) vipGift->gameObject().GetComponent<MenuBase>()->OnBackClick();
             // Create gives null while a debug menu is still open, so the old one has to be gone
             // before a new one is made.
             ASSERT_TRUE(test.RunUntil([] { return DebugMenu::instance == nullptr; }, 10));
             ASSERT_NE(DebugMenu::Create(), nullptr);
             test.Frame();
             auto* row = RowComponent<PromoGiftDebugEntry>("PromoGift");
             ASSERT_NE(row, nullptr);
             // Start is called by hand, so the row's list of gifts is filled before it is
             // searched.
             row->Start();
             // The shipped gifts are listed beside this test's own.
             const auto own = std::find_if(row->promoGifts.begin(), row->promoGifts.end(),
                                           [](const PromoGiftDescription* gift) { return gift->id == 90955; });
             ASSERT_NE(own, row->promoGifts.end());
             // Here the dropdown value is the plain index in the list, with no option ahead of the
             // gifts: the third gift is value 2.
             row->promoGiftsDropdown->SetValue(static_cast<int>(own - row->promoGifts.begin()));
             row->OnCompleteClick();
             ReceivedGiftMenu* received = nullptr;
             // The condition stores the menu it finds in received as well as ending the wait, so
             // the pointer is set once the assertion passes.
             ASSERT_TRUE(test.RunUntil([&] { return (received = Open<ReceivedGiftMenu>()) != nullptr; }, 300));
             received->OpenGift();
             test.Frame();
         },
         [coinsBefore](const LocalUserNode& saved) {
             EXPECT_EQ(Held(saved, COINS), coinsBefore + 77);
             const auto* history = LocalUserNodeExtensions::FindItem<PromoGiftHistoryItemNode>(saved);
             ASSERT_NE(history, nullptr);
             ASSERT_TRUE(history->claimedIds.has_value());
             // The whole list is compared, so a second claim of the same gift or a claim of a
             // shipped one would fail as well.
             EXPECT_EQ(*history->claimedIds, std::vector<int32_t>{PROMO_GIFT});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.act(*this);
    }
    // Writes what the running service still holds in memory. The second service reads only the
    // files, so without this step it could miss the latest changes.
    Mc().offlineUserService->Flush();
    std::unique_ptr<OfflineUserService> restarted = Restarted();
    ASSERT_NE(restarted->localUserNode(), nullptr);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.check(*restarted->localUserNode());
    }
}

TEST_F(DevToolsMetaGame, TheBucketMenuListsLeftAndObtainedResourcesAndEndsWithTheTotals) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    struct Case {
        int bucket;
        std::vector<std::string> cells;
    };
    // The cells are listed row by row, three to a row: the heading, one row for each resource,
    // then the totals. The bucket with one entry of weight 2 gives nine cells with 2 left and none
    // obtained; the empty one gives six, with zeros in the totals.
    for (const Case& c : {Case{BUCKET, {"", "Left", "Obtained", "QueuedChest", "2", "0", "Total", "2", "0"}},
                          Case{EMPTY_BUCKET, {"", "Left", "Obtained", "Total", "0", "0"}}}) {
        auto* menu = AddChestFromBucketMenu::Create(
            dynamic_cast<const BucketRewardsItemDescription*>(FindItemDescription(c.bucket)));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->CellTexts(), c.cells) << c.bucket;
        // Each menu is closed, and a frame run, before the next case opens its own.
        menu->gameObject().GetComponent<MenuBase>()->OnBackClick();
        Frame();
    }
}

}  // namespace devtools_meta_game
}  // namespace brenmoor::testing

#endif
