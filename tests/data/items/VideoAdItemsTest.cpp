/*
 * Checks the three kinds of video ad items: the boost that multiplies rewards, the gift with a
 * limited number of views per period, and the interstitial held back by game length and two
 * timers. Time is passed in as a parameter, so the cases step through periods without waiting. The
 * fixture attaches a preference store in a temporary directory, because interstitial items write
 * their timers there and new ones pick them up. That store is shared by all items within a test,
 * so leftover timers affect whichever item is built next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/items/Rewards.h"
#include "data/items/VideoAdItems.h"
#include "data/saves/Prefs.h"
#include "engine/Preferences.h"
#include "support/ItemTestDatabase.h"
#include "support/ScopedTempDir.h"

namespace brenmoor {
namespace {

// Prefs holds a plain pointer to store, so it is attached once the members exist and detached in
// the destructor body, which runs before they are destroyed. The store needs the path of dir,
// hence the order of the members.
class VideoAdItemsTest : public ::testing::Test {
protected:
    VideoAdItemsTest() : dir("video-ad-items"), store(dir.path()) { Prefs::Attach(&store); }
    ~VideoAdItemsTest() override { Prefs::Attach(nullptr); }

    // Gives a moment the stated number of seconds after a fixed UTC time, so the expectations can
    // be read as plain offsets.
    static DateTime At(double seconds) {
        return DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc).AddSeconds(seconds);
    }

    testing::ScopedTempDir dir;
    engine::Preferences store;
    test::ItemTestDatabase database;
};

TEST_F(VideoAdItemsTest, BoostMultipliesEligibleResourcesRoundingHalvesToEven) {
    const ItemDescription& coins = database.Item(test::kCoins);
    const ItemDescription& gems = database.Item(test::kPaidGems);
    BoostVideoAdItemDescription boost;
    boost.eligibleItems = {&coins};
    // 1.5 is exact in binary, so odd counts land exactly on a half and the rounding rule alone
    // decides the result.
    boost.boostFactor = 1.5f;
    struct Case {
        int32_t count;
        int32_t boosted;
    };
    // 7.5 -> 8, 4.5 -> 4, 1.5 -> 2, 10.5 -> 10, 3 -> 3 (factor 1.5 of 2), 0 -> 0.
    for (const Case c : {Case{5, 8}, Case{3, 4}, Case{1, 2}, Case{7, 10}, Case{2, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.count);
        const std::vector<std::shared_ptr<Reward>> result =
            boost.BoostRewards({std::make_shared<ResourceReward>(&coins, c.count)});
        ASSERT_EQ(result.size(), 1u);
        const auto* reward = dynamic_cast<const ResourceReward*>(result[0].get());
        ASSERT_NE(reward, nullptr);
        // The boosted reward must refer to the very same description object, not to an equal one.
        EXPECT_EQ(reward->resourceItemDescription(), &coins);
        EXPECT_EQ(reward->count, c.boosted);
    }
    // An ineligible resource and a reward of another kind are left out; the input is untouched.
    auto eligible = std::make_shared<ResourceReward>(&coins, 4);
    const std::vector<std::shared_ptr<Reward>> mixed = {
        std::make_shared<ResourceReward>(&gems, 10), std::make_shared<SnakeMasteryReward>(), eligible};
    const std::vector<std::shared_ptr<Reward>> result = boost.BoostRewards(mixed);
    ASSERT_EQ(result.size(), 1u);
    // Comparing shared pointers compares addresses, so this shows that a new reward was made. Its
    // count is 4 * 1.5 = 6, while the original stays at 4.
    EXPECT_NE(result[0], eligible);
    EXPECT_EQ(result[0]->count, 6);
    EXPECT_EQ(eligible->count, 4);
}

TEST_F(VideoAdItemsTest, GiftVideosAreCountedPerPeriodAndSaved) {
    GiftVideoAdItemDescription description;
    description.id = 9001;
    description.viewsPerReset = 3;
    // In seconds, although the saved appointment further down holds milliseconds.
    description.resetDuration = 3600;
    GiftVideoAdItem gift(&description);
    EXPECT_TRUE(gift.CanClaim(At(0)));
    // The first view starts the period.
    gift.View(At(10));
    EXPECT_EQ(gift.views, 1);
    EXPECT_EQ(gift.resetViewsAppointment.startTime, At(10));
    gift.View(At(20));
    EXPECT_TRUE(gift.CanClaim(At(20)));
    gift.View(At(30));
    EXPECT_EQ(gift.views, 3);
    EXPECT_EQ(gift.viewsRemaining(), 0);
    // The period began with the view at 10 and lasts 3600 seconds, so it ends at 3610, and that
    // moment already counts as the next one. Had the views at 20 or 30 moved the start, 3610 would
    // still be refused.
    EXPECT_FALSE(gift.CanClaim(At(3609)));
    EXPECT_TRUE(gift.CanClaim(At(3610)));
    gift.View(At(4000));
    // The first view after the period has run out sets the count back to 1 and starts a new period
    // at the time of that view, 4000, not at the old end of 3610.
    EXPECT_EQ(gift.views, 1);
    EXPECT_EQ(gift.resetViewsAppointment.startTime, At(4000));

    std::unique_ptr<JsonNode> node = gift.WriteSaveData();
    const auto* saved = dynamic_cast<const GiftVideoAdItemNode*>(node.get());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->views, 1);
    ASSERT_NE(saved->resetAppointment, nullptr);
    // 3600 seconds * 1000 = 3600000 milliseconds.
    EXPECT_FLOAT_EQ(saved->resetAppointment->duration, 3600000.0f);
    GiftVideoAdItem read(&description);
    read.ReadSaveData(*node);
    EXPECT_EQ(read.views, 1);
    EXPECT_EQ(read.resetViewsAppointment.startTime, At(4000));
    // The limit comes from the description and the count from the node: 3 - 1 = 2.
    EXPECT_EQ(read.viewsRemaining(), 2);
}

TEST_F(VideoAdItemsTest, InterstitialFrequencyRules) {
    InterstitialVideoAdItemDescription description;
    description.id = 9002;
    description.minGameDuration = 60;
    description.rewardedAdImmuneTime = 300;
    description.resetTime = 900;
    struct Case {
        const char* name;
        float gameDuration;
        double rewardedAt;  // a completed rewarded ad this many seconds before; <0 none
        bool rewardedCompleted;
        double interstitialAt;  // an interstitial seen this many seconds before; <0 none
        bool allowed;
    };
    // The rows sit on both sides of each limit. A game of exactly 60 seconds passes, and both
    // timers are over at the very second they reach their length: 300 for the immunity, 900 for
    // the period.
    const Case cases[] = {
        {"exactly the minimum length", 60.0f, -1, false, -1, true},
        {"just below the minimum length", 59.9f, -1, false, -1, false},
        {"right after a completed rewarded ad", 120.0f, 10, true, -1, false},
        {"after the immunity ended", 120.0f, 300, true, -1, true},
        {"after a rewarded ad that was not completed", 120.0f, 10, false, -1, true},
        {"a second one in the period", 120.0f, -1, false, 899, false},
        {"the next period", 120.0f, -1, false, 900, true},
    };
    const DateTime now = At(10000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new item takes its timers from the preferences, so those left by the previous row must
        // be deleted before the item is built.
        Prefs::DeletePref(PrefName::InterstitialStartTime);
        Prefs::DeletePref(PrefName::RewardedAdStartTime);
        InterstitialVideoAdItem item(&description);
        // A negative offset means that the event did not happen, so its call is left out and the
        // timer stays unset.
        if (c.rewardedAt >= 0) item.OnRewardedVideoAdViewed(now.AddSeconds(-c.rewardedAt), c.rewardedCompleted);
        if (c.interstitialAt >= 0) item.View(now.AddSeconds(-c.interstitialAt));
        EXPECT_EQ(item.CanView(now, c.gameDuration), c.allowed);
    }
}

TEST_F(VideoAdItemsTest, InterstitialTimersComeFromThePreferencesAndOnlyThePeriodIsSaved) {
    InterstitialVideoAdItemDescription description;
    description.id = 9003;
    description.rewardedAdImmuneTime = 300;
    description.resetTime = 900;
    {
        // The inner scope destroys this item before the next one is built, so the two share
        // nothing but the preference store.
        InterstitialVideoAdItem first(&description);
        first.View(At(0));
        // Within the period a forced view does not move it.
        first.View(At(100));
        first.OnRewardedVideoAdViewed(At(200), true);
        EXPECT_EQ(Prefs::GetDateTime(PrefName::InterstitialStartTime), At(0));
        EXPECT_EQ(Prefs::GetDateTime(PrefName::RewardedAdStartTime), At(200));

        std::unique_ptr<JsonNode> node = first.WriteSaveData();
        const auto* saved = dynamic_cast<const InterstitialVideoAdItemNode*>(node.get());
        ASSERT_NE(saved, nullptr);
        ASSERT_NE(saved->resetAppointment, nullptr);
        // The node stores the start as Unix milliseconds, so the expected time is converted before
        // comparing.
        EXPECT_EQ(saved->resetAppointment->startTime, At(0).ToUnixMilliseconds());
    }
    // ReadSaveData is not called, so both start times below can come from the preferences alone.
    InterstitialVideoAdItem created(&description);
    EXPECT_EQ(created.resetAppointment.startTime, At(0));
    EXPECT_EQ(created.rewardedAdImmuneAppointment.startTime, At(200));
    // At 450 both timers still block: the period runs from 0 to 900 and the immunity from 200 to
    // 500. At 900 both are over, and with minGameDuration left at its default even a game of
    // length 0 passes.
    EXPECT_FALSE(created.CanView(At(450), 0.0f));
    EXPECT_TRUE(created.CanView(At(900), 0.0f));
}

}  // namespace
}  // namespace brenmoor
