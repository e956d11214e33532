// Gift videos, gifts, VIP and the piggy bank through the root on the offline backend: the gift
// video's outcomes with one view event each (a spend cap reached grants the view without an ad),
// the main menu's gift button with its cooldown, the customer-service gift claimed once (kept
// when its reveal goes away after the claim went out), the promotional gift claimed once, a
// purchase's guild gift shared once and offered only in a guild, the VIP invitation to its gift,
// and the piggy bank's menu on a moved clock; the screens are drawn as stored, in English and in
// French.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "presentation/snake/ClipAnimation.h"
#include "support/StoredPicture.h"
#include "core/time/GameDateTime.h"
#include "data/items/PiggyBankItems.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "data/items/VideoAdItems.h"
#include "data/items/MetaItems.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "engine/Random.h"
#include "engine/render/Display.h"
#include "engine/render/XvfbDisplay.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/ErrorMenus.h"
#include "menus/ads/AdPrivacyMenus.h"
#include "menus/gifts/GiftMenus.h"
#include "menus/main/MainMenu.h"
#include "menus/offerwall/TapJoyManager.h"
#include "menus/gifts/GiftVideoMenus.h"
#include "menus/gifts/ShareGuildGiftMenu.h"
#include "menus/piggybank/PiggyBankScreens.h"
#include "menus/shop/ShopMenu.h"
#include "services/analytics/AnalyticsEvent.h"
#include "menus/shop/ShopMenuFreeEntries.h"
#include "menus/shop/ShopOfferPanels.h"
#include "menus/shop/ShopPack.h"
#include "menus/vip/VipMenus.h"
#include "meta/PiggyBankManager.h"
#include "meta/ShopPackDescription.h"
#include "meta/VipManager.h"
#include "meta/IapRewardManager.h"
#include "social/GuildManager.h"
#include "social/guilds/library/Guild.h"
#include "engine/ui/InputField.h"
#include "ui/rewards/RewardEntry.h"
#include "core/app/IGameActionQueue.h"
#include "meta/shop/PromoGifts.h"
#include "offline/backend/OfflineUserService.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "root/AdsWiring.h"
#include "services/adsdk/AdMediationSdk.h"
#include "services/ads/AdUtils.h"
#include "services/store/Store.h"
#include "meta/PurchaseManager.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsEventName.h"
#include "services/analytics/AnalyticsEventParameter.h"
#include "services/analytics/AnalyticsSuite.h"
#include "ui/localization/Localization.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/RewardsPanel.h"

namespace brenmoor::testing {
namespace gift_screens_offline_test {
namespace {

// These numbers are repeated as literals in the JSON fragments below: 10031, 10030 and 10032 as
// reward items, and the 932xx ids as entries of the link tables. A number changed here has to be
// changed there too, or the lookups by id find nothing.
constexpr int COINS = 10031;
constexpr int PROMO_GEMS = 10030;
constexpr int TOKENS = 10032;
constexpr int LOCAL_GIFT = 93220;
constexpr int BUCKET_GIFT = 93221;
constexpr int EMPTY_BUCKET_GIFT = 93222;
constexpr int CAP_GIFT = 93223;
constexpr int CAP_PACK = 93224;

// Each link ties an id to a path and a description type, and the record stored under the same path
// holds the fields. The fragments carry no outer braces, so that they can be joined with commas.
// LocalGift is the first gift video here and has the lowest id, and the gift button and shop tests
// expect it to be the one picked.
const char* const kAdLinks = R"(
  {"id": 93220, "path": "Gifts/LocalGift", "typeName": "GiftVideoAdItemDescription"},
  {"id": 93221, "path": "Gifts/BucketGift", "typeName": "GiftVideoAdItemDescription"},
  {"id": 93222, "path": "Gifts/EmptyBucketGift", "typeName": "GiftVideoAdItemDescription"},
  {"id": 93202, "path": "Gifts/Mediation", "typeName": "AppLovinAdProviderDescription"},
  {"id": 93211, "path": "Gifts/MediationGroup", "typeName": "AdProviderGroupDescription"},
  {"id": 93230, "path": "Gifts/Bucket", "typeName": "BucketRewardsItemDescription"},
  {"id": 93231, "path": "Gifts/EmptyBucket", "typeName": "BucketRewardsItemDescription"})";
// All three gifts use group 93211, whose one provider is 93202, so a single scripted network
// answers them all. LocalGift allows two views per 3600 seconds, few enough for a test to use up.
// The entry of EmptyBucket has a weight but no rewards: a draw from it succeeds and brings
// nothing.
const char* const kAdRecords = R"(
  "Gifts/Mediation": {"_active": true, "platforms": [11], "sdkKey": "device-key",
                      "rewardedVideoAdUnitDefinitions": [{"androidAppLovinAdUnitId": "rw-gift"}],
                      "interstitialVideoAdUnitDefinitions": [{"androidAppLovinAdUnitId": "is-gift"}]},
  "Gifts/MediationGroup": {"adProviders": [93202]},
  "Gifts/LocalGift": {"adProviderGroup": 93211, "analyticsType": 3, "viewsPerReset": 2, "resetDuration": 3600,
                      "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 50}]}},
  "Gifts/BucketGift": {"adProviderGroup": 93211, "analyticsType": 3, "viewsPerReset": 5, "resetDuration": 3600,
                       "bucketRewards": 93230},
  "Gifts/EmptyBucketGift": {"adProviderGroup": 93211, "analyticsType": 3, "viewsPerReset": 5,
                            "resetDuration": 3600, "bucketRewards": 93231},
  "Gifts/Bucket": {"resetCount": 10, "rewardsEntries": [
     {"id": 1, "weight": 1, "resourceRewards": [{"resourceItemDescription": 10032, "count": 3}]}]},
  "Gifts/EmptyBucket": {"resetCount": 10, "rewardsEntries": [{"id": 1, "weight": 1}]})";

// A gift video whose ad goes away for players who spent the price of a store product.
const char* const kCapLinks = R"(
  {"id": 93223, "path": "Gifts/CapGift", "typeName": "GiftVideoAdItemDescription"},
  {"id": 93224, "path": "Gifts/CapPack", "typeName": "IapDescription"})";
// The limit of the gift and the price of the pack are both 999, so one recorded purchase of the
// pack is enough to reach the cap. CapGift names provider group 93211, which is declared in the ad
// fragments, so these records have to be installed together with those.
const char* const kCapRecords = R"(
  "Gifts/CapGift": {"adProviderGroup": 93211, "analyticsType": 3, "viewsPerReset": 5, "resetDuration": 3600,
                    "removeAdsMinUsdPriceTier": 999,
                    "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 40}]}},
  "Gifts/CapPack": {"skuId": "gifts.cappack", "defaultUsd": 999,
                    "rewards": {"resourceRewards": [{"resourceItemDescription": 10029, "count": 100}]}})";

const char* const kPromoLinks = R"(
  {"id": 93240, "path": "Gifts/Promo", "typeName": "PromoGiftDescription"},
  {"id": 93241, "path": "Gifts/PromoHistory", "typeName": "PromoGiftHistoryItemDescription"})";
