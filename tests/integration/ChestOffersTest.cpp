// The chest offers and the level-up menu through the root on the offline backend: a rerollable
// chest rerolled with gems or a simulated rewarded video (watched or not, and at the spending
// cap), a queued chest upgraded the same ways or declined, menus left while their request is
// out, and two level-ups in a row with their chest. The save always agrees with the local user.
// The offers' screens are compared with stored pictures; to redraw them after a change:
//   BRENMOOR_UPDATE_REFERENCE=1 xvfb-run -a build/rel/tests/integration_tests
//       --gtest_filter='ChestOffers.TheOffersAreDrawnAsStored'   (one command line)
// and look at tests/integration/reference/{chest_summary_reroll,reroll_chest,upgrade_chest}.png.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "services/store/Store.h"
#include "meta/PurchaseManager.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/Templates.h"
#include "support/GlWindow.h"
#include "support/StoredPicture.h"
#include "data/items/Chests.h"
#include "data/items/MetaItems.h"
#include "data/items/PlayerItems.h"
#include "data/items/QueuedChests.h"
#include "data/saves/DataStorage.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/Random.h"
#include "engine/render/Display.h"
#include "engine/ui/Text.h"
#include "menus/ads/AdPrivacyMenus.h"
#include "menus/rewards/ChestOptionsMenus.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "menus/rewards/RewardsFlowMenus.h"
#include "meta/ChestManager.h"
#include "meta/flows/RewardsFlows.h"
#include "offline/backend/OfflineUserService.h"
#include "services/ads/FakeAdProvider.h"
#include "ui/widgets/CostFields.h"

