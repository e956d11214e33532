/*
 * Tests paying with two kinds of gems, timed appointments that can be skipped for cash or an
 * advert, and card seasons with UTC dates. The current time is passed in as an argument, so the
 * tests choose the moment instead of waiting. A skip is priced from the time left, paid out of the
 * user's items, and marks the appointment as skipped only on success. The save form is checked by
 * writing an appointment to a node and reading it back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "data/costs/Appointment.h"
#include "data/costs/CardSeasonDescription.h"
#include "data/items/ItemComponents.h"
#include "data/items/LocalUser.h"
#include "engine/Log.h"
#include "support/SaveTestDatabase.h"

namespace brenmoor {
namespace {

using namespace test;

// Builds a UTC time, so that comparisons do not depend on the zone of the machine running the
// tests.
DateTime U(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

class CashAndAppointmentTest : public ::testing::Test {
protected:
    SaveTestDatabase db;
    LocalUser user;

    // An amount of 0 adds no item at all, which lets a case leave one kind of gem out.
    void Give(int promo, int paid) {
        if (promo > 0) user.AddItem(db.Item(kPromoGems), promo);
        if (paid > 0) user.AddItem(db.Item(kPaidGems), paid);
    }
    int Owned(int id) { return user.GetItemCount(db.Item(id), false); }
};

TEST_F(CashAndAppointmentTest, CashIsPaidFromPromotionalCashFirst) {
    struct Case {
        int promo, paid;
        bool paysOff;
        int promoLeft, paidLeft;
        size_t deductedCount;
    };
    // The price is 50. With 30 + 40, all 30 promotional gems go first and 20 paid ones follow,
    // leaving 20 and two entries. With 20 + 20 the total is too small, so nothing is taken and
    // nothing is listed.
    for (Case c : {Case{30, 40, true, 0, 20, 2}, Case{60, 0, true, 10, 0, 1}, Case{20, 20, false, 20, 20, 0},
                   Case{0, 50, true, 0, 0, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.promo << "+" << c.paid);
        // The user is shared by all cases, so what the previous one left over is removed first.
        user.TryRemoveItem(db.Item(kPromoGems), Owned(kPromoGems));
        user.TryRemoveItem(db.Item(kPaidGems), Owned(kPaidGems));
        Give(c.promo, c.paid);
        CashCostDescription price;
        price.count = 50;
        std::vector<ResourceCostDescription> deducted;
        EXPECT_EQ(price.TryDeduct(user, deducted), c.paysOff);
        EXPECT_EQ(Owned(kPromoGems), c.promoLeft);
        EXPECT_EQ(Owned(kPaidGems), c.paidLeft);
        ASSERT_EQ(deducted.size(), c.deductedCount);
        if (c.promo > 0 && c.paysOff) {
            EXPECT_EQ(deducted[0].resourceItemDescription->id, kPromoGems);
            // The promotional entry comes first and is capped by the price: 30 of 30 in the first
            // case, 50 of 60 in the second.
            EXPECT_EQ(deducted[0].count, std::min(c.promo, 50));
        }
    }
}

TEST_F(CashAndAppointmentTest, SkipPricesFollowTheTimeLeft) {
    const auto& costs = db.Get<AppointmentCostDescription>(kAppointmentCost);
    EXPECT_FLOAT_EQ(costs.cashPerHour, 20.0f);
    const DateTime now = U(2024, 1, 1, 12);
    Appointment a;
    a.Start(now, 90.0f);
    auto price = a.GetSkipCost(now);
    ASSERT_TRUE(price);
    ASSERT_EQ(price->cashCosts.size(), 1u);
    // 90 seconds at 20 per hour are worth 0.5, and a started unit is charged in full.
    EXPECT_EQ(price->cashCosts[0].count, 1);
    a.Start(now, 3 * 3600 + 1);
    // One second beyond three hours pushes the price from 60 to 61.
    EXPECT_EQ(a.GetSkipCost(now)->cashCosts[0].count, 61);
    EXPECT_FALSE(a.GetSkipCost(now.AddSeconds(3 * 3600 + 1)));  // completed: nothing to skip

    // Buying: all or nothing, and the appointment is skipped only when paid.
    std::vector<ResourceCostDescription> deducted;
    // 50 gems against a price of 61: the purchase fails and both balances stay as they were.
    Give(30, 20);
    EXPECT_FALSE(a.TryBuySkip(user, now, deducted));
    EXPECT_FALSE(a.skipped);
    EXPECT_EQ(Owned(kPromoGems), 30);
    // Now there are 70. The 30 promotional gems go first, the other 31 come from 40 paid ones, and
    // 9 are left.
    Give(0, 20);
    EXPECT_TRUE(a.TryBuySkip(user, now, deducted));
    EXPECT_TRUE(a.skipped);
    EXPECT_TRUE(a.IsCompleted(now));
    EXPECT_EQ(Owned(kPromoGems), 0);
    EXPECT_EQ(Owned(kPaidGems), 9);
    EXPECT_FALSE(a.TryBuySkip(user, now, deducted));  // already skipped

    AppointmentCostDescription noCash;
    noCash.canSkipWithCash = false;
    a.Restart(now);
    EXPECT_FALSE(a.GetSkipCost(now, &noCash));
    EXPECT_FALSE(a.TryBuySkip(user, now, &noCash, deducted));
}

TEST_F(CashAndAppointmentTest, AdvertsSkipOnlyBelowTheThreshold) {
    const DateTime now = U(2024, 1, 1, 12);
    Appointment a;
    a.Start(now, 600.0f);
    EXPECT_FALSE(a.CanSkipWithAd(now));  // the default threshold -1 never allows it
    EXPECT_FALSE(a.TrySkipWithAd(now));
    AppointmentCostDescription near;
    // The threshold is in seconds of time left. After 400 of 600 seconds 200 remain, too many;
    // after 500 only 100 remain, which is below 120.
    near.skipWithAdThreshold = 120;
    EXPECT_FALSE(a.TrySkipWithAd(now.AddSeconds(400), &near));
    EXPECT_TRUE(a.CanSkipWithAd(now.AddSeconds(500), &near));
    EXPECT_TRUE(a.TrySkipWithAd(now.AddSeconds(500), &near));
    EXPECT_TRUE(a.skipped);
    Appointment notStarted;
    // An appointment that was not started has nothing to skip.
    EXPECT_FALSE(notStarted.TrySkipWithAd(now, &near));
}

TEST(Appointment, TimesProgressAndSaveForm) {
    const DateTime now = U(2024, 1, 1, 12);
    Appointment a(100.0f);
    EXPECT_FALSE(a.HasStarted());
    EXPECT_FALSE(a.IsActive(now));
    EXPECT_FALSE(a.IsCompleted(now));
    EXPECT_FALSE(a.GetCompleteTime());
    EXPECT_EQ(a.GetElapsedTime(now), 0.0);

    // The second argument is the share already done. A quarter of 100 seconds puts the start 25
    // seconds before now, so 75 are left.
    a.Restart(now, 0.25f);
    EXPECT_DOUBLE_EQ(a.GetElapsedTime(now), 25.0);
    EXPECT_FLOAT_EQ(a.GetTimeLeft(now), 75.0f);
    EXPECT_EQ(a.GetCompleteTime(), now.AddSeconds(75));
    EXPECT_TRUE(a.IsActive(now));
    a.Restart(now, 1.5f);
    EXPECT_TRUE(a.IsCompleted(now));
    // 150 of 100 seconds have passed, yet the time left stops at 0.
    EXPECT_FLOAT_EQ(a.GetTimeLeft(now), 0.0f);
    // Elapsed time is not clamped: the start lies 150 seconds before now, so a clock set back by
    // 200 gives -50.
    EXPECT_LT(a.GetElapsedTime(now.AddSeconds(-200)), 0.0);

    a.Start(now, 3.5f);
    a.ForceSkip();
    auto node = a.WriteSaveData();
    EXPECT_EQ(node->startTime, now.ToUnixMilliseconds());
    // The node stores milliseconds and the appointment seconds, so 3.5 becomes 3500 and is divided
    // again on reading.
    EXPECT_FLOAT_EQ(node->duration, 3500.0f);
    EXPECT_TRUE(node->skipped);
    Appointment back;
    back.ReadSaveData(*node);
    EXPECT_EQ(back.startTime, now);
    EXPECT_FLOAT_EQ(back.duration, 3.5f);
    EXPECT_TRUE(back.skipped);

    a.Reset();
    // A start time of 0 in the save stands for not started, and reads back that way.
    EXPECT_EQ(a.WriteSaveData()->startTime, 0);
    Appointment unstarted;
    unstarted.ReadSaveData(*a.WriteSaveData());
    EXPECT_FALSE(unstarted.HasStarted());
}

// A start time beyond the calendar (a damaged save) reads as its last moment, and everything
// reckoned from it stays defined.
TEST(Appointment, AStartTimeBeyondTheCalendarSaturates) {
    const DateTime now = U(2024, 1, 1, 12);
    AppointmentNode node;
    node.startTime = 1'766'000'000'000'000;
    node.duration = 60000.0f;
    Appointment far;
    far.ReadSaveData(node);
    EXPECT_EQ(far.startTime, DateTime::MaxValue());
    EXPECT_TRUE(far.HasStarted());
    EXPECT_TRUE(far.IsActive(now));
    // The wait covers almost eight thousand years, roughly 2.5e11 seconds.
    EXPECT_GT(far.GetTimeLeft(now), 1e11f) << "the whole wait from now to then";
    ASSERT_TRUE(far.GetCompleteTime());
    EXPECT_EQ(far.WriteSaveData()->startTime, DateTime::MaxValue().ToUnixMilliseconds());
    // The far negative end does not saturate in the same way; it reads as not started.
    node.startTime = INT64_MIN;
    far.ReadSaveData(node);
    EXPECT_FALSE(far.HasStarted());
}

TEST_F(CashAndAppointmentTest, SeasonDatesAreUtcWhateverTheDeviceZone) {
    const char* oldTz = std::getenv("TZ");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string saved = oldTz ? oldTz : "";
    // Set before the dates are read, so that midnight wrongly taken as local time would show up as
    // a shift of several hours.
    setenv("TZ", "America/New_York", 1);
    tzset();
    const auto& one = db.Get<CardSeasonDescription>(kSeasonOne);
    const auto& open = db.Get<CardSeasonDescription>(kOpenSeason);
    EXPECT_EQ(one.startDate(), U(2024, 3, 1));
    EXPECT_EQ(one.endDate(), U(2024, 4, 1));
    EXPECT_EQ(one.startDate()->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(open.startDate(), U(2024, 4, 1));
    EXPECT_FALSE(open.endDate());
    // Restores the zone for later tests in the same process. The checks above use EXPECT and not
    // ASSERT, so a failure there does not skip this step.
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    // The start date belongs to the season and the end date does not. A season without an end
    // stays active, even in 2030.
    EXPECT_FALSE(one.IsActive(U(2024, 2, 29, 23, 59, 59)));
    EXPECT_TRUE(one.IsActive(U(2024, 3, 1)));
    EXPECT_FALSE(one.IsActive(U(2024, 4, 1)));
    EXPECT_TRUE(open.IsActive(U(2030, 1, 1)));
    // Without an end there is no duration, and so no timer.
    EXPECT_EQ(open.appointment(), nullptr);
    const Appointment* timer = one.appointment();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->startTime, U(2024, 3, 1));
    // March has 31 days of 86400 seconds.
    EXPECT_FLOAT_EQ(timer->duration, 31.0f * 86400.0f);
    // A second call returns the same object, so callers may keep the pointer.
    EXPECT_EQ(one.appointment(), timer);

    // Cards answer their seasons' dates.
    const auto* card = db.Item(kSeasonCard).FindComponentDescription<CardComponentDescription>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->GetFirstSeasonStart().Equals(U(2024, 3, 1)));
    // One of the card's seasons has no end, so the card as a whole has none either.
    EXPECT_FALSE(card->GetLastSeasonEnd().HasValue);
    EXPECT_TRUE(ISeasonalExtesions::IsInSeason(*card, U(2025, 1, 1)));
    EXPECT_FALSE(ISeasonalExtesions::IsInSeason(*card, U(2024, 2, 1)));

    CardSeasonDescription broken;
    broken.startDateValue = "soon";
    // The capture has to exist before the date is read, since the unreadable text is reported at
    // that moment, and exactly once.
    engine::LogCapture log;
    EXPECT_FALSE(broken.startDate());
    EXPECT_EQ(log.Count(), 1u);
}

}  // namespace
}  // namespace brenmoor