const char* const kPromoRecords = R"(
  "Gifts/Promo": {"customText": "Thanks for playing with us!",
                  "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 70}]}},
  "Gifts/PromoHistory": {})";

// The 25 promo gems of this record are the amount the VIP test expects when the confirmed gift is
// opened.
const char* const kVipLinks = R"(
  {"id": 93250, "path": "Gifts/Vip", "typeName": "VipItemDescription"})";
const char* const kVipRecords = R"(
  "Gifts/Vip": {"rewards": {"resourceRewards": [{"resourceItemDescription": 10030, "count": 25}]}})";

// The three descriptions point at one another by id: the bank names its product 93261 and its
// claim item 93262, and the product names the bank 93260 in return. They have to be installed as a
// set.
const char* const kPiggyLinks = R"(
  {"id": 93260, "path": "Gifts/Piggy", "typeName": "PiggyBankItemDescription"},
  {"id": 93261, "path": "Gifts/PiggyIap", "typeName": "PiggyBankIapDescription"},
  {"id": 93262, "path": "Gifts/PiggyClaim", "typeName": "PiggyBankClaimItemDescription"})";

// Windows of three days every week, the current one opened a day ago.
std::string PiggyRecords() {
    // The dates are taken from the clock when the function is called, so the fragment can't be a
    // constant like the others. Starting 86400 seconds back in a window of 259200 seconds puts now
    // at day 1 of 3, with two days of the period left.
    const int64_t start = DateTime::UtcNow().AddSeconds(-86400.0).Ticks();
    const int64_t end = DateTime::UtcNow().AddSeconds(400.0 * 86400.0).Ticks();
    // The least claimable amount of 500 and the maximum of 2000 put the marker of the coins bar at
    // 500 / 2000 = 0.25. The price of 299 is what the test later reads as "$2.99".
    return R"(
  "Gifts/Piggy": {"minClaimable": 500, "piggyBankIapDescription": 93261, "piggyBankClaimItemDescription": 93262,
     "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1, "maxCount": 2000, "permanent": true}],
     "timeGroup": {"everyDaysTimes": [{"daysInterval": 7, "duration": 259200, "startDate": )" +
           std::to_string(start) + R"(, "endDate": )" + std::to_string(end) + R"(}]}},
  "Gifts/PiggyIap": {"skuId": "gifts.piggy", "defaultUsd": 299, "piggyBankItemDescription": 93260,
     "rewards": {"resourceRewards": [{"resourceItemDescription": 10029, "count": 10}]}},
  "Gifts/PiggyClaim": {})";
}

// Puts the comma between two fragments that have none at their ends. Both should have content,
// since an empty second part would leave a trailing comma in the JSON.
std::string Join(const char* a, const std::string& b) { return std::string(a) + "," + b; }

// The base of the tests here. Start brings the game up with extra descriptions, Open looks for a
// menu that is really showing, and RevealAndCollect plays a gift's reveal to its end. Open returns
// null while a menu is absent, so a test can use it as the condition of RunUntil and keep the
// pointer it found.
struct GiftScreens : Startup {
    // The device's backend answers the account too, so its record is the one the tests read.
    GiftScreens() { BackendStandIn::Set(nullptr); }
    // A script can end with an outcome that was never used, as the spend cap case does. Clearing
    // the queue here keeps it from answering an ad of a later test.
    ~GiftScreens() override { DeviceAdMediationSdk().showOutcomes.clear(); }

    // The database goes in before the launch, so that what the game builds while starting already
    // finds the added descriptions. A main menu that never comes up is recorded as a failure but
    // does not stop the helper, so the callers check the returned controller before using it.
    MainController* Start(const std::string& links, const std::string& records) {
        InstallDatabase(links, records);
        Launch();
        // The main menu up; a gift's or the VIP's action may already be showing over it.
        EXPECT_TRUE(RunUntil([] { return MainMenu::instance != nullptr; }, 400));
        Frames(5);
        return MainController::instance;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // The main menu hidden and shown again, as when the player comes back to it.
    void ReenterMainMenu() {
        // The fatal assertion below leaves this helper alone, not the test that called it. A test
        // therefore goes on after a missing main menu and fails at its own next check.
        MenuBase* menu = MainMenu::instance != nullptr ? MainMenu::instance->menuBase() : nullptr;
        ASSERT_NE(menu, nullptr);
        // Hide and Show are kept a frame apart, so that the menu really goes through a hidden
        // state and its parts are enabled anew, instead of both calls falling into the same frame.
        menu->Hide();
        Frames(1);
        menu->Show();
        Frames(2);
    }
    // The user is looked up again at each call and dereferenced unchecked, so this and the helpers
    // built on it may be used only after a successful Start.
    BrenmoorLocalUser& User() { return *MainController::instance->localUser; }
    // The description is dereferenced without a check: the id has to belong to an item that is in
    // the installed database.
    int Held(int id) { return User().GetItemCount(*FindItemDescription(id), true); }
    static const ItemDescription* FindItemDescription(int id) {
        return DescriptionDatabase::instance().FindDescription<ItemDescription>(id);
    }
    static const GiftVideoAdItemDescription& Gift(int id) {
        return *DescriptionDatabase::instance().FindDescription<GiftVideoAdItemDescription>(id);
    }
    // Inactive objects are searched too and then filtered by the whole hierarchy, so a menu under
    // a hidden parent does not count as open. An object waiting for its destruction is skipped as
    // well, since it can still be found until the frame has dealt with it.
    template <class T>
    static T* Open() {
        for (T* found : engine::FindObjectsOfType<T>(true))
            if (!found->IsPendingDestroy() && found->gameObject().activeInHierarchy()) return found;
        // The fixed dialogs (errors, the privacy question) stand outside the scenes' objects.
        for (MenuBase* menu : MenuBase::OpenMenus())
            if (T* found = menu->gameObject().GetComponent<T>(); found != nullptr && !found->IsPendingDestroy())
                return found;
        return nullptr;
    }
    // Taps through a reveal to its summary and collects; false when a step never came.
    bool RevealAndCollect(ItemContainerRevealMenu& reveal) {
        // The reveal can be destroyed while the frames below run, which would leave the plain
        // reference dangling. The weak reference turns null instead, and each step checks it
        // before going on.
        engine::WeakRef<ItemContainerRevealMenu> live(&reveal);
        // Tapping starts once the rewards are known, as a claim may still wait for the backend's
        // answer. A reveal that has gone meanwhile also ends the wait, and the summary is then
        // looked for directly.
        if (!RunUntil([&] { return live.Get() == nullptr || live->rewardsKnown(); }, 300)) return false;
        // The number of taps depends on what the gift holds, so the loop goes on until the reveal
        // is gone. The limit of 40 taps with 20 frames each, 800 frames in all, stops a reveal
        // that never finishes.
        for (int tap = 0; tap < 40 && live.Get() != nullptr; ++tap) {
            // A snake unlocked by the gift opens its own menu over the reveal. It is closed before
            // the tap, so that the reveal is in front again.
            if (auto* unlocked = Open<ChestSnakeUnlockedMenu>()) unlocked->OnCloseClick();
            live->Tap();
            Frames(20);
        }
        ItemContainerSummaryMenu* summary = nullptr;
        if (!RunUntil([&] { return (summary = Open<ItemContainerSummaryMenu>()) != nullptr; }, 60)) return false;
        summary->OnCollectClick();
        Frames(5);
        return true;
    }
};

// The ad's outcomes: each flow ends once, with exactly one view event telling whether it counted.
TEST_F(GiftScreens, AGiftVideoIsConfirmedCountedRewardedAndReportedOnce) {
    // The ad fragments and the cap fragments are joined for links and records alike, as the capped
    // gift needs the provider group of the first. One launch serves all the cases, so the
    // baselines and counters are taken anew for each of them.
    MainController* mc = Start(Join(kAdLinks, kCapLinks), std::string(kAdRecords) + "," + kCapRecords);
    ASSERT_NE(mc, nullptr);
    AdManager& ads = *mc->adManager;
    // The first ad has to be loaded before the cases start. Without this wait a case could fail
    // for want of an ad instead of by its scripted outcome.
    ASSERT_TRUE(RunUntil([&] { return ads.HasAdProviderAvailable(Gift(LOCAL_GIFT)); }, 300));
    // The player once bought the product whose price is the capped gift's limit; the store
    // starts again with its price listed, so the ad manager takes its cap and the spending.
    auto* store = dynamic_cast<FakeStore*>(mc->purchaseManager->store());
    // The cast gives null when the purchase manager runs on another kind of store, and the test
    // then stops here, as the price can be scripted only on the fake one.
    ASSERT_NE(store, nullptr);
    store->SetProduct("gifts.cappack", 999, "$9.99", "USD");
    auto* history = User().FindOrCreateItem<IapTransactionItem>(
        *DescriptionDatabase::instance().FindDescription<IapTransactionItemDescription>());
    ASSERT_NE(history, nullptr);
    // The purchase is written straight into the transaction history with the price tier of its
    // pack. That makes 999 spent against a limit of 999, so reaching the limit exactly already
    // counts.
    history->FullfillTransaction(CAP_PACK, "gifts-cap-1", mc->gameDateTime->NowUtc());
    store->Initialize({"gifts.cappack"});
    // Both checks guard the table below: the capped gift must grant its view without an ad, while
    // LocalGift, which has no limit, must still show one for the same player.
    ASSERT_TRUE(ads.IsCapReached(Gift(CAP_GIFT)));
    ASSERT_FALSE(ads.IsCapReached(Gift(LOCAL_GIFT))) << "no limit set for it";
    // A player who told the privacy question never to come back: every view goes straight to its ad.
    Prefs::Set(PrefName::PersonalizedAdsNever, true);
    using Outcome = ScriptedAdMediationSdk::ShowOutcome;
    // One flow and what it should leave behind. Rewards are written as "id:count", so "10031:50"
    // means 50 coins. The coin and token fields are changes against the start of the case, while
    // the views field is the gift's stored total after it.
    struct Case {
        const char* name;
        int gift;
        Outcome outcome;
        bool success;
        std::vector<std::string> rewards;
        int coins;
        int tokens;
        int views;
        int adStarts;  // ads the ad manager set out to show
    };
    // The order matters, because the first three cases share LocalGift and its view count carries
    // over. The successful view comes first and makes the total 1. The skipped and the failed one
    // must then leave it at 1, where a view wrongly counted would give 2.
    const std::vector<Case> cases = {
        {"completed, rolled on the device", LOCAL_GIFT, Outcome::HiddenWithReward, true, {"10031:50"}, 50, 0, 1, 1},
        {"skipped", LOCAL_GIFT, Outcome::HiddenWithoutReward, false, {}, 0, 0, 1, 1},
        {"failed to show", LOCAL_GIFT, Outcome::DisplayFailed, false, {}, 0, 0, 1, 1},
        {"the backend's bucket draw", BUCKET_GIFT, Outcome::HiddenWithReward, true, {"10032:3"}, 0, 3, 1, 1},
        {"an empty draw", EMPTY_BUCKET_GIFT, Outcome::HiddenWithReward, true, {}, 0, 0, 1, 1},
        // The ad would fail if it were shown: the cap grants the view without one.
        {"the spend cap reached, no ad", CAP_GIFT, Outcome::DisplayFailed, true, {"10031:40"}, 40, 0, 1, 0},
    };
    // Holds one entry for each view event with its completed flag. Comparing the whole vector
    // later checks the number of events and their value in one step: a second event makes it too
    // long even when its flag is right.
    std::vector<bool> views;
    int adStarts = 0;
    auto sending = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe([&](AnalyticsEvent& event) {
        if (event.eventName == AnalyticsEventName::adView)
            views.push_back(event.GetParam(AnalyticsEventParameter::adCompleted).AsBool());
        if (event.eventName == AnalyticsEventName::adStart) ++adStarts;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The subscription lives through all the cases and writes to these two, so they are
        // emptied before each flow starts.
        views.clear();
        adStarts = 0;
        // Exactly one outcome is scripted. What remains afterwards tells whether an ad was really
        // asked for: none left after a shown ad, one left when the cap granted the view.
        DeviceAdMediationSdk().showOutcomes = {c.outcome};
        const int coins = Held(COINS), tokens = Held(TOKENS);
        int answers = 0;
        bool success = false;
        std::vector<std::string> rewards;
        // The answer may come without a list, and the rewards then stay empty. They are copied
        // into strings at once, which also makes a mismatch readable in the test's output.
        AdUtils::TryShowGiftVideoAd(Gift(c.gift), [&](bool ok, const std::vector<std::shared_ptr<const Reward>>* given) {
            ++answers;
            success = ok;
            if (given != nullptr)
                for (const auto& reward : *given)
                    rewards.push_back(std::to_string(reward->itemDescription()->id) + ":" + std::to_string(reward->count));
        });
        // The condition runs again and again while frames pass, so it also plays the part of the
        // player and answers the dialogs that come up. A flow that waits behind one of them could
        // otherwise never reach its answer.
        ASSERT_TRUE(RunUntil(
            [&] {
                // The privacy question comes back after some views; the player answers it.
                if (AdPrivacyConsentMenu* consent = Open<AdPrivacyConsentMenu>()) consent->Complete(true);
                if (AdErrorMenu* error = Open<AdErrorMenu>(); error != nullptr && error->okButton != nullptr)
                    error->okButton->onClick.Invoke();
                return answers > 0;
            },
            600))
            << "menu on top: " << (MenuBase::topMenu() ? MenuBase::topMenu()->gameObject().name() : "none");
        // The wait ends at the first answer. These extra frames give a second answer or a late
        // event the time to arrive, so that the exact counts below mean something.
        Frames(20);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(success, c.success);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(Held(COINS) - coins, c.coins);
        EXPECT_EQ(Held(TOKENS) - tokens, c.tokens);
        EXPECT_EQ(views, std::vector<bool>{c.success});
        EXPECT_EQ(adStarts, c.adStarts);
        EXPECT_EQ(DeviceAdMediationSdk().showOutcomes.size(), c.adStarts == 0 ? 1u : 0u) << "an ad was asked for";
        // The item may not exist for a gift that has never been viewed, and that reads as 0 views.
        auto* item = User().FindItem<GiftVideoAdItem>(c.gift);
        EXPECT_EQ(item != nullptr ? item->views : 0, c.views);
        EXPECT_EQ(MainController::instance->loadingMenu(), nullptr) << "the loading screen is gone";
        // The next ad loaded and the cancel menu of this one gone.
        Frames(90);
    }
}

// Two views use up the period of LocalGift, then the clock is moved past its end. The menu stays
// open all that time, so the button has to follow both changes without being shown again.
TEST_F(GiftScreens, TheGiftButtonPlaysItsVideoShowsTheRewardsAndCoolsDownToTheNextPeriod) {
    ASSERT_NE(Start(kAdLinks, kAdRecords), nullptr);
    AdManager& ads = *MainController::instance->adManager;
    ASSERT_TRUE(RunUntil([&] { return ads.HasAdProviderAvailable(Gift(LOCAL_GIFT)); }, 300));
    // A player who told the privacy question never to come back: every view goes straight to its ad.
    Prefs::Set(PrefName::PersonalizedAdsNever, true);
    // The menu was built before the network came up: it is looked at again as it is enabled.
    ReenterMainMenu();
    GiftButton* button = Open<GiftButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->offered());
    EXPECT_EQ(button->giftVideoAdDescription->id, LOCAL_GIFT) << "the database's first gift video";
    // Two rounds match the two views per reset of the record. The check at the start of the second
    // one proves that a single view does not yet start the cooldown.
    for (int view = 1; view <= 2; ++view) {
        SCOPED_TRACE(view);
        ASSERT_TRUE(button->canClaim());
        EXPECT_TRUE(button->callToActionContainer->activeSelf());
        // Each view takes one outcome from the script, so it is filled again for every round.
        DeviceAdMediationSdk().showOutcomes = {ScriptedAdMediationSdk::ShowOutcome::HiddenWithReward};
        const int coins = Held(COINS);
        button->button->Press();
        GiftRewardsMenu* menu = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (AdPrivacyConsentMenu* consent = Open<AdPrivacyConsentMenu>()) consent->Complete(true);
                return (menu = Open<GiftRewardsMenu>()) != nullptr;
            },
            600))
            << "menu on top: " << (MenuBase::topMenu() ? MenuBase::topMenu()->gameObject().name() : "none");
        // The menu opens before its rewards have been displayed, and its collect button stays
        // hidden until then.
        ASSERT_TRUE(RunUntil([&] { return menu->collectButton->activeSelf(); }, 300)) << "shown once the rewards are";
        auto* appear = menu->collectButton->GetComponent<ClipAnimation>();
        ASSERT_NE(appear, nullptr);
        EXPECT_TRUE(appear->isPlaying()) << "the collect button comes in with its appear animation";
        EXPECT_EQ(menu->rewardsPanel->shownRewards().size(), 1u);
        // The coins are already held while the menu is still open and before its button is
        // clicked: the menu shows what was granted and does not grant it.
        EXPECT_EQ(Held(COINS) - coins, 50);
        menu->OnNextButtonClicked();
        Frames(5);
        EXPECT_EQ(Open<GiftRewardsMenu>(), nullptr);
    }
    EXPECT_FALSE(button->canClaim()) << "both views of the period used";
    EXPECT_FALSE(button->button->interactable);
    EXPECT_TRUE(button->cooldownContainer->activeSelf());
    EXPECT_FALSE(button->cooldown->timeLeftText->text.empty());
    // The period ends: the button turns claimable by itself.
    GameDateTime* clock = GameDateTime::instance;
    // The period lasts 3600 seconds, so 3601 goes just past its end. It is added to the present
    // offset, because setting it alone would drop an offset the clock already has.
    clock->timeOffset(clock->timeOffset() + 3601.0f);
    Frames(10);
    EXPECT_TRUE(button->canClaim());
    EXPECT_TRUE(button->button->interactable);
    EXPECT_TRUE(button->callToActionContainer->activeSelf());
}

