/*
 * Checks DateTime's conversions between calendar fields, ticks, Unix time and ISO text. Most
 * checks convert a value and back again; the rest pin down month arithmetic, rounding and the
 * behaviour at both ends of the calendar.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/time/DateTime.h"

using namespace brenmoor;

TEST(DateTime, CalendarRoundTripsThroughTicks) {
    struct Case {
        int y, m, d, h, mi, s, ms;
    };
    // Covers the calendar's first and last millisecond, the Unix epoch, a leap day and the last
    // day of a leap year.
    for (Case c : {Case{1, 1, 1, 0, 0, 0, 0}, Case{1970, 1, 1, 0, 0, 0, 0}, Case{2000, 2, 29, 23, 59, 59, 999},
                   Case{2024, 12, 31, 12, 0, 0, 1}, Case{9999, 12, 31, 23, 59, 59, 999}}) {
        DateTime d(c.y, c.m, c.d, c.h, c.mi, c.s, c.ms, DateTimeKind::Utc);
        EXPECT_EQ(d.Year(), c.y);
        EXPECT_EQ(d.Month(), c.m);
        EXPECT_EQ(d.Day(), c.d);
        EXPECT_EQ(d.Hour(), c.h);
        EXPECT_EQ(d.Minute(), c.mi);
        EXPECT_EQ(d.Second(), c.s);
        EXPECT_EQ(d.Millisecond(), c.ms);
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(2024, 3, 1).DayOfWeek(), DayOfWeek::Friday);
}

TEST(DateTime, EpochMillisecondsAndMonthArithmetic) {
    DateTime d = DateTime::FromUnixMilliseconds(1'700'000'000'123);
    EXPECT_EQ(d.ToUnixMilliseconds(), 1'700'000'000'123);
    // One millisecond before the epoch must stay -1 and not be cut to 0.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixMilliseconds(), -1);
    // February has no 31st, so the day is held to the month's last, the 29th in a leap year.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 1, 15).AddMonths(-13), DateTime(2022, 12, 15));
    // 1000.5 ms is rounded to 1001 ms, which is 10,010,000 ticks; keeping the fraction would give
    // 10,005,000.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005).Ticks(), 10'010'000);
}

// Saved epoch numbers come from outside: beyond the calendar they saturate, never overflow.
TEST(DateTime, EpochNumbersBeyondTheCalendarSaturate) {
    // The year 9999 ends at 253,402,300,799,999 ms, so this count lies far beyond it although it
    // fits in 64 bits.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'766'000'000'000'000), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MIN), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'766'000'000'000'000).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MIN), DateTime::MinValue());
    // The calendar's own ends are exact.
    const int64_t lastMs = DateTime::MaxValue().ToUnixMilliseconds();
    EXPECT_EQ(DateTime::FromUnixMilliseconds(lastMs).ToUnixMilliseconds(), lastMs);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(DateTime::MinValue().ToUnixMilliseconds()), DateTime::MinValue());
}

TEST(DateTime, IsoTextRoundTrips) {
    DateTime d(2023, 7, 4, 5, 6, 7, 89, DateTimeKind::Utc);
    // Seven decimals show single ticks of 100 ns, so 89 ms becomes .0890000.
    EXPECT_EQ(d.ToIsoString(), "2023-07-04T05:06:07.0890000Z");
    DateTime back;
    ASSERT_TRUE(DateTime::TryParseIso(d.ToIsoString(), back));
    EXPECT_EQ(back, d);
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    // Among the refused texts are a month 13, a 30 February, a point without digits after it and
    // text following the Z.
    for (const char* bad : {"", "2023-13-01", "2023-02-30T00:00:00", "2023-01-01T00:00:00.", "2023-01-01T00:00:00Zx"})
        EXPECT_FALSE(DateTime::TryParseIso(bad, back)) << bad;
}
