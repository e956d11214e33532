/*
 * Drives the shop's offer and pack managers against a fixed description database, with the clock,
 * the random draws, the store's state and the validation service all in the tests' hands.
 * Purchases are written straight into the user's items, from which the managers work out what is
 * still on sale. The user-ready event has to be raised first; until then the offer manager answers
 * with no offer. Results are read from the returned items, the items the user owns and the
 * recorded service calls.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "data/items/MetaItems.h"
#include "data/items/ShopProducts.h"
#include "data/saves/Prefs.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "meta/ShopOfferManager.h"
#include "meta/ShopPackManager.h"
#include "meta/shop/ShopOfferTestDatabase.h"
#include "meta/shop/ShopTestSupport.h"
#include "support/ScopedTempDir.h"

namespace brenmoor::test {
namespace {

// Answers the draws it is given, in order: values for the chance tests, offsets for the picks.
class ScriptedRandom final : public engine::IRandomSource {
public:
    std::deque<float> values;
    std::deque<int32_t> offsets;
    int draws = 0;
    float Value() override {
        ++draws;
        // With no value left the answer is 1.0, above each ratio in the test database, so an
        // unscripted chance test is refused.
        if (values.empty()) return 1.0f;
        const float v = values.front();
        values.pop_front();
        return v;
    }
    // The offset counts from the lower bound, and the result is held below the exclusive upper
    // one: over 0 to 2, offset 0 gives 0 and offset 5 gives 1. An empty queue counts as offset 0,
    // the first candidate.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
        ++draws;
        int32_t offset = 0;
        if (!offsets.empty()) {
            offset = offsets.front();
            offsets.pop_front();
        }
        return std::min(minInclusive + offset, maxExclusive - 1);
    }
    float Range(float minInclusive, float) override { return minInclusive; }
};

// Holds the whole shop for one test. The order of the members matters: the database is installed
// before the user is built and outlives it, while the offer manager, declared last, is destroyed
// before the clock, service and controller it was given.
class ShopOfferTest : public ::testing::Test {
protected:
    ShopOfferTest() : dir("shop-offers"), prefs(dir.path()), random(scripted) {
        Prefs::Attach(&prefs);
        // The lambda captures the fixture, so a test that changes storeUp later changes the
        // manager's next answer without building it again.
        offers = std::make_unique<ShopOfferManager>(main, &validation, &clock, [this] { return storeUp; });
    }
    ~ShopOfferTest() override {
        // The manager is shut down while the preferences, the user and the controller still exist.
        // The preferences are detached after that, before the member they point to goes away.
        offers->Destroy();
        Prefs::Attach(nullptr);
    }
    // Hands over the user by address, so items a test adds after this call are seen by the manager
    // as well.
    void Ready() { main.UserReadyEvent.Invoke(&user); }
    template <typename T = ShopOfferItemDescription>
    const T& D(int id) {
        return db.Get<T>(id);
    }
    void Spend(int32_t iapId, DateTime when) {
        user.iapTransactionItem()->TryFulfillTransaction(iapId, "t" + std::to_string(++transactions), when);
    }
    // Writes a purchase into the user's one product record, creating it the first time and going
    // past both managers. Offers and packs then find it by product id and time.
    void BuyProduct(int32_t productId, DateTime when) {
        user.FindOrCreateItem<ShopProductTransactionItem>(D<ItemDescription>(kOfferProductRecord))
            ->RegisterPurchasedShopProduct(productId, when);
    }
    std::vector<int32_t> Ids(const std::vector<const ShopOfferItemDescription*>& descriptions) {
        std::vector<int32_t> ids;
        for (const auto* d : descriptions) ids.push_back(d->id);
        return ids;
    }
    // Reads the user's items rather than asking the manager, so it also shows offers that were
    // made but not started, and ended ones that were not removed.
    std::vector<int32_t> OfferIds() {
        std::vector<int32_t> ids;
        for (const auto& item : user.items())
            if (dynamic_cast<ShopOfferItem*>(item.get()) != nullptr) ids.push_back(item->itemDescription()->id);
        return ids;
    }

    testing::ScopedTempDir dir;
    engine::Preferences prefs;
    ScriptedRandom scripted;
    engine::ScopedRandomSource random;
    ShopOfferTestDatabase db;
    ShopClock clock;
    ShopMainController main;
    ShopValidationService validation;
    BrenmoorLocalUser user;
    bool storeUp = true;
    int transactions = 0;
    std::unique_ptr<ShopOfferManager> offers;
};

TEST_F(ShopOfferTest, EligibleDescriptionsFollowStoreWindowRequirementsAndOwnership) {
    Ready();
    // Built once, before the marker is added: the last case holds only because the context reads
    // the user's items as they are at the time of the call.
    BrenmoorRequirementContext context(user);
    struct Case {
        const char* name;
        ShopOfferType type;
        bool storeUp;
        bool marked;
        DateTime now;
        std::vector<int32_t> eligible;
    };
    const DateTime inWindow(2026, 1, 5, DateTimeKind::Utc);
    const DateTime afterWindow(2026, 1, 11, DateTimeKind::Utc);
    // The cases run in order on one user. The marker given in the last one stays, so the case with
    // the failing requirement has to come before it. kTimedLate opens in February and so is
    // missing from both timed cases.
    const std::vector<Case> cases = {
        {"store up: both deals", ShopOfferType::DailyDealUSD, true, false, inWindow, {kDealUsd, kDealUsd2}},
        {"store down: store products left out", ShopOfferType::DailyDealUSD, false, false, inWindow, {}},
        {"store down: gem-priced offers stay",
         ShopOfferType::DailyDealGem,
         false,
         false,
         inWindow,
         {kDealGem, kDealGem2}},
        {"window open", ShopOfferType::Timed, true, false, inWindow, {kTimed}},
        {"window over", ShopOfferType::Timed, true, false, afterWindow, {}},
        {"requirement failing", ShopOfferType::Event, true, false, inWindow, {}},
        {"requirement holding", ShopOfferType::Event, true, true, inWindow, {kEvent}},
    };
    for (const Case& c : cases) {
        storeUp = c.storeUp;
        if (c.marked) user.AddItem(D<ItemDescription>(kOfferMarker), 1);
        EXPECT_EQ(Ids(offers->GetAllShopOfferItemDescriptions(context, c.type, false, c.now)), c.eligible) << c.name;
    }
    // Promoted asked: only promoted descriptions.
    EXPECT_EQ(Ids(offers->GetAllShopOfferItemDescriptions(context, ShopOfferType::DailyDealGem, true, inWindow)),
              std::vector<int32_t>{kDealGem2});
    // An owned description is never drawn; nothing left gives none.
    user.AddItem(D<ItemDescription>(kDealGem), 1);
    // Only kDealGem2 is left to pick from, so offset 0 lands on it; with kDealGem still in the
    // list the same offset would have picked that one.
    scripted.offsets = {0};
    EXPECT_EQ(offers->GetRandomShopOfferItemDescription(context, ShopOfferType::DailyDealGem, false, inWindow),
              &D(kDealGem2));
    user.AddItem(D<ItemDescription>(kDealGem2), 1);
    EXPECT_EQ(offers->GetRandomShopOfferItemDescription(context, ShopOfferType::DailyDealGem, false, inWindow),
              nullptr);
}

// Without the ready event the universal question gives no value at all, which differs from the
// empty list it gives when a user is there but nothing is buyable.
TEST_F(ShopOfferTest, BeforeTheUserIsReadyThereIsNoOffer) {
    EXPECT_EQ(offers->GetOffer(), nullptr);
    EXPECT_EQ(offers->GetTargetedOffer(), nullptr);
    EXPECT_FALSE(offers->GetUniversalOffers(ShopOfferType::Timed).has_value());
    EXPECT_TRUE(validation.calls.empty());
}

TEST_F(ShopOfferTest, RatiosFollowSpendingAndGemBalance) {
    Ready();
    const auto& upsell = D<ShopOfferConversionUpsellRatioDescription>(kUpsellRatios);
    const auto& deals = D<ShopOfferDailyDealsRatioDescription>(kDealRatios);
    const DateTime now = clock.now;
    BrenmoorRequirementContext context(user);
    EXPECT_FLOAT_EQ(upsell.GetRatio(context, now), 0.3f) << "non-spender";
    struct Case {
        int daysSinceSpend;
        float ratio;
    };
    // Entries 0 -> 0.1, 7 -> 0.5, 30 -> 0.9: the last whose day count is below the days.
    for (const Case& c : {Case{0, 0.0f}, Case{1, 0.1f}, Case{7, 0.1f}, Case{8, 0.5f}, Case{31, 0.9f}}) {
        // A fresh user for each case, so that one purchase alone sets the days since the last
        // spend. At 0 days no entry is below, so the ratio is 0. At 7 days the entry for 7 is not
        // yet below, which leaves 0.1; at 8 it gives 0.5.
        BrenmoorLocalUser spender;
        spender.iapTransactionItem()->TryFulfillTransaction(kIap499, "t", now.AddDays(-c.daysSinceSpend));
        EXPECT_FLOAT_EQ(upsell.GetRatio(BrenmoorRequirementContext(spender), now), c.ratio) << c.daysSinceSpend;
    }
    struct Gems {
        int balance;
        float ratio;
    };
    // Entries 0 -> 0.2, 100 -> 0.6: below the balance, and 0 only for an empty balance.
    for (const Gems& g : {Gems{0, 0.2f}, Gems{1, 0.2f}, Gems{100, 0.2f}, Gems{101, 0.6f}})
        EXPECT_FLOAT_EQ(deals.GetRatio(g.balance), g.ratio) << g.balance;
    // A table without a zero entry: an empty balance finds no match, and 5 gems are still under
    // the only entry at 10, so both give 0.
    ShopOfferDailyDealsRatioDescription noZero;
    noZero.ratios = {{10, 0.7f}};
    EXPECT_FLOAT_EQ(noZero.GetRatio(0), 0.0f);
    EXPECT_FLOAT_EQ(noZero.GetRatio(5), 0.0f);
    // 60 paid and 50 promo gems make 110, past the entry at 100; either balance alone would give
    // 0.2.
    user.AddItem(D<ItemDescription>(kShopPaid), 60);
    user.AddItem(D<ItemDescription>(kShopPromo), 50);
    EXPECT_FLOAT_EQ(deals.GetRatio(context), 0.6f) << "paid and promo gems together";
}

// Two chance tests decide the type, and a draw at or below the ratio wins. The first is for the
// upsell; losing it leads to the second, for the real-money deal, and losing that leaves the gem
// deal. So 0.31 against 0.3 loses, then 0.2 against 0.2 wins and gives DailyDealUSD.
TEST_F(ShopOfferTest, TargetedTypeDraws) {
    Ready();
    struct Case {
        const char* name;
        int daysSinceSpend;  // -1: never paid
        int gems;
        std::vector<float> values;
        ShopOfferType type;
    };
    // Non-spender upsell 0.3; a 10-day spender 0.5; gems: 0 -> 0.2, above 100 -> 0.6.
    const std::vector<Case> cases = {
        {"non-spender, draw at the ratio", -1, 0, {0.3f}, ShopOfferType::ConversionUpselling},
        {"non-spender, draw above it, deal draw at 0.2", -1, 0, {0.31f, 0.2f}, ShopOfferType::DailyDealUSD},
        {"non-spender, both draws above", -1, 0, {0.31f, 0.21f}, ShopOfferType::DailyDealGem},
        {"spender, 10 days", 10, 0, {0.5f}, ShopOfferType::ConversionUpselling},
        {"spender, today: no upsell", 0, 0, {0.01f, 1.0f}, ShopOfferType::DailyDealGem},
        {"rich, deal draw 0.6", -1, 150, {1.0f, 0.6f}, ShopOfferType::DailyDealUSD},
    };
    for (const Case& c : cases) {
        BrenmoorLocalUser player;
        if (c.daysSinceSpend >= 0)
            player.iapTransactionItem()->TryFulfillTransaction(kIap499, "t", clock.now.AddDays(-c.daysSinceSpend));
        if (c.gems > 0) player.AddItem(D<ItemDescription>(kShopPaid), c.gems);
        scripted.values.assign(c.values.begin(), c.values.end());
        EXPECT_EQ(offers->GetTargetedShopOfferType(BrenmoorRequirementContext(player), clock.now), c.type) << c.name;
        // An upsell that wins takes one draw and a lost one leads to another; a value left in the
        // queue would mean that a step was skipped.
        EXPECT_TRUE(scripted.values.empty()) << c.name << ": every draw used";
    }
}

TEST_F(ShopOfferTest, ATargetedOfferIsReplacedByAnotherWhenItsRunEnds) {
    Ready();
    // The run is rounded down to midnight, so at 13:00 it has eleven hours left rather than a full
    // day.
    clock.now = DateTime(2026, 1, 5, 13, 0, 0, DateTimeKind::Utc);
    // Upsell refused, deal draw refused: a gem deal; the first of the two.
    scripted.values = {1.0f, 1.0f};
    scripted.offsets = {0};
    ShopOfferItem* first = offers->GetTargetedOffer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->itemDescription()->id, kDealGem);
    // A day-long run starts at the day's start (UTC).
    EXPECT_EQ(first->expireAppointment.startTime, DateTime(2026, 1, 5, DateTimeKind::Utc));
    EXPECT_EQ(offers->GetTargetedOffer(), first) << "kept while it runs";
    // Bought: still the targeted offer for the shop's own question, but not offered.
    BuyProduct(kProductDealGem, clock.now);
    EXPECT_EQ(offers->GetTargetedOffer(), nullptr);

    // One second past the end of the first run. The deal that just ended is held back from the
    // draw, so the same offset 0 now picks the second one.
    clock.now = DateTime(2026, 1, 6, 0, 0, 1, DateTimeKind::Utc);
    scripted.values = {1.0f, 1.0f};
    scripted.offsets = {0};
    ShopOfferItem* second = offers->GetTargetedOffer();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->itemDescription()->id, kDealGem2) << "the offer that just ended is not drawn again";
    EXPECT_EQ(OfferIds(), std::vector<int32_t>{kDealGem2}) << "the ended one is removed";
    EXPECT_EQ(validation.calls, (std::vector<std::string>{"StartShopOffer:" + std::to_string(kDealGem),
                                                          "StartShopOffer:" + std::to_string(kDealGem2)}));

    // A drawn type without an eligible description gives none, though another type has one.
    clock.now = DateTime(2026, 1, 7, 0, 0, 1, DateTimeKind::Utc);
    storeUp = false;
    scripted.values = {1.0f, 0.0f};  // a real-money deal, which the store cannot sell now
    EXPECT_EQ(offers->GetTargetedOffer(), nullptr);
    // The offer of 6 January has ended and is removed even though no new one takes its place.
    EXPECT_TRUE(OfferIds().empty());
}

TEST_F(ShopOfferTest, ARecycledTimedOfferAlternatesWithTheTargetedOne) {
    Ready();
    // kTimed is sold through a store product, so it is eligible only while the store is up.
    storeUp = true;
    // The two-hour run is rounded down to midnight and so ends at 02:00. The loop then asks at
    // 02:00:01, 04:00:01, 06:00:01 and 08:00:01, each time just after a run's end.
    clock.now = DateTime(2026, 1, 2, 1, 0, 0, DateTimeKind::Utc);
    ShopOfferItem* timed = offers->GetOffer();
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(timed->itemDescription()->id, kTimed) << "a new timed offer first";
    EXPECT_EQ(ShopOfferManager::lastTimeShopOffer(), -1);

    std::vector<std::string> shown;
    for (int run = 0; run < 4; ++run) {
        // Has to be read before GetOffer is called, which recycles the timed item and moves its
        // end forward.
        clock.now = timed->expireAppointment.GetCompleteTime().value().AddSeconds(1);
        // Needed on the first pass, where 0.0 wins the upsell draw. That offer lasts the whole
        // day, so the next targeted turn finds it still running.
        scripted.values = {0.0f};  // a conversion upsell when a targeted offer is drawn
        ShopOfferItem* offer = offers->GetOffer();
        ASSERT_NE(offer, nullptr);
        shown.push_back(offer == timed ? "timed" : "targeted");
        EXPECT_TRUE(timed->expireAppointment.IsActive(clock.now)) << "recycled each time";
        // The stored entry follows the turns: it is there after the targeted offer was shown and
        // gone after the timed one.
        EXPECT_EQ(Prefs::Has(PrefName::ShopOffer_LastTimedShopOffer), run % 2 == 0) << run;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"targeted", "timed", "targeted", "timed"}));
    // The promoted question takes the recycled timed offer whatever was stored.
    EXPECT_EQ(ShopOfferManager::lastTimeShopOffer(), -1);
}

TEST_F(ShopOfferTest, WhatCountsAsPurchased) {
    Ready();
    const DateTime start(2026, 1, 5, DateTimeKind::Utc);
    auto* repeatable = user.FindOrCreateItem<ShopOfferItem>(D(kDealGem));
    auto* event = user.FindOrCreateItem<ShopOfferItem>(D(kEvent));
    struct Case {
        const char* name;
        ShopOfferItem* item;
        DateTime now;
        bool purchased;
    };
    EXPECT_FALSE(repeatable->IsPurchased(start)) << "not started";
    // Started at 03:00, but the run counts from midnight. A purchase at 02:00 therefore falls
    // inside it, while one at 23:00 the day before does not.
    repeatable->Start(start.AddHours(3));
    BuyProduct(kProductDealGem, start.AddHours(-1));
    EXPECT_FALSE(repeatable->IsPurchased(start.AddHours(4))) << "bought before the run";
    BuyProduct(kProductDealGem, start.AddHours(2));
    EXPECT_TRUE(repeatable->IsPurchased(start.AddHours(4))) << "bought during the run (from its aligned start)";
    EXPECT_FALSE(repeatable->IsPurchased(start.AddDays(1).AddSeconds(1))) << "the run is over";
    EXPECT_FALSE(repeatable->CanPurchase(start.AddHours(4)));

    EXPECT_FALSE(event->IsPurchased(start));
    // An event offer needs no run to count as bought: this item was never started, and a purchase
    // from 2020 is enough.
    BuyProduct(kProductEvent, DateTime(2020, 1, 1, DateTimeKind::Utc));
    EXPECT_TRUE(event->IsPurchased(start)) << "an event offer bought long ago";
    BrenmoorLocalUser other;
    EXPECT_FALSE(event->IsPurchased(other, start)) << "asked for another user";
    // A new event offer whose product was bought long ago makes the call give none.
    user.TryRemoveItem(event);
    user.AddItem(D<ItemDescription>(kOfferMarker), 1);
    clock.now = start;
    // The event offer comes before the timed one, whose window is open too. It is made, started
    // and reported, then found to be bought; the call ends there and does not fall back to the
    // timed offer.
    EXPECT_EQ(offers->FindOrCreateOffer(false, false), nullptr);
    EXPECT_EQ(validation.calls, std::vector<std::string>{"StartShopOffer:" + std::to_string(kEvent)});
}

TEST_F(ShopOfferTest, StartsAreAlignedAndATimedRunEndsWithItsWindow) {
    Ready();
    struct Case {
        const char* name;
        int id;
        DateTime now;
        DateTime start;
        float length;
    };
    // Daily and timed starts are rounded down to a step of one day or two hours. In the last case
    // 23:00 becomes 22:00, and the window closing at 23:30 leaves 90 minutes, 5400 seconds. The
    // event starts at the moment itself.
    const std::vector<Case> cases = {
        {"event: at now", kEvent, DateTime(2026, 1, 5, 10, 17, 3, DateTimeKind::Utc),
         DateTime(2026, 1, 5, 10, 17, 3, DateTimeKind::Utc), 3600.0f},
        {"daily deal: the day's start", kDealGem, DateTime(2026, 1, 5, 10, 17, 3, DateTimeKind::Utc),
         DateTime(2026, 1, 5, DateTimeKind::Utc), 86400.0f},
        {"timed: two-hour steps", kTimed, DateTime(2026, 1, 5, 11, 0, 0, DateTimeKind::Utc),
         DateTime(2026, 1, 5, 10, 0, 0, DateTimeKind::Utc), 7200.0f},
        {"timed: cut by its window's end", kTimed, DateTime(2026, 1, 9, 23, 0, 0, DateTimeKind::Utc),
         DateTime(2026, 1, 9, 22, 0, 0, DateTimeKind::Utc), 5400.0f},
    };
    for (const Case& c : cases) {
        // The item is removed again at the end of each pass, so that the second timed case starts
        // with one that has had no run.
        auto* item = dynamic_cast<ShopOfferItem*>(user.AddItem(D<ItemDescription>(c.id), 1).front());
        item->Start(c.now);
        EXPECT_EQ(item->expireAppointment.startTime, c.start) << c.name;
        EXPECT_FLOAT_EQ(item->expireAppointment.duration, c.length) << c.name;
        user.TryRemoveItem(item);
    }
}

// A window that opens after the run's rounded-down start: the run still lasts its duration,
// from that start, and it is reported once, not again as a spent run recycled at once.
TEST_F(ShopOfferTest, ATimedRunStartedJustAfterItsWindowOpensIsWholeAndReportedOnce) {
    Ready();
    const DateTime now(2026, 2, 1, 10, 40, 0, DateTimeKind::Utc);
    ShopOfferItem* item = offers->CreateAndStartShopOffer(D(kTimedLate), now);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->expireAppointment.startTime, DateTime(2026, 2, 1, 10, 0, 0, DateTimeKind::Utc));
    EXPECT_FLOAT_EQ(item->expireAppointment.duration, 7200.0f);
    EXPECT_TRUE(item->CanPurchase(now));
    BrenmoorRequirementContext context(user);
    EXPECT_EQ(offers->FindOrCreateTimedOffer(context, false, now.AddSeconds(1)), item);
    EXPECT_EQ(validation.calls, std::vector<std::string>{"StartShopOffer:" + std::to_string(kTimedLate)});
}

TEST_F(ShopOfferTest, UniversalOffersAreMadeUnstartedAndListedWhileBuyable) {
    Ready();
    user.AddItem(D<ItemDescription>(kOfferMarker), 1);
    clock.now = DateTime(2026, 1, 5, DateTimeKind::Utc);
    // Asking adds the missing item to the user even though the list comes back empty.
    auto events = offers->GetUniversalOffers(ShopOfferType::Event);
    ASSERT_TRUE(events.has_value());
    EXPECT_TRUE(events->empty()) << "an event item waits for its run to start";
    EXPECT_EQ(OfferIds(), std::vector<int32_t>{kEvent});
    auto timed = offers->GetUniversalOffers(ShopOfferType::Timed);
    ASSERT_TRUE(timed.has_value());
    ASSERT_EQ(timed->size(), 1u) << "a timed item is buyable while its window is open";
    EXPECT_FALSE((*timed)[0]->HasStarted());
    EXPECT_TRUE(validation.calls.empty()) << "nothing started, nothing reported";
}

TEST_F(ShopOfferTest, TextsAndContents) {
    // No user is needed: the texts are keys, matching the offer type and the last part of the
    // description's path, GemDeal for Offers/GemDeal.
    const ShopOfferItemDescription& deal = D(kDealGem);
    EXPECT_EQ(deal.header(), "shopOffer_header_DailyDealGem");
    EXPECT_EQ(deal.title(), "shopOffer_GemDeal_title");
    EXPECT_EQ(deal.description(), "shopOffer_GemDeal_description");
    ASSERT_EQ(deal.contents.size(), 2u);
    EXPECT_TRUE(deal.contents[0].isValid());
    EXPECT_TRUE(deal.contents[0].labelIsValid());
    // The second entry in the database is an empty object, which stays in the list but is not
    // valid.
    EXPECT_FALSE(deal.contents[1].isValid());
    EXPECT_TRUE(deal.isRepeatable());
    EXPECT_FALSE(D(kTimed).isRepeatable());
}

// Adds a pack manager on the same controller. It is made after the base fixture has installed the
// database it points to, and destroyed before the base takes that down.
class ShopPackTest : public ShopOfferTest {
protected:
    ShopPackTest() { packs = std::make_unique<ShopPackManager>(main, &DescriptionDatabase::instance()); }
    ~ShopPackTest() override { packs->Destroy(); }
    std::vector<int32_t> PackIds(ShopPackType type, DateTime now) {
        std::vector<int32_t> ids;
        for (const auto* pack : packs->GetPacks(type, now)) ids.push_back(pack->id);
        return ids;
    }
    std::unique_ptr<ShopPackManager> packs;
};

TEST_F(ShopPackTest, PacksListedBySeasonWindowTypeAndSnakePurchase) {
    Ready();
    struct Case {
        const char* name;
        ShopPackType type;
        DateTime now;
        std::vector<int32_t> packs;
    };
    const DateTime january(2026, 1, 5, DateTimeKind::Utc);
    const DateTime march(2026, 3, 5, DateTimeKind::Utc);
    const std::vector<Case> cases = {
        // No seasons and no windows: always; the January season pack only in January; a pack
        // with a last season but no first one never (the seasonal rule).
        {"deals in January", ShopPackType::Deal, january, {kPackDealAlways, kPackDealJanuary}},
        {"deals in March", ShopPackType::Deal, march, {kPackDealAlways}},
        {"a window", ShopPackType::Chest, january, {kPackChestWindow}},
        {"outside the window", ShopPackType::Chest, march, {}},
        {"snakes", ShopPackType::Snake, january, {kPackSnake}},
    };
    for (const Case& c : cases) EXPECT_EQ(PackIds(c.type, c.now), c.packs) << c.name;
    // Found through the reward of the pack's product: kProductSnakePack gives one kPackSkin. No
    // pack gives the marker, so that search ends with null.
    EXPECT_EQ(packs->FindPackForReward(ShopPackType::Snake, D<ItemDescription>(kPackSkin), january),
              &D<ShopPackDescription>(kPackSnake));
    EXPECT_EQ(packs->FindPackForReward(ShopPackType::Snake, D<ItemDescription>(kOfferMarker), january), nullptr);

    // Bought: the snake pack leaves the list, a deal pack stays.
    BuyProduct(kProductSnakePack, january);
    BuyProduct(kProductDealPack, january);
    EXPECT_TRUE(PackIds(ShopPackType::Snake, january).empty());
    EXPECT_EQ(packs->FindPackForReward(ShopPackType::Snake, D<ItemDescription>(kPackSkin), january), nullptr);
    EXPECT_EQ(PackIds(ShopPackType::Deal, january), (std::vector<int32_t>{kPackDealAlways, kPackDealJanuary}));
}

TEST_F(ShopPackTest, AProductBoughtTwiceKeepsOneRecord) {
    Ready();
    const DateTime first(2026, 1, 5, 10, 0, 0, DateTimeKind::Utc);
    const DateTime second(2026, 1, 6, 11, 30, 0, DateTimeKind::Utc);
    BuyProduct(kProductDealPack, first);
    BuyProduct(kProductDealPack, second);
    auto* record = user.FindItem<ShopProductTransactionItem>();
    ASSERT_NE(record, nullptr);
    // One entry per product: the second purchase raises the count to 2 and moves the time instead
    // of adding an entry.
    ASSERT_EQ(record->transactions.size(), 1u);
    EXPECT_EQ(record->GetPurchaseCount(kProductDealPack), 2);
    EXPECT_EQ(record->transactions[0].lastPurchaseTime, second.ToUnixMilliseconds());
    // The limit itself counts: a purchase at exactly the asked time is found, but not when asked
    // from one millisecond later.
    EXPECT_TRUE(record->HasShopProductSince(kProductDealPack, second));
    EXPECT_FALSE(record->HasShopProductSince(kProductDealPack, second.AddMilliseconds(1)));
    EXPECT_EQ(record->GetPurchaseCount(kProductSnakePack), 0);
    // The count has to reach the saved form too. The search text has no blank after the colon, so
    // it relies on compact JSON.
    const std::string saved = record->WriteItemNode()->ToJSONString();
    EXPECT_NE(saved.find(R"("count":2)"), std::string::npos) << saved;
}

}  // namespace
}  // namespace brenmoor::test