// The shop's free gift row plays its video through the same flow and shows what it brought; the
// shop's sections hold the offer panels, the packs and the offerwall's entry.
TEST_F(GiftScreens, TheShopsFreeGiftPlaysItsVideoAndTheSectionsHoldTheOffersAndPacks) {
    // The scripted ad and the answered privacy question work as in the gift button's test. Here
    // the shop row starts the flow, which shows that both entry points end in the same rewards
    // menu and count on the same item.
    ASSERT_NE(Start(kAdLinks, kAdRecords), nullptr);
    AdManager& ads = *MainController::instance->adManager;
    ASSERT_TRUE(RunUntil([&] { return ads.HasAdProviderAvailable(Gift(LOCAL_GIFT)); }, 300));
    Prefs::Set(PrefName::PersonalizedAdsNever, true);
    ASSERT_NE(PurchaseMenu::CreateOrFocus(MenuBase::topMenu(), PurchaseMenuFocus::Deals, TransactionUISource::Shop),
              nullptr);
    // Opening the shop does not mean that its sections are there. The searches below would miss
    // entries if they ran before it reports itself as built.
    ASSERT_TRUE(RunUntil([] { return PurchaseMenu::instance != nullptr && PurchaseMenu::instance->built(); }, 60));
    Frames(5);
    EXPECT_NE(engine::FindObjectOfType<SpecialOfferPanel>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<TapJoyEntry>(), nullptr) << "the offerwall's entry";
    std::vector<ShopPackType> packs;
    for (ShopPackContainer* container : engine::FindObjectsOfType<ShopPackContainer>()) packs.push_back(container->type);
    // The containers are found in no promised order, so the types are sorted before the comparison
    // and the expected list has to follow the order of the enum. The whole list is compared: a
    // missing, added or doubled section fails.
    std::sort(packs.begin(), packs.end());
    EXPECT_EQ(packs, (std::vector<ShopPackType>{ShopPackType::Snake, ShopPackType::Deal, ShopPackType::Resource,
                                                ShopPackType::Powerup, ShopPackType::Chest}));

    FreeGiftPurchaseEntry* gift = engine::FindObjectOfType<FreeGiftPurchaseEntry>();
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(gift->giftVideoAdItemDescription, nullptr);
    EXPECT_EQ(gift->giftVideoAdItemDescription->id, LOCAL_GIFT);
    DeviceAdMediationSdk().showOutcomes = {ScriptedAdMediationSdk::ShowOutcome::HiddenWithReward};
    const int coins = Held(COINS);
    gift->OnOpenClick();
    GiftRewardsMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (AdPrivacyConsentMenu* consent = Open<AdPrivacyConsentMenu>()) consent->Complete(true);
            return (menu = Open<GiftRewardsMenu>()) != nullptr;
        },
        600))
        << "menu on top: " << (MenuBase::topMenu() ? MenuBase::topMenu()->gameObject().name() : "none");
    EXPECT_EQ(Held(COINS) - coins, 50);
    ASSERT_TRUE(RunUntil([&] { return menu->collectButton->activeSelf(); }, 300));
    menu->OnNextButtonClicked();
    Frames(5);
    EXPECT_EQ(Open<GiftRewardsMenu>(), nullptr);
    // The item is dereferenced directly, as a completed view has created it by now. A total of 1
    // shows that the shop's flow counted the view once.
    EXPECT_EQ(User().FindItem<GiftVideoAdItem>(LOCAL_GIFT)->views, 1);
}