namespace brenmoor {

// The simulated ad network switched on, as a developer build has it.
class ChestOffersFakeAdProviderDescription : public FakeAdProviderDescription {
public:
    bool active() const override { return true; }
    // The registered name has to equal the typeName of link 93201 in kLinks, by which the database
    // text refers to this type.
    BRENMOOR_REFLECT(ChestOffersFakeAdProviderDescription, FakeAdProviderDescription)
};
BRENMOOR_REGISTER_HERE(ChestOffersFakeAdProviderDescription)

namespace testing {
namespace chest_offers_test {
namespace {

// The 932xx ids repeat the numbers written in kLinks and kRecords, so a change to one must be made
// in both places. The coins are not added there; their id has to exist in the shipped database.
constexpr int COINS_ID = 10031;
constexpr int LUCKY_CHEST = 93210;
constexpr int REROLL_OFFER = 93211;
constexpr int LUCKY_QUEUED = 93220;
constexpr int GRAND_QUEUED = 93221;
constexpr int UPGRADE_OFFER = 93222;
constexpr int IAP = 93230;

// Each link ties an id to a path, and kRecords holds the record under that same path. Start puts a
// comma after each block when it inserts it, so neither block may end with one.
const char* const kLinks = R"(
  {"id": 93201, "path": "Ads/ChestOffersSimulated", "typeName": "ChestOffersFakeAdProviderDescription"},
  {"id": 93202, "path": "Ads/ChestOffersGroup", "typeName": "AdProviderGroupDescription"},
  {"id": 93210, "path": "Chests/Lucky", "typeName": "ChestItemDescription"},
  {"id": 93211, "path": "Offers/RerollLucky", "typeName": "RerollChestItemDescription"},
  {"id": 93212, "path": "Items/PendingChestRewards", "typeName": "PendingChestRewardsItemDescription"},
  {"id": 93213, "path": "Chests/Plain", "typeName": "ChestItemDescription"},
  {"id": 93220, "path": "Queued/Lucky", "typeName": "QueuedChestItemDescription"},
  {"id": 93221, "path": "Queued/Grand", "typeName": "QueuedChestItemDescription"},
  {"id": 93222, "path": "Offers/UpgradeLucky", "typeName": "UpgradeQueuedChestItemDescription"},
  {"id": 93230, "path": "Shop/Iap5", "typeName": "IapDescription"})";
// Prices in gems; the cap is reached by a purchase of 500 cents.
const char* const kRecords = R"(
  "Ads/ChestOffersSimulated": {"platforms": [11]},
  "Ads/ChestOffersGroup": {"adProviders": [93201]},
  "Chests/Lucky": {"rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 25}]}},
  "Offers/RerollLucky": {"sourceChestItem": 93210, "adProviderGroup": 93202, "analyticsType": 0,
     "removeAdsMinUsdPriceTier": 500, "defaultCosts": {"cashCosts": [{"count": 10}]},
     "reducedCosts": {"cashCosts": [{"count": 4}]}},
  "Items/PendingChestRewards": {},
  "Chests/Plain": {"rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 7}]}},
  "Queued/Lucky": {"chestItem": 93210, "unlockDuration": 1800, "componentDescriptions": [
     {"_t": "SpriteIconComponentDescription", "id": 1, "spriteReference": "Sprites/Chests/Wooden"}]},
  "Queued/Grand": {"chestItem": 93213, "unlockDuration": 3600, "componentDescriptions": [
     {"_t": "SpriteIconComponentDescription", "id": 1, "spriteReference": "Sprites/Chests/Golden"}]},
  "Offers/UpgradeLucky": {"sourceQueuedChestItem": 93220, "targetQueuedChestItem": 93221, "resetDuration": 3600,
     "chance": 1.0, "adProviderGroup": 93202, "analyticsType": 0, "removeAdsMinUsdPriceTier": 500,
     "defaultCosts": {"cashCosts": [{"count": 6}]}, "reducedCosts": {"cashCosts": [{"count": 3}]}},
  "Shop/Iap5": {"skuId": "iap5", "defaultUsd": 500})";

// Every draw in the middle of its range: the simulated video plays and never fails.
class MiddleDraws final : public engine::IRandomSource {
public:
    float Value() override { return 0.5f; }
    // Whole-number draws give the lowest value allowed, unlike the fractional ones, which give the
    // midpoint: a range of 2 to 4 gives 3.
    int32_t Range(int32_t minInclusive, int32_t) override { return minInclusive; }
    float Range(float minInclusive, float maxInclusive) override { return (minInclusive + maxInclusive) / 2.0f; }
};

// The way a case pays. The two video values differ only in what PlayVideo is told: whether the
// video was watched to its end.
enum class Pay { Gems, VideoWatched, VideoSkipped };

struct ChestOffers : Startup {
    ChestOffers() { BackendStandIn::Set(nullptr); }

    // The shipped database with the offers, and the player levels given.
    void Start(const std::string& levels = "") {
        // The records are spliced into the JSON as text. The offsets 10 and 17 are the lengths of
        // the two search strings, so each block lands just behind the opening bracket, ahead of
        // the shipped entries. Both strings must occur in the asset with exactly this spacing.
        std::string text = ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
        text.replace(text.find("\"links\": [") + 10, 0, std::string(kLinks) + ",");
        text.replace(text.find("\"descriptions\": {") + 17, 0, std::string(kRecords) + ",");
        if (!levels.empty()) {
            // A failed assertion leaves only this method, not the test, which is why the tests
            // wrap Start in ASSERT_NO_FATAL_FAILURE.
            ASSERT_TRUE(ReplacePlayerLevels(text, levels));
        }
        // The database has to be in place before Launch, so that the game starts with the offers
        // already known.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
    }
    BrenmoorLocalUser& User() const { return *MainController::instance->localUser; }
    // The backend's own record of the player, separate from the local user. A test that hands out
    // items has to change both, or the comparisons between them fail.
    LocalUserNode& Record() const { return *MainController::instance->offlineUserService->localUserNode(); }
    int Held(int id) const { return User().GetItemCount(*FindItemDescription(id), false); }
    // Gems are held as two items and counted together, so the tests do not depend on which of the
    // two a price is taken from.
    int Gems() const { return Held(10029) + Held(10030); }
    // Starts a second user service on the same data directory and counts what it loads, as a
    // restart would. Nothing is flushed here, so the change looked for must already have been
    // written. Without a loaded user the result is -1, which no real count equals.
    int Saved(int id) const {
        OfflineUserService::Settings settings;
        settings.storage = std::make_shared<LocalDataStorage>(dataDir.string());
        OfflineUserService restarted(nullptr, std::move(settings));
        restarted.GetOrCreateUser("analytics", nullptr);
        return restarted.localUserNode() != nullptr
                   ? LocalUserNodeExtensions::GetItemCount(*restarted.localUserNode(), *FindItemDescription(id))
                   : -1;
    }
    int SavedGems() const { return Saved(10029) + Saved(10030); }
    // An item the user and the device's backend both hold.
    template <class T>
    T* Give(int id) {
        // The item is added to the user first and the record is then given that same item. If the
        // id names another type, the cast gives null, the record is left alone and the caller gets
        // null to assert on.
        auto* item = dynamic_cast<T*>(User().AddItem(*FindItemDescription(id), 1).front());
        if (item != nullptr) LocalUserNodeExtensions::AddItem(Record(), *item);
        return item;
    }
    // A purchase of 500 cents on the user's history: the offers' videos go, the cheaper prices
    // apply.
    void ReachSpendingCap() {
        // Makes one purchase of 500 cents, which just meets the offers' removeAdsMinUsdPriceTier
        // of 500. It stays in the user's history, so later offers in the same test are priced at
        // the cap too.
        auto* history = User().FindOrCreateItem<IapTransactionItem>(*FindItemDescription(10103));
        ASSERT_NE(history, nullptr);
        // The store starts again with the product's price listed, so the ad manager, whose
        // cap rule the prices follow, takes its cap and the spending.
        MainController* mc = MainController::instance;
        auto* store = dynamic_cast<FakeStore*>(mc->purchaseManager->store());
        ASSERT_NE(store, nullptr);
        // The order matters: the product gets its price and the purchase enters the history before
        // the store is initialized again, because that start is when the ad manager takes both.
        // The last assertion confirms that the cap was reached.
        store->SetProduct("iap5", 500, "$5.00", "USD");
        history->FullfillTransaction(IAP, "cap-1", DateTime::UtcNow());
        store->Initialize({"iap5"});
        const auto* offer = DescriptionDatabase::instance().FindDescription<RerollChestItemDescription>(REROLL_OFFER);
        ASSERT_TRUE(mc->adManager->IsCapReached(*offer));
    }
    void WaitForAds() {
        AdManager& ads = *MainController::instance->adManager;
        const auto* offer = DescriptionDatabase::instance().FindDescription<RerollChestItemDescription>(REROLL_OFFER);
        // Needed before a test looks at a video button or plays a video, since the provider
        // becomes available only some time after the launch.
        ASSERT_TRUE(RunUntil([&] { return ads.HasAdProviderAvailable(*offer); }, 30 * 30)) << "the simulated network is up";
    }
    // Starts the menu's video and ends it watched or not.
    void PlayVideo(BaseOptionsChestMenu& menu, bool watched) {
        // The fixed draws stay in force until this method returns, which covers the loading, the
        // showing and the end of the video. The source is declared before the scope that uses it,
        // so it outlives that scope.
        MiddleDraws middle;
        engine::ScopedRandomSource steady(middle);
        menu.ViewAd();
        FakeAdView* view = nullptr;
        // The view does not have to exist as soon as ViewAd returns, so it is looked for until it
        // appears; the condition also stores the pointer it finds.
        ASSERT_TRUE(RunUntil([&] { return (view = engine::FindObjectOfType<FakeAdView>()) != nullptr; }, 30 * 20));
        view->Finish(watched);
        // Frames for the result to reach the menu and for the request that may follow it. Callers
        // look at the outcome right after this.
        for (int i = 0; i < 10; ++i) Frame();
    }
    // Opens the chest's reveal and taps through to its summary.
    ChestSummaryMenu* RevealToSummary(ChestItem& chest, int& done) {
        // The flow's end callback counts into done through a reference, so the caller's variable
        // has to live as long as the flow. The count shows both that the flow ended and that it
        // ended only once.
        RewardsFlowScreens::Get().openChestReveal(chest, ChestOpenMethod::Unknown, nullptr, true, [&done] { ++done; });
        return TapToSummary();
    }
    ChestSummaryMenu* TapToSummary() {
        // Each round first looks for a summary that is staying and otherwise taps the reveal on.
        // It can thus be called again while the previous summary is still closing.
        ChestSummaryMenu* summary = nullptr;
        RunUntil(
            [&] {
                // A summary being closed is not the next one.
                if ((summary = engine::FindObjectOfType<ChestSummaryMenu>()) != nullptr &&
                    !summary->gameObject().IsPendingDestroy())
                    return true;
                // Taps are held back until the reveal knows its rewards, and a reveal on its way
                // out is not tapped.
                if (auto* reveal = engine::FindObjectOfType<ChestRevealMenu>();
                    reveal != nullptr && !reveal->IsPendingDestroy() && reveal->rewardsKnown())
                    reveal->Tap();
                return false;
            },
            30 * 30);
        // RunUntil may have given up with the pointer on a closing summary, so the pointer is
        // tested again. Callers get null in that case and assert on it.
        return summary != nullptr && !summary->gameObject().IsPendingDestroy() ? summary : nullptr;
    }
    // Whether the menu is still up (it may be gone, so it is held weakly).
    template <class T>
    static bool Open(const engine::WeakRef<T>& menu) {
        // A menu marked for destruction counts as closed although its object still exists. The
        // null test comes first because the reference may have lost its menu.
        return menu.Get() != nullptr && !menu->gameObject().IsPendingDestroy();
    }
};

// Each case gives a new chest and goes from its first summary through the offer to the collect.
// All four end 25 coins up; they differ in the gems taken and in whether a second reveal comes
// between.
TEST_F(ChestOffers, ARerollableChestIsRerolledWithGemsOrAVideoAndCollectedOtherwise) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WaitForAds());
    struct Case {
        const char* name;
        Pay pay;
        bool atCap;
        int price;     // gems taken
        bool rerolled;
    };
    // The cap stays once reached: its case comes last.
    const Case cases[] = {
        {"gems", Pay::Gems, false, 10, true},
        {"video not watched", Pay::VideoSkipped, false, 0, false},
        {"video watched", Pay::VideoWatched, false, 0, true},
        {"gems at the spending cap", Pay::Gems, true, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.atCap) {
            ASSERT_NO_FATAL_FAILURE(ReachSpendingCap());
        }
        // Coins and gems are read anew for each case, as the earlier cases have already changed
        // them: the first alone adds 25 coins and takes 10 gems.
        const int coins = Held(COINS_ID);
        const int gems = Gems();
        int done = 0;
        auto* chest = Give<ChestItem>(LUCKY_CHEST);
        ASSERT_NE(chest, nullptr);
        ChestSummaryMenu* summary = RevealToSummary(*chest, done);
        ASSERT_NE(summary, nullptr);
        EXPECT_TRUE(summary->rerollButton->activeSelf());
        // The draw shown in the summary is kept in a pending item and not yet paid out. That lets
        // a reroll replace it.
        ASSERT_NE(summary->pendingChestRewardsItem(), nullptr);
        EXPECT_EQ(Held(COINS_ID), coins) << "nothing is granted before the collect or the reroll";

        summary->OnRerollClick();
        auto* offer = engine::FindObjectOfType<RerollChestMenu>();
        ASSERT_NE(offer, nullptr);
        // Taken before paying, because the menu may be destroyed once the payment goes through and
        // the plain pointer could then not be asked.
        const engine::WeakRef<RerollChestMenu> offerShown(offer);
        // Reaching the cap changes the offer in two ways: the video button goes, and the price
        // comes from reducedCosts, 4 gems in place of 10.
        EXPECT_EQ(offer->viewAdButton->activeSelf(), !c.atCap);
        ASSERT_NE(offer->costField->cost, nullptr);
        EXPECT_EQ(offer->costField->cost->GetCount(), c.atCap ? 4 : 10);
        if (c.pay == Pay::Gems) {
            offer->OnBuyClick();
        } else {
            ASSERT_NO_FATAL_FAILURE(PlayVideo(*offer, c.pay == Pay::VideoWatched));
        }

        // Without a reroll the first draw is still pending, so the offer is closed and the
        // original summary is collected, which ends the flow.
        if (!c.rerolled) {
            ASSERT_TRUE(Open(offerShown)) << "the offer stays after a video not watched";
            EXPECT_FALSE(offer->waiting());
            offer->OnCloseClick();
            for (int i = 0; i < 3; ++i) Frame();
            summary->OnCollectClick();
            ASSERT_TRUE(RunUntil([&] { return done == 1; }));
        } else {
            ChestRevealMenu* again = nullptr;
            // Waits for a reveal with isReroll set, since the chest's first reveal may still be
            // found for a while.
            ASSERT_TRUE(RunUntil([&] {
                again = engine::FindObjectOfType<ChestRevealMenu>();
                return again != nullptr && again->isReroll;
            }));
            EXPECT_EQ(Held(COINS_ID), coins + 25) << "the reroll grants its draw";
            EXPECT_EQ(done, 0) << "the flow goes on when the rerolled summary is collected";
            ChestSummaryMenu* second = TapToSummary();
            ASSERT_NE(second, nullptr);
            EXPECT_FALSE(second->rerollButton->activeSelf()) << "one reroll only";
            second->OnCollectClick();
            for (int i = 0; i < 3; ++i) Frame();
            EXPECT_EQ(done, 1);
        }
        for (int i = 0; i < 30; ++i) Frame();
        // The gain is 25 on either path. After a reroll this also shows that the first draw was
        // replaced and not paid out as well, which would have made it 50.
        EXPECT_EQ(Held(COINS_ID), coins + 25);
        EXPECT_EQ(Gems(), gems - c.price);
        // The pending item has to be gone by now, or the same rewards would still be waiting to be
        // paid.
        EXPECT_EQ(User().FindItem<PendingChestRewardsItem>(), nullptr);
        EXPECT_EQ(engine::FindObjectOfType<ChestSummaryMenu>(), nullptr);
        EXPECT_EQ(Saved(COINS_ID), Held(COINS_ID));
        EXPECT_EQ(SavedGems(), Gems());
    }
}

// Each case opens the menu directly with a new chest, without the manager's decision to offer it.
// That decision is tested at the end through TryUpgrade.
TEST_F(ChestOffers, AQueuedChestIsUpgradedWithGemsOrAVideoOrDeclined) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WaitForAds());
    ChestManager& chests = *MainController::instance->chestManager;
    struct Case {
        const char* name;
        Pay pay;
        int price;
        bool upgraded;
    };
    const Case cases[] = {
        {"gems", Pay::Gems, 6, true},
        {"video not watched", Pay::VideoSkipped, 0, false},
        {"video watched", Pay::VideoWatched, 0, true},
    };
    // One offer item serves all the cases. It carries the cooldown, which is why its start time
    // has to be put back before the last part.
    auto* upgrade = User().FindOrCreateItem(*FindItemDescription(UPGRADE_OFFER));
    auto* offerItem = dynamic_cast<UpgradeQueuedChestItem*>(upgrade);
    ASSERT_NE(offerItem, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int gems = Gems();
        auto* queued = Give<QueuedChestItem>(LUCKY_QUEUED);
        ASSERT_NE(queued, nullptr);
        auto* menu = UpgradeQueuedChestMenu::Create(*queued, *offerItem);
        ASSERT_NE(menu, nullptr);
        // An upgrade closes the menu by itself while an unwatched video leaves it up, so the menu
        // is followed by a weak reference and touched again only in the second case.
        const engine::WeakRef<UpgradeQueuedChestMenu> shown(menu);
        EXPECT_TRUE(menu->viewAdButton->activeSelf());
        EXPECT_EQ(menu->costField->cost->GetCount(), 6);
        if (c.pay == Pay::Gems) {
            menu->OnBuyClick();
        } else {
            ASSERT_NO_FATAL_FAILURE(PlayVideo(*menu, c.pay == Pay::VideoWatched));
        }
        if (c.upgraded) {
            ASSERT_TRUE(RunUntil([&] { return !Open(shown); }));
            for (int i = 0; i < 3; ++i) Frame();
        } else {
            EXPECT_TRUE(Open(shown));
            menu->OnCloseClick();
            for (int i = 0; i < 3; ++i) Frame();
        }
        EXPECT_EQ(queued->id(), c.upgraded ? GRAND_QUEUED : LUCKY_QUEUED) << "upgraded in place";
        EXPECT_EQ(Gems(), gems - c.price);
        EXPECT_EQ(SavedGems(), Gems());
        // The two sides are compared with each other and not with fixed numbers, because chests
        // pile up over the cases: after the third there are two of the grand kind and one lucky
        // chest left from the unwatched video.
        for (int id : {GRAND_QUEUED, LUCKY_QUEUED})
            EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(Record(), *FindItemDescription(id)), Held(id));
    }
    // Declined, the offer rests for its cooldown.
    auto* queued = Give<QueuedChestItem>(LUCKY_QUEUED);
    // Moving the start to 1970 puts the cooldown of 3600 seconds long in the past. With a chance
    // of 1.0 in the record, no draw can then keep the offer from being made.
    offerItem->resetAppointment.startTime = DateTime::UnixEpoch();  // the upgrades above started it
    UpgradeQueuedChestMenu* declined = nullptr;
    // The callback has to run before TryUpgrade returns, as the menu it creates is asserted on
    // right afterwards.
    ASSERT_TRUE(chests.TryUpgrade(*queued, [&](QueuedChestItem* chest, UpgradeQueuedChestItem* item) {
        declined = UpgradeQueuedChestMenu::Create(*chest, *item);
    }));
    ASSERT_NE(declined, nullptr);
    const engine::WeakRef<UpgradeQueuedChestMenu> declinedShown(declined);
    declined->Cancel();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(Open(declinedShown));
    // No callback is passed, as a refused offer has no menu to create.
    EXPECT_FALSE(chests.TryUpgrade(*queued, nullptr)) << "not offered again before the cooldown has passed";
}

