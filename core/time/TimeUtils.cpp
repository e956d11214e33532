#include "core/time/TimeUtils.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "core/localization/ILocalization.h"
#include "core/utils/NumericConversions.h"

namespace brenmoor {
namespace {

ILocalization* g_localization = nullptr;

ILocalization* CurrentLocalization() { return g_localization ? g_localization : ILocalization::instance(); }

int32_t CeilToInt(float v) { return NumericConversions::TruncateToInt32Saturating(std::ceil(v)); }

// One unit of FormatTime; true when it was appended.
bool TryAppendUnit(std::string& text, float& remaining, int32_t unitSeconds, std::string_view token,
                   TimeUnitStringFormat format) {
    const int32_t amount =
        NumericConversions::TruncateToInt32Saturating(std::floor(remaining / static_cast<float>(unitSeconds)));
    if (amount <= 0 && text.empty()) return false;
    remaining -= static_cast<float>(amount) * static_cast<float>(unitSeconds);
    if (!text.empty()) text.push_back(' ');
    text += TimeUtils::GetTimeString(amount, token, format);
    return true;
}

}  // namespace

int64_t TimeUtils::GetMillisecondsSinceEpoch(DateTime dateTime) {
    return (dateTime.Ticks() - EPOCH.Ticks()) / TimeSpan::TicksPerMillisecond;
}

void TimeUtils::SetLocalization(ILocalization* localization) { g_localization = localization; }

std::string TimeUtils::GetTimeString(int32_t amount, std::string_view stringToken, TimeUnitStringFormat format) {
    std::string identifier(stringToken);
    if (format == TimeUnitStringFormat::Short)
        identifier += "Short";
    else if (format == TimeUnitStringFormat::OneLetterAbbreviation)
        identifier += "OneLetterAbbreviation";
    ILocalization* localization = CurrentLocalization();
    if (!localization) return identifier;
    localization->SetReplacementToken("amount", std::to_string(amount));
    return localization->GetWithReplacementTokens(identifier);
}

std::string TimeUtils::GetTimeStringInMinutesOrSeconds(float secs, TimeUnitStringFormat format) {
    if (secs <= 60.0f) return GetTimeString(CeilToInt(secs), "AmountSeconds", format);
    return GetTimeStringInMinutes(secs, format);
}

std::string TimeUtils::GetTimeStringInMinutes(float secs, TimeUnitStringFormat format) {
    return GetTimeString(CeilToInt(secs / 60.0f), "AmountMinutes", format);
}

std::string TimeUtils::GetTimeStringInHours(float secs, TimeUnitStringFormat format) {
    return GetTimeString(CeilToInt(secs / 3600.0f), "AmountHours", format);
}

std::string TimeUtils::GetTimeStringInMinutesOrHours(float secs, TimeUnitStringFormat format) {
    if (secs <= 3600.0f) return GetTimeStringInMinutes(secs, format);
    return GetTimeStringInHours(secs, format);
}

std::string TimeUtils::GetTimeStringInHoursOrMinutesOrSeconds(float secs, TimeUnitStringFormat format) {
    if (secs > 3600.0f) return GetTimeStringInHours(secs, format);
    return GetTimeStringInMinutesOrSeconds(secs, format);
}

std::string TimeUtils::GetTimeStringInDaysOrHoursOrMinutes(float secs, TimeUnitStringFormat format) {
    if (secs > 86400.0f) return GetTimeString(CeilToInt(secs / 86400.0f), "AmountDays", format);
    return GetTimeStringInMinutesOrHours(secs, format);
}

std::string TimeUtils::FormatTime(float seconds, int32_t timeUnitCount, bool includeTrailingZeros, bool includeSeconds,
                                  TimeUnitStringFormat format) {
    std::string text;
    float remaining = seconds;
    if (TryAppendUnit(text, remaining, SECONDS_IN_DAY, "AmountDays", format)) {
        if (--timeUnitCount <= 0) return text;
    }
    if (includeTrailingZeros || remaining > 0.0f) {
        if (TryAppendUnit(text, remaining, SECONDS_IN_HOUR, "AmountHours", format)) {
            if (--timeUnitCount <= 0) return text;
        }
    }
    if (includeTrailingZeros || remaining > 0.0f) {
        if (TryAppendUnit(text, remaining, SECONDS_IN_MINUTE, "AmountMinutes", format)) {
            if (timeUnitCount - 1 <= 0) return text;
        }
    }
    if (includeSeconds && (includeTrailingZeros || remaining > 0.0f || text.empty())) {
        if (!text.empty()) text.push_back(' ');
        text += GetTimeString(NumericConversions::TruncateToInt32Saturating(std::floor(remaining)), "AmountSeconds",
                              format);
    }
    return text;
}

TimeSpan TimeUtils::UtcOffset(DateTime dateTime) {
    tzset();  // forget the cached zone so that a change of the device's zone is seen
    const DateTime utc = dateTime.ToUniversalTime();  // an unspecified kind counts as local time
    const int64_t unixSeconds = (utc.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    return TimeSpan(LocalUtcOffsetSeconds(unixSeconds) * TimeSpan::TicksPerSecond);
}

namespace {
// The Thursday of the Monday-to-Sunday week holding `time`: its year is the ISO year.
DateTime IsoThursday(DateTime time) {
    const int dayOfWeek = static_cast<int>(time.DayOfWeek());  // Sunday = 0
    const int mondayBased = (dayOfWeek + 6) % 7;               // Monday = 0
    return time.Date().AddTicks(static_cast<int64_t>(3 - mondayBased) * TimeSpan::TicksPerDay);
}
}  // namespace

int32_t TimeUtils::GetIso8601WeekOfYear(DateTime time) { return (IsoThursday(time).DayOfYear() - 1) / 7 + 1; }

std::string TimeUtils::GetIso8601YearWeek(DateTime time) {
    const DateTime thursday = IsoThursday(time);
    return std::to_string(thursday.Year() * 100 + (thursday.DayOfYear() - 1) / 7 + 1);
}

std::string TimeUtils::ConvertDateTimeToIso8601String(DateTime dateTime) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", dateTime.Year(), dateTime.Month(), dateTime.Day(),
                  dateTime.Hour(), dateTime.Minute(), dateTime.Second());
    return buf;
}