TEST_F(GiftScreens, WithoutAnAdNetworkTheGiftButtonStaysHidden) {
    // Start isn't used here, since it installs the database together with extra fragments. This
    // test needs one from which the ad network kinds have been taken out.
    InstallDatabaseWithout(AdNetworkKinds());
    Launch();
    ASSERT_TRUE(RunUntil([] { return MainMenu::instance != nullptr; }, 400));
    Frames(5);
    GiftButton* button = Open<GiftButton>();
    ASSERT_NE(button, nullptr);
    // The button's own object stays active, which is why Open still finds it. Hiding is done on
    // its container, so the component remains there to look again later.
    EXPECT_FALSE(button->offered());
    EXPECT_FALSE(button->container->activeSelf());
}

// Adds the delivery of a support gift to the common base. The tests read the content from the
// message itself and not from fixed numbers, so they follow whatever the backend put into it.
struct CustomerServiceGift : GiftScreens {
    // The device's messenger sends a gift; the main menu shows its message.
    CustomerServiceGiftMenu* Deliver() {
        MainController* mc = Start("", "");
        // The message can be sent only over a connected messenger, and a connection that never
        // comes is returned as null, like the other failures here.
        if (mc == nullptr || !RunUntil([mc] { return mc->messenger->IsMessengerConnected(); }, 300)) return nullptr;
        const OfflineMessage* gift = mc->offlineFakeMessenger->AddGiftMessage("Sorry about the lost match");
        if (gift == nullptr) return nullptr;
        CustomerServiceGiftMenu* menu = nullptr;
        // The result of the wait is not needed: a menu that never came leaves the pointer null,
        // and the tests assert on that.
        RunUntil([&] { return (menu = Open<CustomerServiceGiftMenu>()) != nullptr; }, 300);
        return menu;
    }
    // What the gift gives, by item.
    static std::map<int, int> Gifts(const CustomerServiceGiftMenu& menu) {
        // The same item can stand in the message more than once, so the counts are added up by id.
        // Two entries of 20 and 30 coins would give 50, the amount by which the held coins then
        // rise.
        std::map<int, int> gifts;
        for (const auto& gift : *menu.sendGiftMessage->gifts) gifts[gift->id] += gift->count;
        return gifts;
    }
    // A fixed seed makes the random draws the same in each run. The generator has to be declared
    // before the scope that uses it: members are built in this order and destroyed in reverse, so
    // the scope ends while its generator still exists.
    engine::SeededRandom seeded{20261230};
    engine::ScopedRandomSource random{seeded};
};