TEST_F(ChestOffers, AMenuLeftWhileItsRequestIsOutStillHasTheAnswerApplied) {
    // There is no wait for the ad network, because this reroll is paid with gems.
    ASSERT_NO_FATAL_FAILURE(Start());
    const int coins = Held(COINS_ID);
    const int gems = Gems();
    int done = 0;
    auto* chest = Give<ChestItem>(LUCKY_CHEST);
    ChestSummaryMenu* summary = RevealToSummary(*chest, done);
    ASSERT_NE(summary, nullptr);
    summary->OnRerollClick();
    auto* offer = engine::FindObjectOfType<RerollChestMenu>();
    ASSERT_NE(offer, nullptr);
    offer->OnBuyClick();
    // Proves that the answer is still to come. Had the request already finished, backing out below
    // would test nothing.
    ASSERT_NE(offer->request, nullptr);
    // The player backs out of the offer and the summary before the answer.
    offer->gameObject().GetComponent<MenuBase>()->OnBackClick(1, true);
    // With the summary closed as well, none of the menus that started the reroll is left to pass
    // the answer on.
    summary->gameObject().GetComponent<MenuBase>()->OnBackClick(1, true);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(engine::FindObjectOfType<ChestRevealMenu>(), nullptr) << "no menu goes on with the answer";
    EXPECT_EQ(done, 0);
    // The player pays 10 gems and gets the 25 coins even though nothing shows them. The flow's
    // callback stays uncalled, since no summary was collected.
    EXPECT_EQ(Held(COINS_ID), coins + 25) << "the reroll the backend made is granted";
    EXPECT_EQ(Gems(), gems - 10);
    EXPECT_EQ(User().FindItem<PendingChestRewardsItem>(), nullptr);
    EXPECT_EQ(Saved(COINS_ID), Held(COINS_ID));
    EXPECT_EQ(SavedGems(), Gems());
}

