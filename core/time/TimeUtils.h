#pragma once
// Time constants and small time operations: epoch milliseconds, localised duration texts,
// ISO 8601 texts and week numbers, message-id times and step alignment.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/time/DateTime.h"
#include "core/time/NullableDateTime.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

class ILocalization;

enum class TimeUnitStringFormat : int32_t { Normal = 0, Short = 1, OneLetterAbbreviation = 2 };
BRENMOOR_ENUM(TimeUnitStringFormat, Normal, Short, OneLetterAbbreviation)

struct TimeUtils {
    static constexpr int32_t SECONDS_IN_MINUTE = 60;
    static constexpr int32_t SECONDS_IN_HOUR = 3600;
    static constexpr int32_t SECONDS_IN_DAY = 86400;
    static constexpr int32_t SECONDS_IN_WEEK = 604800;
    static constexpr int32_t MINUTES_IN_HOUR = 60;
    static constexpr int32_t MINUTES_IN_DAY = 1440;
    static constexpr int32_t MINUTES_IN_WEEK = 10080;
    static constexpr int32_t HOURS_IN_DAY = 24;
    static constexpr int32_t DAYS_IN_WEEK = 7;
    // 1970-01-01 00:00:00 UTC.
    static constexpr DateTime EPOCH = DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc);

    // Whole milliseconds from EPOCH, truncated toward zero; the kind is not converted.
    static int64_t GetMillisecondsSinceEpoch(DateTime dateTime);

    // The localisation the duration texts use; by default the current Localization::instance().
    // Without any, texts are the identifiers themselves.
    static void SetLocalization(ILocalization* localization);

    // Sets the replacement token "amount" and returns the text of stringToken (+ "Short" or
    // + "OneLetterAbbreviation") with its tokens filled.
    static std::string GetTimeString(int32_t amount, std::string_view stringToken,
                                     TimeUnitStringFormat format = TimeUnitStringFormat::Normal);
    static std::string GetTimeStringInMinutesOrSeconds(float secs,
                                                       TimeUnitStringFormat format = TimeUnitStringFormat::Normal);
    static std::string GetTimeStringInMinutes(float secs, TimeUnitStringFormat format = TimeUnitStringFormat::Normal);
    static std::string GetTimeStringInHours(float secs, TimeUnitStringFormat format = TimeUnitStringFormat::Normal);
    static std::string GetTimeStringInMinutesOrHours(float secs,
                                                     TimeUnitStringFormat format = TimeUnitStringFormat::Normal);
    static std::string GetTimeStringInHoursOrMinutesOrSeconds(
        float secs, TimeUnitStringFormat format = TimeUnitStringFormat::Normal);
    static std::string GetTimeStringInDaysOrHoursOrMinutes(float secs,
                                                           TimeUnitStringFormat format = TimeUnitStringFormat::Normal);

    // Up to `timeUnitCount` units, largest first (days, hours, minutes, then seconds).
    static std::string FormatTime(float seconds, int32_t timeUnitCount, bool includeTrailingZeros, bool includeSeconds,
                                  TimeUnitStringFormat format = TimeUnitStringFormat::Normal);
    static std::string FormatTime(double seconds, int32_t timeUnitCount, bool includeTrailingZeros, bool includeSeconds,
                                  TimeUnitStringFormat format = TimeUnitStringFormat::Normal) {
        return FormatTime(static_cast<float>(seconds), timeUnitCount, includeTrailingZeros, includeSeconds, format);
    }

    // The device zone's offset from UTC at dateTime, read afresh (a zone change is seen).
    static TimeSpan UtcOffset(DateTime dateTime);

    static int32_t GetIso8601WeekOfYear(DateTime time);
    // ISO week-numbering year x 100 + ISO week, as decimal text ("202001" for 2019-12-30).
    static std::string GetIso8601YearWeek(DateTime time);

    // "yyyy-MM-ddTHH:mm:ssZ" from the date-time's own fields (no conversion; Z whatever the kind).
    static std::string ConvertDateTimeToIso8601String(DateTime dateTime);
    // Parses an ISO date or date-time; a trailing Z gives the device-local equivalent (kind
    // local) of that UTC time. None when the text does not parse.
    static std::optional<DateTime> TryParseIso8601DateTime(std::string_view dateTimeString);
    static bool TryParseIso8601DateTime(std::string_view dateTimeString, NullableDateTime& nullableDateTime);

    // Aligns `now` (taken as UTC) down to a multiple of a step counted from EPOCH: the step is
    // (seconds mod 86400) seconds, or `seconds` when that is 0. Throws std::invalid_argument
    // when `seconds` is not positive or the step reaches 2^31 milliseconds.
    static DateTime NormalizeDateTime(DateTime now, int32_t seconds);

    // EPOCH plus the seconds written as the first 8 hexadecimal digits of a message id.
    // Message ids come from other players: anything else gives none.
    static std::optional<DateTime> FromMessageId(std::string_view messageId);
};

}  // namespace brenmoor