TEST_F(CustomerServiceGift, IsReadClaimedRevealedAndGrantedOnce) {
    CustomerServiceGiftMenu* menu = Deliver();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->message->text, "Sorry about the lost match") << "support's words, as sent";
    const std::map<int, int> gifts = Gifts(*menu);
    // The later checks read the coin amount with at(), which throws on a missing item, so a gift
    // without coins has to stop the test here.
    ASSERT_TRUE(gifts.count(COINS));
    const int coins = Held(COINS);
    int credits = 0;
    auto sending = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe([&](AnalyticsEvent& event) {
        if (event.eventName == AnalyticsEventName::csCreditSuccess) {
            ++credits;
            EXPECT_FALSE(event.GetParam(AnalyticsEventParameter::vipMessage).AsBool());
        }
    });
    // The second call stands for a double tap. It must not send another claim, which the single
    // credit event and the single rise in coins confirm further down.
    menu->OpenGift();
    menu->OpenGift();
    // Few frames on purpose: the reveal has to be seen while the claim is still on its way, with
    // its loading panel up and no coins added yet.
    Frames(2);
    auto* reveal = Open<CustomerServiceGiftRevealMenu>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(reveal->loadingPanel->activeSelf()) << "waiting for the claim's answer";
    EXPECT_EQ(Held(COINS), coins) << "nothing before the backend accepts";
    ASSERT_TRUE(RevealAndCollect(*reveal));
    ASSERT_TRUE(RunUntil(AtMainMenu, 200)) << "the gift's action ended";
    EXPECT_EQ(Held(COINS) - coins, gifts.at(COINS));
    EXPECT_EQ(credits, 1);
    // The record is the backend's own copy of the account. Comparing it with the held amount shows
    // that both sides granted the gift and that neither granted it twice.
    const LocalUserNode* record = MainController::instance->offlineUserService->localUserNode();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(*record, *FindItemDescription(COINS)), Held(COINS)) << "the backend granted the same";
}

