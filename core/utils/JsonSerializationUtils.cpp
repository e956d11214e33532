#include "core/utils/JsonSerializationUtils.h"

#include <stdexcept>

namespace brenmoor {
namespace {

int64_t MillisecondsAfterEpoch(DateTime time) {
    // Truncated toward zero, as a whole-millisecond count of the span.
    return (time.ticks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}

}  // namespace

int64_t JsonSerializationUtils::WriteDateTime(DateTime time) { return MillisecondsAfterEpoch(time.ToUniversalTime()); }

DateTime JsonSerializationUtils::ReadDateTime(int64_t timestamp) {
    constexpr int64_t lowest = (0 - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    constexpr int64_t highest = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (timestamp < lowest || timestamp > highest)
        throw std::out_of_range("the timestamp lies outside the years 1 to 9999");
    return DateTime(DateTime::UnixEpochTicks + timestamp * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

int64_t JsonSerializationUtils::WriteDateTimeAsLocalTime(DateTime time) {
    // A date without a kind is taken as UTC here.
    return MillisecondsAfterEpoch(time.ToLocalTime());
}

DateTime JsonSerializationUtils::ReadDateTimeAsLocalTime(int64_t timestamp) {
    return DateTime::SpecifyKind(ReadDateTime(timestamp), DateTimeKind::Local);
}

}  // namespace brenmoor