// The upgrade offer shows the chest it upgrades and the chest it gives by their sprite icons,
// each picture loaded into its container's own image.
TEST_F(ChestOffers, TheUpgradeOfferShowsBothChestsSpriteIcons) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* offerItem = dynamic_cast<UpgradeQueuedChestItem*>(User().FindOrCreateItem(*FindItemDescription(UPGRADE_OFFER)));
    ASSERT_NE(offerItem, nullptr);
    auto* queued = Give<QueuedChestItem>(LUCKY_QUEUED);
    ASSERT_NE(queued, nullptr);
    auto* menu = UpgradeQueuedChestMenu::Create(*queued, *offerItem);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 3; ++i) Frame();
    // Looks at the container's own image only, not at its children. The result is null both when
    // there is no image and when the image has no sprite yet, hence the frames run before it.
    const auto picture = [](engine::Transform* under) -> std::shared_ptr<engine::Sprite> {
        auto* image = under->gameObject().GetComponent<engine::Image>();
        return image != nullptr ? image->sprite : nullptr;
    };
    ASSERT_NE(picture(menu->sourceIcon), nullptr);
    ASSERT_NE(picture(menu->targetIcon), nullptr);
    EXPECT_NE(picture(menu->sourceIcon)->texture, picture(menu->targetIcon)->texture) << "each chest its own picture";
    // An image on a child would be a second picture drawn over the container's own. Containers
    // without children pass.
    for (engine::Transform* container : {menu->sourceIcon, menu->targetIcon})
        for (engine::Transform* child : container->children())
            EXPECT_EQ(child->gameObject().GetComponent<engine::Image>(), nullptr) << "one picture, no second icon";
    EXPECT_EQ(menu->sourceIcon->gameObject().GetComponentInChildren<engine::Text>(), nullptr) << "no name tile";
    menu->OnCloseClick();
    for (int i = 0; i < 3; ++i) Frame();
}