// Leaving the reveal after the claim went out keeps it: the answer is applied all the same.
TEST_F(CustomerServiceGift, LeftBeforeTheAnswerTheClaimIsStillGrantedOnce) {
    CustomerServiceGiftMenu* menu = Deliver();
    ASSERT_NE(menu, nullptr);
    const std::map<int, int> gifts = Gifts(*menu);
    const int coins = Held(COINS);
    menu->OpenGift();
    // A single frame opens the reveal but leaves the claim unanswered. The assertion on the
    // unknown rewards below makes sure of that, as leaving after the answer would prove nothing.
    Frames(1);
    auto* reveal = Open<CustomerServiceGiftRevealMenu>();
    ASSERT_NE(reveal, nullptr);
    ASSERT_FALSE(reveal->rewardsKnown());
    reveal->gameObject().GetComponent<MenuBase>()->OnBackClick();
    // No menu is left to wait for, so a fixed and generous number of frames is run. It gives the
    // answer time to come, and a second grant or a second offer time to show.
    Frames(300);
    EXPECT_EQ(Held(COINS) - coins, gifts.at(COINS)) << "the credited gift is not lost";
    const LocalUserNode* record = MainController::instance->offlineUserService->localUserNode();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(*record, *FindItemDescription(COINS)), Held(COINS));
    EXPECT_EQ(Open<CustomerServiceGiftRevealMenu>(), nullptr);
    EXPECT_EQ(Open<CustomerServiceGiftMenu>(), nullptr) << "not offered a second time";
}

TEST_F(GiftScreens, APromotionalGiftIsAnnouncedClaimedOnTheDeviceAndRevealed) {
    ASSERT_NE(Start(kPromoLinks, kPromoRecords), nullptr);
    ReceivedGiftMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (menu = Open<ReceivedGiftMenu>()) != nullptr; }, 300));
    EXPECT_EQ(menu->customText->text, "Thanks for playing with us!") << "not a text key: shown as written";
    const int coins = Held(COINS);
    // Opened twice as by a double tap. The rise by 70 instead of 140 shows that the second call
    // claims nothing.
    menu->OpenGift();
    menu->OpenGift();
    Frames(2);
    // The amount is checked before the reveal is played and again after it. It is 70 both times,
    // so the reveal only shows the gift and adds nothing of its own.
    EXPECT_EQ(Held(COINS) - coins, 70) << "granted as it is claimed, once";
    auto* reveal = Open<PromoGiftRevealMenu>();
    ASSERT_NE(reveal, nullptr);
    ASSERT_TRUE(RevealAndCollect(*reveal));
    ASSERT_TRUE(RunUntil(AtMainMenu, 200));
    EXPECT_EQ(Held(COINS) - coins, 70);
    const LocalUserNode* record = MainController::instance->offlineUserService->localUserNode();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(*record, *FindItemDescription(COINS)), Held(COINS))
        << "the backend granted the same";
    // The next visit of the main menu offers it no more.
    ReenterMainMenu();
    // The announcement first came up some time after the start, so an empty screen right after the
    // return would prove little. These frames give it the chance to appear again.
    Frames(30);
    EXPECT_EQ(Open<ReceivedGiftMenu>(), nullptr);
}

// Two packs, of which one has a guild gift: 93272 names 93270 as its product, and nothing names
// 93271. The last case of the test depends on that difference.
const char* const kGuildGiftLinks = R"(
  {"id": 93270, "path": "Gifts/GuildPack", "typeName": "IapDescription"},
  {"id": 93271, "path": "Gifts/PlainPack", "typeName": "IapDescription"},
  {"id": 93272, "path": "Gifts/GuildPackGift", "typeName": "GuildPurchasableGiftDescription"},
  {"id": 93273, "path": "Gifts/Guilds", "typeName": "GuildDescription"})";
