/*
 * Tests the serializable optional date and the time helpers for ISO text and weeks, message ids,
 * step alignment, zone offsets and duration texts. NullableDateTime is filled either by a
 * constructor or through its stored fields, and both ways have to give equal values. The duration
 * tests share a fixture that installs a small language in TimeUtils, which holds it in static
 * state. The texts therefore depend on the fixture's set-up and not on the game's real
 * translations.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/time/NullableDateTime.h"
#include "core/time/TimeUtils.h"
#include "ui/localization/Localization.h"

using namespace brenmoor;

namespace {

// Durations in a fixture language whose texts show the amount and the unit plainly.
class TimeStringsTest : public ::testing::Test {
protected:
    // Each unit gets three tokens. For Hours the texts read "2 Hours", "2Hou" and "2h", so a
    // result shows which format was used.
    void SetUp() override {
        for (const char* unit : {"Seconds", "Minutes", "Hours", "Days"}) {
            const std::string token = std::string("Amount") + unit;
            localization.SetText("en", token, "%amount% " + std::string(unit));
            localization.SetText("en", token + "Short", "%amount%" + std::string(unit).substr(0, 3));
            // Adding 32 turns an ASCII capital into its small letter: 'H' is 72 and 'h' is 104.
            localization.SetText("en", token + "OneLetterAbbreviation", "%amount%" + std::string(1, unit[0] + 32));
        }
        TimeUtils::SetLocalization(&localization);
    }
    // The static pointer must be cleared, because the localization it points to is destroyed with
    // the fixture.
    void TearDown() override { TimeUtils::SetLocalization(nullptr); }
    Localization localization;
};

}  // namespace

TEST(NullableDateTime, StoresAndReadsBack) {
    NullableDateTime none;
    none.OnBeforeSerialize();
    EXPECT_FALSE(none.HasValue);
    // Serializing an empty value stores -1 as its ticks.
    EXPECT_EQ(none.Ticks, -1);
    none.OnAfterDeserialize();
    EXPECT_FALSE(static_cast<std::optional<DateTime>>(none).has_value());
    EXPECT_THROW((void)none.Value(), std::logic_error);
    EXPECT_EQ(none.ToString(), "");

    const DateTime d(2024, 5, 6, 7, 8, 9, DateTimeKind::Utc);
    NullableDateTime some(d);
    EXPECT_TRUE(some.HasValue);
    // The constructor leaves the text empty; OnBeforeSerialize fills it from the value.
    EXPECT_EQ(some.dateTimeString, "");
    some.OnBeforeSerialize();
    EXPECT_EQ(some.Ticks, d.Ticks());
    EXPECT_EQ(some.dateTimeString, "2024-05-06T07:08:09Z");

    // Data stored under the former keys restores the same value, without a kind.
    NullableDateTime read;
    EXPECT_TRUE(read.ReadStoredField("hasValue", 1));
    EXPECT_TRUE(read.ReadStoredField("ticks", d.Ticks()));
    // This key is not taken from a stored number, so the date is rebuilt from the flag and the
    // ticks alone.
    EXPECT_FALSE(read.ReadStoredField("dateTimeString", 0));
    read.OnAfterDeserialize();
    EXPECT_EQ(read.Value(), d);
    // The kind is not among the restored fields. The values are still equal, as the comparison
    // with the UTC original shows.
    EXPECT_EQ(read.Value().Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(read, some);

    NullableDateTime fieldsOnly;  // stored fields written without the callback
    fieldsOnly.HasValue = true;
    fieldsOnly.Ticks = d.Ticks();
    EXPECT_EQ(fieldsOnly.Value(), d);
    EXPECT_EQ(fieldsOnly.ToString(), "2024-05-06T07:08:09Z");

    NullableDateTime back(std::optional<DateTime>{});
    // An empty value can hold 0 ticks here and -1 after serializing, so HasValue decides emptiness
    // and not the tick count.
    EXPECT_EQ(back.Ticks, 0);
    EXPECT_EQ(back, NullableDateTime());
    EXPECT_FALSE(back == some);
}

TEST(NullableDateTime, ComparisonsAndEquality) {
    NullableDateTime some(DateTime(100));
    NullableDateTime none;
    EXPECT_TRUE(some > 50);
    EXPECT_TRUE(50 < some);
    EXPECT_TRUE(some >= 100);
    EXPECT_TRUE(some <= DateTime(100));
    EXPECT_FALSE(some < DateTime(100));
    // Comparisons with an empty value are false in both directions, so "not less" must not be read
    // as "greater or equal".
    for (bool r : {none > 0, none<0, none >= 0, none <= 0, 0 < none, 0 >= none, none> DateTime(0), none <= DateTime(0)})
        EXPECT_FALSE(r);
    EXPECT_TRUE(some.Equals(DateTime(100)));
    EXPECT_TRUE(some.Equals(int64_t{100}));
    EXPECT_FALSE(none.Equals(int64_t{0}));
    NullableDateTime big(DateTime(int64_t{0x0000000500000003}));
    // The upper and lower halves of the ticks are combined by exclusive or: 5 ^ 3 = 6.
    EXPECT_EQ(big.GetHashCode(), 6);
}

TEST(TimeUtils, EpochMillisecondsIsoTextAndParsing) {
    EXPECT_EQ(TimeUtils::GetMillisecondsSinceEpoch(DateTime(1970, 1, 1, 0, 0, 1, 999, DateTimeKind::Utc)), 1999);
    // 15,000 ticks are 1.5 ms, and -1.5 is cut to -1; rounding down would give -2.
    EXPECT_EQ(TimeUtils::GetMillisecondsSinceEpoch(DateTime(TimeUtils::EPOCH.Ticks() - 15'000)), -1);  // toward zero
    EXPECT_EQ(TimeUtils::ConvertDateTimeToIso8601String(DateTime(2024, 5, 6, 7, 8, 9)), "2024-05-06T07:08:09Z");
    // The year is padded to four digits, and the Z is written even for a local time without
    // converting it.
    EXPECT_EQ(TimeUtils::ConvertDateTimeToIso8601String(DateTime(987, 12, 31, 23, 59, 59, DateTimeKind::Local)),
              "0987-12-31T23:59:59Z");
    auto parsed = TimeUtils::TryParseIso8601DateTime("2024-05-06T07:08:09");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, DateTime(2024, 5, 6, 7, 8, 9));
    auto utc = TimeUtils::TryParseIso8601DateTime("2024-05-06T07:08:09Z");
    ASSERT_TRUE(utc);
    // A text ending in Z is converted to local time. Converting back before comparing keeps the
    // check independent of the machine's zone.
    EXPECT_EQ(utc->Kind(), DateTimeKind::Local);
    EXPECT_EQ(utc->ToUniversalTime(), DateTime(2024, 5, 6, 7, 8, 9));
    // Starts with a value, so an empty result shows that a failed parse clears the output.
    NullableDateTime out(DateTime(5));
    EXPECT_FALSE(TimeUtils::TryParseIso8601DateTime("not a date", out));
    EXPECT_FALSE(out.HasValue);
}

TEST(TimeUtils, IsoWeeksAcrossYearBoundaries) {
    struct Case {
        int y, m, d;
        int week;
        const char* yearWeek;
    };
    // An ISO week belongs to the year that holds its Thursday. 30 December 2019 is a Monday whose
    // Thursday is 2 January 2020, hence week 1 of 2020; 1 January 2021 is a Friday after Thursday
    // 31 December, hence week 53 of 2020.
    const Case cases[] = {
        {2019, 12, 30, 1, "202001"},  {2021, 1, 1, 53, "202053"},  {2024, 12, 27, 52, "202452"},
        {2020, 12, 31, 53, "202053"}, {2021, 1, 4, 1, "202101"},   {2024, 12, 30, 1, "202501"},
        {2027, 1, 1, 53, "202653"},   {2022, 1, 2, 52, "202152"},  {2024, 1, 1, 1, "202401"},
        {2015, 12, 31, 53, "201553"}, {2008, 12, 29, 1, "200901"},
    };
    for (const Case& c : cases) {
        const DateTime t(c.y, c.m, c.d, 13, 0, 0, DateTimeKind::Utc);
        EXPECT_EQ(TimeUtils::GetIso8601WeekOfYear(t), c.week) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(TimeUtils::GetIso8601YearWeek(t), c.yearWeek) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(TimeUtils, MessageIdTimes) {
    // The first eight hex digits are seconds since the epoch: 0x65a1b2c3 is 1,705,095,875. The
    // digits after them are ignored.
    auto t = TimeUtils::FromMessageId("65a1b2c3deadbeef0000");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, DateTime(2024, 1, 12, 21, 44, 35, DateTimeKind::Utc));
    EXPECT_EQ(t->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(TimeUtils::FromMessageId("00000000"), TimeUtils::EPOCH);
    EXPECT_EQ(TimeUtils::FromMessageId("65A1B2C3"), t);
    // Read as unsigned, this is 4,294,967,295 s; a signed 32-bit reading would be -1 and land
    // before the epoch.
    EXPECT_EQ(TimeUtils::FromMessageId("FFFFFFFF"), DateTime(2106, 2, 7, 6, 28, 15, DateTimeKind::Utc));
    // Signs, leading blanks and a 0x prefix are accepted by the C library's number parsers but
    // must be refused here, as must fewer than eight digits.
    for (const char* bad : {"", "65a1b2c", "65a1b2cg00", "+5a1b2c3", " 65a1b2c", "0x65a1b2"})
        EXPECT_FALSE(TimeUtils::FromMessageId(bad).has_value()) << bad;
}

TEST(TimeUtils, NormalizeAlignsToSteps) {
    const DateTime now(2024, 3, 10, 17, 42, 31, 250, DateTimeKind::Utc);
    EXPECT_EQ(TimeUtils::NormalizeDateTime(now, 3600), DateTime(2024, 3, 10, 17, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(TimeUtils::NormalizeDateTime(now, 86400), DateTime(2024, 3, 10, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(TimeUtils::NormalizeDateTime(now, 86400 + 60), DateTime(2024, 3, 10, 17, 42, 0, DateTimeKind::Utc));
    EXPECT_EQ(TimeUtils::NormalizeDateTime(now, 86400 * 7).Kind(), DateTimeKind::Utc);
    EXPECT_THROW(TimeUtils::NormalizeDateTime(now, 0), std::invalid_argument);
    EXPECT_THROW(TimeUtils::NormalizeDateTime(now, -60), std::invalid_argument);
    // 24 days are 2,073,600,000 ms, still below 2^31; 30 days are 2,592,000,000 ms and no longer
    // fit in 32 bits.
    EXPECT_NO_THROW(TimeUtils::NormalizeDateTime(now, 86400 * 24));
    // Steps of 2^31 ms or more (a configured 30-day period) align in 64 bits.
    const DateTime thirty = TimeUtils::NormalizeDateTime(now, 86400 * 30);
    // The first factor is 64 bits wide, so the whole product is computed without overflowing int.
    const int64_t stepMs = int64_t{86400} * 30 * 1000;
    // A multiple of the step that is not after now and less than 30 days before it can only be one
    // moment, so these three checks fix the result.
    EXPECT_EQ(TimeUtils::GetMillisecondsSinceEpoch(thirty) % stepMs, 0);
    EXPECT_LE(thirty, now);
    EXPECT_GT(thirty.AddDays(30), now);
    EXPECT_EQ(TimeUtils::NormalizeDateTime(now, INT32_MAX).Kind(), DateTimeKind::Utc);
}

TEST(TimeUtils, UtcOffsetFollowsTheDeviceZone) {
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the text that getenv returned.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    EXPECT_EQ(TimeUtils::UtcOffset(DateTime(2024, 7, 1, 0, 0, 0, DateTimeKind::Utc)).Ticks(), 0);
    // In POSIX notation the number counts hours west of UTC, so 5 means -5. No summer time is
    // named, so July has the same offset.
    setenv("TZ", "EST5", 1);
    EXPECT_EQ(TimeUtils::UtcOffset(DateTime(2024, 7, 1, 0, 0, 0, DateTimeKind::Utc)), TimeSpan(-5, 0, 0));
    // Tells an unset variable from an empty one, so the later tests find the environment as it
    // was.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(TimeStringsTest, FarDurationsSaturateInsteadOfWrapping) {
    const std::string text = TimeUtils::GetTimeStringInMinutes(3.0e12f);
    EXPECT_EQ(text.find("-2147483648"), std::string::npos) << text;
    // 3.0e12 s are 5.0e10 minutes, more than an int holds, so the number stops at the largest int.
    EXPECT_EQ(text, "2147483647 Minutes");
    EXPECT_EQ(TimeUtils::FormatTime(1.0e15f, 2, true, false), TimeUtils::FormatTime(1.0e15f, 2, true, false));
    EXPECT_EQ(TimeUtils::FormatTime(1.0e15f, 1, false, false).find('-'), std::string::npos);
}

TEST_F(TimeStringsTest, UnitChoiceAndRounding) {
    // 61 s are just over a minute and are rounded up to 2. The larger unit is used only above its
    // own length, so exactly 60 stays in seconds.
    EXPECT_EQ(TimeUtils::GetTimeStringInMinutesOrSeconds(61), "2 Minutes");
    EXPECT_EQ(TimeUtils::GetTimeStringInMinutesOrSeconds(60), "60 Seconds");
    EXPECT_EQ(TimeUtils::GetTimeStringInMinutesOrSeconds(0.2f), "1 Seconds");
    EXPECT_EQ(TimeUtils::GetTimeStringInDaysOrHoursOrMinutes(86401), "2 Days");
    EXPECT_EQ(TimeUtils::GetTimeStringInDaysOrHoursOrMinutes(86400), "24 Hours");
    EXPECT_EQ(TimeUtils::GetTimeStringInDaysOrHoursOrMinutes(3600), "60 Minutes");
    EXPECT_EQ(TimeUtils::GetTimeStringInHoursOrMinutesOrSeconds(3601), "2 Hours");
    EXPECT_EQ(TimeUtils::GetTimeStringInHoursOrMinutesOrSeconds(59), "59 Seconds");
    EXPECT_EQ(TimeUtils::GetTimeStringInMinutesOrHours(3601, TimeUnitStringFormat::Short), "2Hou");
    EXPECT_EQ(TimeUtils::GetTimeStringInHours(1, TimeUnitStringFormat::OneLetterAbbreviation), "1h");
    EXPECT_EQ(TimeUtils::GetTimeString(5, "AmountMinutes"), "5 Minutes");
}

TEST_F(TimeStringsTest, FormatTimeUnits) {
    struct Case {
        float seconds;
        int units;
        bool trailing;
        bool secs;
        const char* expected;
    };
    // FormatTime cuts fractions where the functions above round up: 125.7 s give 2 minutes 5
    // seconds. The first row drops minutes and seconds of 90061 = 86400 + 3600 + 60 + 1 because
    // two units are allowed. Zero units at the end appear only when the trailing flag is set, but
    // a zero between two others stays, as in 1 day 0 hours 5 minutes.
    const Case cases[] = {
        {90061, 2, false, false, "1 Days 1 Hours"},
        {90061, 3, false, false, "1 Days 1 Hours 1 Minutes"},
        {90061, 4, false, true, "1 Days 1 Hours 1 Minutes 1 Seconds"},
        {0, 2, false, true, "0 Seconds"},
        {0, 2, false, false, ""},
        {86400 + 300, 3, false, false, "1 Days 0 Hours 5 Minutes"},
        {86400, 3, false, true, "1 Days"},
        {86400, 3, true, true, "1 Days 0 Hours 0 Minutes"},
        {86400, 4, true, true, "1 Days 0 Hours 0 Minutes 0 Seconds"},
        {125.7f, 1, false, true, "2 Minutes"},
        {125.7f, 2, false, true, "2 Minutes 5 Seconds"},
        {45, 2, false, true, "45 Seconds"},
        {3600, 2, false, true, "1 Hours"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeUtils::FormatTime(c.seconds, c.units, c.trailing, c.secs), c.expected)
            << c.seconds << " " << c.units;
    EXPECT_EQ(TimeUtils::FormatTime(90061.0, 2, false, false, TimeUnitStringFormat::OneLetterAbbreviation), "1d 1h");
}
