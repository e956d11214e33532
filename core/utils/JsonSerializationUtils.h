#pragma once
// The JSON form of dates: a 64-bit count of milliseconds since the Unix epoch.
#include <cstdint>

#include "core/time/DateTime.h"

namespace brenmoor {

class JsonSerializationUtils {
public:
    // The date in UTC (a date without a kind counts as local time), whole milliseconds after
    // the epoch, truncated toward zero.
    static int64_t WriteDateTime(DateTime time);
    // The epoch plus the milliseconds, in UTC. Throws std::out_of_range outside years 1 to 9999.
    static DateTime ReadDateTime(int64_t timestamp);
    // The local wall-clock reading (a date without a kind counts as UTC) counted as if UTC.
    static int64_t WriteDateTimeAsLocalTime(DateTime time);
    // ReadDateTime relabelled as local time, with the same clock reading.
    static DateTime ReadDateTimeAsLocalTime(int64_t timestamp);
};

}  // namespace brenmoor
