#include "core/time/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace brenmoor {
namespace {
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1]) return 0;
    int64_t y = year - 1;
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

// 0 = year, 1 = day of year, 2 = month, 3 = day
int DatePart(int64_t ticks, int part) {
    int64_t n = ticks / TimeSpan::TicksPerDay;
    int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;
    if (part == 0) return static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    n -= y1 * 365;
    if (part == 1) return static_cast<int>(n + 1);
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    int m = static_cast<int>((n >> 5) + 1);
    while (n >= days[m]) m++;
    if (part == 2) return m;
    return static_cast<int>(n - days[m - 1] + 1);
}

TimeSpan Interval(double value, int64_t scaleTicks) {
    double millis = value * (static_cast<double>(scaleTicks) / TimeSpan::TicksPerMillisecond);
    millis += millis >= 0 ? 0.5 : -0.5;
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}
}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double v) { return Interval(v, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double v) { return Interval(v, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double v) { return Interval(v, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double v) { return Interval(v, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double v) { return Interval(v, TicksPerDay); }

std::string TimeSpan::ToString() const {
    char buf[64];
    uint64_t t = ticks < 0 ? static_cast<uint64_t>(0) - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    uint64_t days = t / TicksPerDay;
    uint64_t rest = t % TicksPerDay;
    int n = std::snprintf(buf, sizeof buf, "%s", ticks < 0 ? "-" : "");
    if (days) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buf + n, sizeof buf - n, "%02llu:%02llu:%02llu",
                       static_cast<unsigned long long>(rest / TicksPerHour),
                       static_cast<unsigned long long>(rest / TicksPerMinute % 60),
                       static_cast<unsigned long long>(rest / TicksPerSecond % 60));
    if (rest % TicksPerSecond)
        std::snprintf(buf + n, sizeof buf - n, ".%07llu", static_cast<unsigned long long>(rest % TicksPerSecond));
    return buf;
}

DateTime::DateTime(int year, int month, int day, DateTimeKind k) : ticks(DateToTicks(year, month, day)), kind(k) {}
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind k)
    : DateTime(year, month, day, hour, minute, second, 0, k) {}
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind k)
    : ticks(DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
            second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond),
      kind(k) {}

DateTime DateTime::UtcNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    int64_t t = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return DateTime(UnixEpochTicks + t, DateTimeKind::Utc);
}
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }
int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

int DateTime::Year() const { return DatePart(ticks, 0); }
int DateTime::DayOfYear() const { return DatePart(ticks, 1); }
int DateTime::Month() const { return DatePart(ticks, 2); }
int DateTime::Day() const { return DatePart(ticks, 3); }

DateTime DateTime::AddMonths(int months) const {
    int y = Year(), m = Month(), d = Day();
    int i = m - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    int dim = DaysInMonth(y, m);
    if (d > dim) d = dim;
    return DateTime(DateToTicks(y, m, d) + ticks % TimeSpan::TicksPerDay, kind);
}

bool DateTime::AddChecked(TimeSpan span, DateTime& result) const {
    int64_t t;
    if (__builtin_add_overflow(ticks, span.ticks, &t) || t < 0 || t > MaxTicks) return false;
    result = DateTime(t, kind);
    return true;
}

int64_t LocalUtcOffsetSeconds(int64_t unixSeconds) {
    std::time_t tt = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&tt, &local);
    return local.tm_gmtoff;
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    int64_t guess = (ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    int64_t offset = LocalUtcOffsetSeconds(guess - LocalUtcOffsetSeconds(guess));
    return DateTime(ticks - offset * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    int64_t offset = LocalUtcOffsetSeconds((ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond);
    return DateTime(ticks + offset * TimeSpan::TicksPerSecond, DateTimeKind::Local);
}

std::string DateTime::ToIsoString() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%s", Year(), Month(), Day(), Hour(), Minute(),
                  Second(), static_cast<long long>(ticks % TimeSpan::TicksPerSecond),
                  kind == DateTimeKind::Utc ? "Z" : "");
    return buf;
}

bool DateTime::TryParseIso(const std::string& text, DateTime& result) {
    int y, mo, d, h = 0, mi = 0, s = 0, consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) < 6) {
        consumed = 0;
        if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &consumed) < 3 || consumed != 10) return false;
    }
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59 ||
        h < 0 || mi < 0 || s < 0)
        return false;
    int64_t frac = 0;
    size_t i = static_cast<size_t>(consumed);
    if (i < text.size() && text[i] == '.') {
        int digits = 0;
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (digits < 7) {
                frac = frac * 10 + (text[i] - '0');
                ++digits;
            }
            ++i;
        }
        if (digits == 0) return false;
        while (digits++ < 7) frac *= 10;
    }
    DateTimeKind k = DateTimeKind::Unspecified;
    if (i < text.size() && text[i] == 'Z') {
        k = DateTimeKind::Utc;
        ++i;
    }
    if (i != text.size()) return false;
    result = DateTime(DateToTicks(y, mo, d) + h * TimeSpan::TicksPerHour + mi * TimeSpan::TicksPerMinute +
                          s * TimeSpan::TicksPerSecond + frac,
                      k);
    return true;
}

}  // namespace brenmoor