TEST_F(ChestOffers, TwoLevelUpsInARowTakeOneRequestEachAndRevealTheirChest) {
    // Level 1 rewards one plain chest, worth 7 coins, while level 2 rewards nothing. The first
    // menu therefore leads to a reveal and the second one straight to the end.
    ASSERT_NO_FATAL_FAILURE(Start(R"([{"level": 1, "exp": 100, "rewards": {"resourceRewards": [
                                           {"resourceItemDescription": 93213, "count": 1}]}},
                                       {"level": 2, "exp": 100}, {"level": 3, "exp": 100}])"));
    PlayerLevelItem& level = *User().playerLevelItem();
    const ItemDescription& exp = *level.itemDescription();
    // 200 points pay for two levels at 100 each. The record gets the same amount, so that the
    // backend also finds enough for both requests.
    User().AddItem(exp, 200);
    LocalUserNodeExtensions::AddItem(Record(), exp, MainController::instance->offlineUserService->uidPool(), 200);
    // The menu stands alone here, as inside its game action: the main menu, shown again under
    // it, queues the pending-rewards action, which waits.
    MainController::instance->gameActionQueue->paused = true;
    int levelUps = 0;
    auto counted = level.LevelUpEvent.Subscribe([&] { ++levelUps; });
    const int coins = Held(COINS_ID);
    int done = 0;
    LevelUpMenu* first = LevelUpMenu::TryCreate(level, true, [&] { ++done; });
    ASSERT_NE(first, nullptr);
    const engine::WeakRef<LevelUpMenu> firstShown(first);
    // The subtitle names the level being reached: 2 on this menu and 3 on the one that follows.
    EXPECT_NE(first->subtitleText->text.find('2'), std::string::npos) << first->subtitleText->text;
    first->OnNextButtonClicked();
    first->OnNextButtonClicked();  // the button has gone: nothing more is asked
    EXPECT_FALSE(first->nextButton->activeSelf());
    ChestSummaryMenu* summary = TapToSummary();
    ASSERT_NE(summary, nullptr) << "the level's chest is revealed";
    EXPECT_EQ(levelUps, 1);
    EXPECT_TRUE(Open(firstShown)) << "the menu waits under the reveal while another level follows";
    summary->OnCollectClick();
    LevelUpMenu* second = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        // The new menu is told from the old one by address. The first pointer is only compared
        // here and not followed, since its menu may already be gone.
        second = engine::FindObjectOfType<LevelUpMenu>();
        return Open(engine::WeakRef<LevelUpMenu>(second)) && second != first;
    }));
    EXPECT_NE(second->subtitleText->text.find('3'), std::string::npos) << second->subtitleText->text;
    // The callback was given to the first menu alone, but it may run only after the last level. It
    // is called once the second menu has finished.
    EXPECT_EQ(done, 0);
    second->OnNextButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return done == 1; }));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(level.level, 3);
    EXPECT_EQ(engine::FindObjectOfType<LevelUpMenu>(), nullptr);
    // Only the chest of level 1 pays, so two level-ups bring 7 coins in all.
    EXPECT_EQ(Held(COINS_ID), coins + 7);
    auto* saved = LocalUserNodeExtensions::FindItem<PlayerLevelItemNode>(Record());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->level, 3) << "the backend was asked once per level";
    EXPECT_EQ(Saved(COINS_ID), Held(COINS_ID));
}