std::optional<DateTime> TimeUtils::TryParseIso8601DateTime(std::string_view dateTimeString) {
    DateTime parsed;
    if (!DateTime::TryParseIso(std::string(dateTimeString), parsed)) return std::nullopt;
    if (parsed.Kind() == DateTimeKind::Utc) return parsed.ToLocalTime();
    return parsed;
}

bool TimeUtils::TryParseIso8601DateTime(std::string_view dateTimeString, NullableDateTime& nullableDateTime) {
    const std::optional<DateTime> parsed = TryParseIso8601DateTime(dateTimeString);
    nullableDateTime = NullableDateTime(parsed);
    return parsed.has_value();
}

DateTime TimeUtils::NormalizeDateTime(DateTime now, int32_t seconds) {
    if (seconds <= 0) throw std::invalid_argument("NormalizeDateTime: seconds must be positive");
    const int64_t ms = GetMillisecondsSinceEpoch(now.ToUniversalTime());
    const int64_t remainder = seconds % SECONDS_IN_DAY;
    // In 64 bits: a step of whole days (a 30-day period is 2.6e9 ms) is as valid as a short one.
    const int64_t step = (remainder != 0 ? remainder : static_cast<int64_t>(seconds)) * 1000;
    const int64_t aligned = ms / step * step;
    return DateTime(EPOCH.Ticks() + aligned * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

std::optional<DateTime> TimeUtils::FromMessageId(std::string_view messageId) {
    if (messageId.size() < 8) return std::nullopt;
    uint32_t seconds = 0;
    for (size_t i = 0; i < 8; ++i) {
        const char c = messageId[i];
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else
            return std::nullopt;
        seconds = seconds * 16u + digit;
    }
    return DateTime(EPOCH.Ticks() + static_cast<int64_t>(seconds) * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

}  // namespace brenmoor