// Both product codes are the pack's own id as text, because the test builds the code of a purchase
// from the id. The message limit of 12 is what cuts the typed text later.
const char* const kGuildGiftRecords = R"(
  "Gifts/GuildPack": {"skuId": "93270", "defaultUsd": 499,
                      "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 30}]}},
  "Gifts/PlainPack": {"skuId": "93271", "defaultUsd": 199,
                      "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 20}]}},
  "Gifts/GuildPackGift": {"purchasable": 93270, "expirationTime": 86400000,
                          "rewards": {"resourceRewards": [{"resourceItemDescription": 10032, "count": 5}]}},
  "Gifts/Guilds": {"maxUsers": 50, "giftMessageMaxLength": 12})";

// A store product bought offers its guild gift to share, once, only to a player in a guild; every
// other purchase ends the offer at once with no menu.
TEST_F(GiftScreens, APurchasesGuildGiftIsOfferedToShareOnceOnlyInAGuild) {
    MainController* mc = Start(kGuildGiftLinks, kGuildGiftRecords);
    ASSERT_NE(mc, nullptr);
    // The guild calls need the messenger and the purchases need the store, and the two come up
    // independently, so both are awaited.
    ASSERT_TRUE(RunUntil([&] { return mc->messenger->IsConnected() && mc->purchaseManager->isInitialized(); }, 300));
    int shares = 0;
    auto sending = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe([&](AnalyticsEvent& event) {
        if (event.eventName == AnalyticsEventName::shareClubGift) ++shares;
    });
    struct Case {
        const char* name;
        bool inGuild;
        int product;
        bool offered;
    };
    // The guild is founded before the first case in one.
    const std::vector<Case> cases = {
        {"no guild", false, 93270, false},
        {"in a guild", true, 93270, true},
        {"in a guild, a product without a gift", true, 93271, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.inGuild && mc->guildManager->guild() == nullptr) {
            guilds::Guild settings;
            settings.name("Night Owls");
            bool created = false;
            // The guild is created by an answer that arrives later, so the flag is set in the
            // callback and the frames run until it turns true. A refused creation leaves it false
            // and fails the wait.
            mc->guildManager->CreateGuild(
                settings, [&](const IOwnDetailGuildResultNode* result) { created = IsGuildSuccess(result); });
            ASSERT_TRUE(RunUntil([&] { return created; }, 100));
        }
        ASSERT_EQ(mc->guildManager->guild() != nullptr, c.inGuild);
        shares = 0;
        // The device's backend grants no store purchase: the store's completed purchase is
        // played as the purchase manager tells it.
        StoreProduct product;
        product.skuId = std::to_string(c.product);
        // The name of the case makes the transaction different each time, so no purchase can be
        // taken for a repetition of an earlier one.
        product.transactionId = std::string("gifts-guild-") + c.name;
        int purchases = 0;
        auto bought = mc->IapRewardManager->IAPPurchaseCompleteEvent.Subscribe(
            [&](const std::vector<BaseItem*>&) { ++purchases; });
        mc->purchaseManager->PurchaseCompletedEvent.Invoke(std::nullopt, product, {});
        ShareGuildGiftMenu* menu = nullptr;
        // The result is left unused because running out of time is the expected end in two of the
        // three cases. Whether the menu came is judged by the pointer below.
        RunUntil([&] { return (menu = Open<ShareGuildGiftMenu>()) != nullptr; }, 30);
        // The purchase itself is completed once in each case, with or without a guild. Just the
        // offer to share depends on the guild and on the product.
        EXPECT_EQ(purchases, 1);
        ASSERT_EQ(menu != nullptr, c.offered)
            << "menu on top: " << (MenuBase::topMenu() ? MenuBase::topMenu()->gameObject().name() : "none");
        if (menu == nullptr) {
            EXPECT_EQ(mc->gameActionQueue->currentGameAction(), nullptr) << "the offer ended at once";
            EXPECT_EQ(shares, 0);
            continue;
        }
        EXPECT_EQ(menu->transactionId, product.transactionId);
        EXPECT_NE(mc->gameActionQueue->currentGameAction(), nullptr) << "the offer lasts while the menu is up";
        ASSERT_NE(menu->rewardEntry->reward, nullptr);
        EXPECT_EQ(menu->rewardEntry->reward->itemDescription()->id, TOKENS);
        EXPECT_EQ(menu->rewardEntry->reward->count, 5);
        menu->personalizedMessageInput->SetText("Enjoy it, everyone!");
        // "Enjoy it," is 9 characters, the space makes 10 and "ev" fills the limit of 12. The
        // field cuts the text as it is set, not when the gift is shared.
        EXPECT_EQ(menu->personalizedMessageInput->text(), "Enjoy it, ev") << "cut to the guild's limit";
        // The second call comes before any frame has run, so the menu is still there and has to
        // ignore it by itself.
        menu->Share();
        menu->Share();
        ASSERT_TRUE(RunUntil([&] { return Open<ShareGuildGiftMenu>() == nullptr; }, 30));
        Frames(5);
        EXPECT_EQ(shares, 1) << "shared once";
        EXPECT_EQ(mc->gameActionQueue->currentGameAction(), nullptr) << "the offer ended with its menu";
    }
}

TEST_F(GiftScreens, TheVipInvitationLeadsToTheSupportMailAndTheConfirmedGift) {
    std::vector<std::string> mails;
    MainController* mc = Start(kVipLinks, kVipRecords);
    ASSERT_NE(mc, nullptr);
    // The opener is replaced so that the test collects the subjects and no mail program is
    // started. It is shared by the whole program and refers to the local list, so it has to be
    // taken back before that list goes away.
    VipManager::SetSupportMailOpener([&](std::string_view subject, std::string_view) { mails.emplace_back(subject); });
    // Searched with inactive objects included, as the button may not be showing before the player
    // has accepted. The pointer is kept and used again after the main menu returns.
    VipButton* button = engine::FindObjectOfType<VipButton>(true);
    ASSERT_NE(button, nullptr);
    QualifyVipMenu* qualify = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (qualify = Open<QualifyVipMenu>()) != nullptr; }, 300));
    EXPECT_TRUE(mc->vipManager->IsQualified()) << "the opening qualifies";
    qualify->OnContinueClick();
    Frames(2);
    AcceptVipMenu* accept = Open<AcceptVipMenu>();
    ASSERT_NE(accept, nullptr);
    EXPECT_TRUE(accept->acceptButton->activeSelf());
    EXPECT_FALSE(accept->acceptedButton->activeSelf());
    // One action covers both menus. If it ended with the first, the queue could start something
    // else over the accept menu.
    EXPECT_NE(mc->gameActionQueue->currentGameAction(), nullptr) << "the qualify action waits for the accept menu";
    accept->OnAcceptClick();
    Frames(3);
    EXPECT_EQ(mails, std::vector<std::string>{"VIP programme"});
    EXPECT_TRUE(mc->vipManager->IsAccepted());
    ASSERT_TRUE(RunUntil(AtMainMenu, 100)) << "the accept menu's end ends the action";
    // The main-menu button reopens it, now showing the accepted state.
    ReenterMainMenu();
    Frames(2);
    ASSERT_TRUE(button->content->activeSelf());
    button->OnClick();
    Frames(2);
    accept = Open<AcceptVipMenu>();
    ASSERT_NE(accept, nullptr);
    EXPECT_TRUE(accept->acceptedButton->activeSelf());
    EXPECT_TRUE(accept->acceptAgainButton->activeSelf());
    EXPECT_FALSE(accept->acceptButton->activeSelf());
    // Accepting again sends another mail, so a player can write to support more than once. The two
    // mails counted below are this one and the first.
    accept->OnAcceptClick();
    Frames(3);
    EXPECT_EQ(mails.size(), 2u);
    // Support confirms: the gift menu, then the reveal of the VIP gift.
    const int gems = Held(PROMO_GEMS);
    mc->vipManager->SendConfirmVip("confirm-1", "");
    VipGiftMenu* gift = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (gift = Open<VipGiftMenu>()) != nullptr; }, 300));
    gift->OnOpenClick();
    Frames(2);
    // The gems are there two frames after the click, before the reveal has been tapped through, so
    // the grant does not depend on the player watching it.
    EXPECT_EQ(Held(PROMO_GEMS) - gems, 25);
    EXPECT_TRUE(mc->vipManager->IsConfirmed());
    auto* reveal = Open<PromoGiftRevealMenu>();
    ASSERT_NE(reveal, nullptr);
    ASSERT_TRUE(RevealAndCollect(*reveal));
    ASSERT_TRUE(RunUntil(AtMainMenu, 200));
    ReenterMainMenu();
    Frames(2);
    // Inactive objects are searched as well, so null means that the button was removed and not
    // merely hidden.
    EXPECT_EQ(engine::FindObjectOfType<VipButton>(true), nullptr) << "a confirmed VIP never sees the button again";
    VipManager::SetSupportMailOpener(nullptr);
}