// The level-up menu stands in the top menu's place, and goes on to its next chest only when it is
// shown again after a reveal.
TEST_F(ChestOffers, TheLevelUpMenuHidesTheMenuBelowAndGoesOnWhenShownAgain) {
    // One level gives two chests here, so the menu has to come back between two reveals.
    ASSERT_NO_FATAL_FAILURE(Start(R"([{"level": 1, "exp": 100, "rewards": {"resourceRewards": [
                                           {"resourceItemDescription": 93213, "count": 2}]}},
                                       {"level": 2, "exp": 100}])"));
    // Kept paused for the same reason as in the test before: a main menu shown again would queue
    // its own action.
    MainController::instance->gameActionQueue->paused = true;
    PlayerLevelItem& level = *User().playerLevelItem();
    User().AddItem(*level.itemDescription(), 100);
    LocalUserNodeExtensions::AddItem(Record(), *level.itemDescription(),
                                     MainController::instance->offlineUserService->uidPool(), 100);
    // Taken before the level-up menu is created, which then becomes the top menu itself.
    MenuBase* below = MenuBase::topMenu();
    ASSERT_NE(below, nullptr);
    int done = 0;
    LevelUpMenu* menu = LevelUpMenu::TryCreate(level, true, [&] { ++done; });
    ASSERT_NE(menu, nullptr);
    const engine::WeakRef<LevelUpMenu> shown(menu);
    Frame();
    EXPECT_TRUE(below->hidden()) << "hidden under the level-up menu";
    menu->OnNextButtonClicked();
    ChestSummaryMenu* first = TapToSummary();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Open(shown));
    EXPECT_FALSE(menu->gameObject().activeInHierarchy()) << "hidden under the reveal";
    // Of the two chests one has gone to the reveal and one is left. The menu may not hand over the
    // second until the first is collected.
    ASSERT_EQ(menu->chestItems().size(), 1u) << "the second chest waits for the menu to show again";
    first->OnCollectClick();
    // Shown again, the menu hands its last chest to a reveal in its place, with the flow's end.
    ChestSummaryMenu* second = TapToSummary();
    ASSERT_NE(second, nullptr);
    // After its last chest the menu closes without calling done. The callback goes with the reveal
    // and runs when that summary is collected.
    EXPECT_FALSE(Open(shown));
    EXPECT_EQ(done, 0);
    second->OnCollectClick();
    ASSERT_TRUE(RunUntil([&] { return done == 1; }));
    for (int i = 0; i < 3; ++i) Frame();
    // The menu that was on top at the start comes back once the whole flow has gone.
    EXPECT_FALSE(below->hidden());
    EXPECT_EQ(engine::FindObjectOfType<LevelUpMenu>(), nullptr);
}

