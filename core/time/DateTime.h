#pragma once
// Date-time value of the game: 100 ns ticks since 0001-01-01 00:00 with a kind.
// Comparisons and differences use the ticks alone, never the kind.
#include <compare>
#include <cstdint>
#include <string>

namespace brenmoor {

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : int { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    int64_t ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t t) : ticks(t) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                milliseconds * TicksPerMillisecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan(t); }
    // The interval forms round to the nearest millisecond, as the platform's do.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr int64_t Ticks() const { return ticks; }
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    constexpr TimeSpan Duration() const { return TimeSpan(ticks < 0 ? -ticks : ticks); }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks + o.ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks - o.ticks); }
    constexpr TimeSpan& operator+=(TimeSpan o) {
        ticks += o.ticks;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan o) {
        ticks -= o.ticks;
        return *this;
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr bool operator==(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", the platform's constant format.
    std::string ToString() const;
};

struct DateTime {
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t t, DateTimeKind k = DateTimeKind::Unspecified) : ticks(t), kind(k) {}
    DateTime(int year, int month, int day, DateTimeKind k = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind k = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind k = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    static constexpr DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    // Epoch milliseconds, the form dates take in save nodes. Saved numbers come from outside:
    // one beyond the calendar saturates at MinValue or MaxValue.
    static DateTime FromUnixMilliseconds(int64_t ms) { return FromUnixUnits(ms, TimeSpan::TicksPerMillisecond); }
    static DateTime FromUnixSeconds(int64_t s) { return FromUnixUnits(s, TimeSpan::TicksPerSecond); }
    int64_t ToUnixMilliseconds() const { return FloorDiv(ticks - UnixEpochTicks, TimeSpan::TicksPerMillisecond); }
    int64_t ToUnixSeconds() const { return FloorDiv(ticks - UnixEpochTicks, TimeSpan::TicksPerSecond); }

    constexpr int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    brenmoor::DayOfWeek DayOfWeek() const {
        return static_cast<brenmoor::DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7);
    }
    int Hour() const { return static_cast<int>((ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    DateTime Date() const { return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    // Arithmetic clamps nothing: results outside 0001..9999 are the caller's fault,
    // as on the platform (which throws); AddChecked reports them instead.
    DateTime Add(TimeSpan span) const { return DateTime(ticks + span.ticks, kind); }
    DateTime AddTicks(int64_t t) const { return DateTime(ticks + t, kind); }
    DateTime AddMilliseconds(double v) const { return Add(TimeSpan::FromMilliseconds(v)); }
    DateTime AddSeconds(double v) const { return Add(TimeSpan::FromSeconds(v)); }
    DateTime AddMinutes(double v) const { return Add(TimeSpan::FromMinutes(v)); }
    DateTime AddHours(double v) const { return Add(TimeSpan::FromHours(v)); }
    DateTime AddDays(double v) const { return Add(TimeSpan::FromDays(v)); }
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }
    bool AddChecked(TimeSpan span, DateTime& result) const;

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    static DateTime SpecifyKind(DateTime d, DateTimeKind k) { return DateTime(d.ticks, k); }

    constexpr TimeSpan operator-(DateTime o) const { return TimeSpan(ticks - o.ticks); }
    constexpr DateTime operator+(TimeSpan s) const { return DateTime(ticks + s.ticks, kind); }
    constexpr DateTime operator-(TimeSpan s) const { return DateTime(ticks - s.ticks, kind); }

    constexpr DateTime& operator+=(TimeSpan s) {
        ticks += s.ticks;
        return *this;
    }
    constexpr DateTime& operator-=(TimeSpan s) {
        ticks -= s.ticks;
        return *this;
    }
    constexpr bool operator==(const DateTime& o) const { return ticks == o.ticks; }
    constexpr auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }

    // "yyyy-MM-ddTHH:mm:ss.fffffff" with "Z" for UTC (the round-trip form).
    std::string ToIsoString() const;
    // Parses the round-trip form (fraction and zone optional); false on malformed text.
    static bool TryParseIso(const std::string& text, DateTime& result);

private:
    static DateTime FromUnixUnits(int64_t count, int64_t ticksPerUnit) {
        const int64_t lowest = -UnixEpochTicks / ticksPerUnit;
        const int64_t highest = (MaxTicks - UnixEpochTicks) / ticksPerUnit;
        if (count < lowest) return DateTime(0, DateTimeKind::Utc);
        if (count > highest) return DateTime(MaxTicks, DateTimeKind::Utc);
        return DateTime(UnixEpochTicks + count * ticksPerUnit, DateTimeKind::Utc);
    }
    static constexpr int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
};

// Seconds east of UTC of the device's zone at a UTC instant.
int64_t LocalUtcOffsetSeconds(int64_t unixSeconds);

}  // namespace brenmoor