// The same open menu is taken through all the states of the bank. The amounts are set directly on
// the item and the period is ended by moving the clock, so no match or purchase is needed.
TEST_F(GiftScreens, ThePiggyBankMenuFollowsTheBankOnAMovedClock) {
    MainController* mc = Start(kPiggyLinks, PiggyRecords());
    ASSERT_NE(mc, nullptr);
    PiggyBankManager& manager = *mc->piggyBankManager;
    ASSERT_TRUE(RunUntil([&] { return manager.isReady(); }, 100));
    PiggyBankItem& bank = *manager.piggyBankItem();
    ShowPiggyBankMenuButton* button = Open<ShowPiggyBankMenuButton>();
    ASSERT_NE(button, nullptr);
    Frames(2);
    EXPECT_TRUE(button->gameObject().activeSelf());
    engine::PointerEventData tap;
    button->OnPointerClick(tap);
    Frames(2);
    PiggyBankMenu* menu = Open<PiggyBankMenu>();
    ASSERT_NE(menu, nullptr);
    auto* bar = menu->gameObject().GetComponentInChildren<PiggyBankCoinsBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->lowerLimitMarkers.front()->anchoredPosition.x, bar->fullWidth() * 0.25f)
        << "500 of 2000: a quarter along";
    // The menu keeps a list of elements for each of its three states, and the first of each list
    // stands for its group in the checks below.
    auto* coins = menu->gameObject().GetComponentInChildren<PiggyBankCurrentCoinsText>();
    auto* buy = menu->canClaimUiElements.front();
    auto* buyFull = menu->canClaimFullUiElements.front();
    auto* locked = menu->cantClaimUiElements.front();
    struct Case {
        const char* name;
        int amount;
        bool canClaim;
        bool isFull;
    };
    // The amounts lie around the two limits of the record: 450 is under the least of 500, 600 is
    // between the limits, and 2000 is the maximum itself, which counts as full.
    for (const Case& c : std::vector<Case>{{"below the least", 450, false, false},
                                           {"claimable", 600, true, false},
                                           {"full", 2000, true, true}}) {
        SCOPED_TRACE(c.name);
        bank.stackableComponent()->count(c.amount);
        Frames(2);
        menu->Refresh();
        EXPECT_EQ(coins->text(), std::to_string(c.amount)) << "the coins follow the bank";
        EXPECT_EQ(manager.canClaim(), c.canClaim);
        // Exactly one of the three groups shows in each case. At 600 it is the normal buy button,
        // at 2000 the one for a full bank and at 450 the locked one, so full has to exclude the
        // normal button.
        EXPECT_EQ(buy->activeSelf(), c.canClaim && !c.isFull);
        EXPECT_EQ(buyFull->activeSelf(), c.canClaim && c.isFull);
        EXPECT_EQ(locked->activeSelf(), !c.canClaim);
    }
    auto* price = menu->gameObject().GetComponentInChildren<PiggyBankPriceText>(true);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text(), "$2.99") << "the device's store lists it at its price tier";
    // The period ends (the clock moved past it): the bank is emptied and cannot be bought.
    GameDateTime::instance->timeOffset(GameDateTime::instance->timeOffset() + 3.0f * 86400.0f);
    Frames(5);
    menu->Refresh();
    EXPECT_FALSE(manager.canClaim());
    EXPECT_EQ(coins->text(), "0");
    EXPECT_TRUE(locked->activeSelf());
    EXPECT_FALSE(buy->activeSelf());
    EXPECT_FALSE(buyFull->activeSelf());
    // A press while the bank cannot be bought does nothing.
    menu->ClaimPiggyBank();
    // An empty pointer means that no purchase was started, which is more than a button that merely
    // looks locked.
    EXPECT_EQ(menu->purchaseProductGameAction, nullptr);
}

TEST_F(GiftScreens, TheScreensAreDrawnAsStoredInEnglishAndFrench) {
    std::string why;
    // A machine without a display skips the test instead of failing it, as nothing can be drawn
    // there. The same goes for a missing OpenGL window below.
    if (!engine::testing::XvfbDisplay::Shared().Start(why)) GTEST_SKIP() << "no display for OpenGL: " << why;
    engine::DisplaySettings settings;
    settings.window = true;
    settings.width = engine::Screen::kReferenceSize.x;
    settings.height = engine::Screen::kReferenceSize.y;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, settings, &why);
    if (!display) GTEST_SKIP() << "no OpenGL window: " << why;
    // The pictures are compared at the reference size, so a window that came up in another size
    // could never match them and says nothing about the screens.
    if (display->renderer().screenSize() != engine::Screen::kReferenceSize) GTEST_SKIP() << "the window came with another size";
    engine::Subscription ui = engine::UiRenderer::Attach(display->sceneRenderer());
    MainController* mc = Start(Join(kPiggyLinks, kVipLinks), PiggyRecords() + "," + kVipRecords);
    ASSERT_NE(mc, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Open<QualifyVipMenu>() != nullptr; }, 300));
    // Loading a language by name is called on the concrete class, so the interface is cast to it,
    // and another implementation would stop the test here.
    auto* localization = dynamic_cast<Localization*>(ILocalization::instance());
    ASSERT_NE(localization, nullptr);
    // Once the bars' fills and the entries' pop-ins are over.
    const auto draw = [&](const std::string& name) {
        Frames(30);
        ExpectDrawnAsStored(display->ReadPixels(), {name, 8, 0.01});
    };
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        // The language changes while the menu is open, so the picture also shows that texts
        // already on the screen are written again.
        localization->LoadLanguage(language);
        draw(std::string("vip_qualify_menu_") + language);
    }
    // The loop ends in French. English is set again because the next menu has a single stored
    // picture, and that one is taken in English.
    localization->LoadLanguage("en");
    Open<QualifyVipMenu>()->OnContinueClick();
    draw("vip_accept_menu");
    Open<AcceptVipMenu>()->gameObject().GetComponent<MenuBase>()->OnBackClick();
    ASSERT_TRUE(RunUntil(AtMainMenu, 100));
    // 1200 lies between the least of 500 and the maximum of 2000, so the picture shows a
    // part-filled bar in the claimable state.
    mc->piggyBankManager->piggyBankItem()->stackableComponent()->count(1200);
    engine::PointerEventData tap;
    Open<ShowPiggyBankMenuButton>()->OnPointerClick(tap);
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        localization->LoadLanguage(language);
        draw(std::string("piggy_bank_menu_") + language);
    }
    localization->LoadLanguage("en");
    Open<PiggyBankMenu>()->gameObject().GetComponent<MenuBase>()->OnBackClick();
    Frames(2);
    // The rewards are made by hand and passed straight to the menu. This launch has no gift video
    // installed, and the picture needs none.
    std::vector<std::shared_ptr<const Reward>> rewards{std::make_shared<ResourceReward>(FindItemDescription(COINS), 50)};
    GiftRewardsMenu* menu = GiftRewardsMenu::Create(&rewards, true, nullptr);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(RunUntil([&] { return menu->collectButton->activeSelf(); }, 300));
    draw("gift_rewards_menu");
    // The UI was attached to the scene renderer of the display, so it is detached first and the
    // display destroyed afterwards, while nothing draws through it any more.
    ui.Unsubscribe();
    display.reset();
}

}  // namespace
}  // namespace gift_screens_offline_test
}  // namespace brenmoor::testing