TEST_F(ChestOffers, ALevelUpMenuLeftInFlightStillTakesTheLevel) {
    // Neither level has a reward, so the level itself is the only thing the answer can change.
    ASSERT_NO_FATAL_FAILURE(Start(R"([{"level": 1, "exp": 100}, {"level": 2, "exp": 100}])"));
    PlayerLevelItem& level = *User().playerLevelItem();
    User().AddItem(*level.itemDescription(), 100);
    LocalUserNodeExtensions::AddItem(Record(), *level.itemDescription(),
                                     MainController::instance->offlineUserService->uidPool(), 100);
    int done = 0;
    LevelUpMenu* menu = LevelUpMenu::TryCreate(level, true, [&] { ++done; });
    ASSERT_NE(menu, nullptr);
    menu->OnNextButtonClicked();
    // The request must still be running when the menu is left, or the level would have been taken
    // with the menu open.
    ASSERT_NE(menu->levelUpRequest, nullptr);
    menu->gameObject().GetComponent<MenuBase>()->OnBackClick(1, true);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(level.level, 2) << "the level the backend gave is taken";
    // Leaving the menu drops the flow's end, but not the level: the user and the record both reach
    // 2.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(LocalUserNodeExtensions::FindItem<PlayerLevelItemNode>(Record())->level, 2);
}

TEST_F(ChestOffers, TheOffersAreDrawnAsStored) {
    // The window is opened before Start, so the game has it from its first frame. On a machine
    // that cannot open one the test is skipped with the reason.
    GlWindow window = OpenGlWindow(engine);
    if (!window) GTEST_SKIP() << window.why;
    auto& display = window.display;
    ASSERT_NO_FATAL_FAILURE(Start());
    // The frames before each picture let a newly opened menu load and settle, so that the stored
    // picture is compared with its resting state.
    const auto draw = [&](const char* name) {
        for (int i = 0; i < 5; ++i) Frame();
        ExpectDrawnAsStored(display->ReadPixels(), {name, 8, 0.01});
    };

    int done = 0;
    ChestSummaryMenu* summary = RevealToSummary(*Give<ChestItem>(LUCKY_CHEST), done);
    ASSERT_NE(summary, nullptr);
    draw("chest_summary_reroll");
    summary->OnRerollClick();
    auto* reroll = engine::FindObjectOfType<RerollChestMenu>();
    ASSERT_NE(reroll, nullptr);
    draw("reroll_chest");
    // The offer and the summary are finished, and the end of the flow awaited, before the next
    // menu is created, so that they are not in its picture.
    reroll->OnCloseClick();
    summary->OnCollectClick();
    ASSERT_TRUE(RunUntil([&] { return done == 1; }));

    auto* queued = Give<QueuedChestItem>(LUCKY_QUEUED);
    auto* offer = User().FindOrCreateItem<UpgradeQueuedChestItem>(*FindItemDescription(UPGRADE_OFFER));
    ASSERT_NE(UpgradeQueuedChestMenu::Create(*queued, *offer), nullptr);
    draw("upgrade_chest");

    // The UI's subscription goes before the display, so that no frame is drawn to a display that
    // has been released. Here display is a reference, and the reset frees the window's own.
    window.ui.Unsubscribe();
    display.reset();
}

}  // namespace
}  // namespace chest_offers_test
}  // namespace testing
}  // namespace brenmoor
