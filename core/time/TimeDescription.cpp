#include "core/time/TimeDescription.h"

#include <cmath>
#include <stdexcept>

namespace brenmoor {

namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;

int64_t NonNegativeMod(int64_t x, int64_t p) { return ((x % p) + p) % p; }

// 32-bit product with wrap-around, as configuration arithmetic in 32 bits gives.
int32_t WrappingMul32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

DateTime Utc(int64_t ticks) { return DateTime(ticks, DateTimeKind::Utc); }

[[noreturn]] void NotImplemented() { throw std::logic_error("The method or operation is not implemented."); }

}  // namespace

DateTime TimeDescription::StartDateUtc() const { return Utc(startDate.Value().Ticks()); }
DateTime TimeDescription::EndDateUtc() const { return Utc(endDate.Value().Ticks()); }

bool TimeDescription::IsValidStartDateTime(int64_t startDateTime) const {
    if (startDate > startDateTime) return false;
    if (endDate <= startDateTime) return false;
    return true;
}

DateTime TimeDescription::GetEndDateTimeFromStartTime(DateTime startDateTime) const {
    return Utc(GetEndDateTimeFromStartTime(startDateTime.Ticks()));
}

int64_t TimeDescription::GetEndDateTimeFromStartTime(int64_t startDateTime) const {
    const int64_t end = startDateTime + static_cast<int64_t>(duration) * kTicksPerSecond;
    if (endDate.HasValue && endDate.Ticks < end) return endDate.Ticks;
    return end;
}

std::optional<int64_t> TimeDescription::GetActiveStartDateTime(int64_t ticks) const {
    int64_t a = GetAdjacentStartTime(ticks);
    if (a > ticks) a = AddCycleLengthTime(a, -1);
    if (!IsValidStartDateTime(a)) return std::nullopt;
    if (GetEndDateTimeFromStartTime(a) > ticks) return a;
    return std::nullopt;
}

std::optional<DateTime> TimeDescription::GetUpcomingStartDateTime(DateTime nowDateTime) const {
    DateTime now = nowDateTime;
    if (endDate <= now) return std::nullopt;
    if (startDate > now) now = StartDateUtc();
    DateTime s = Utc(GetAdjacentStartTime(now).Ticks());
    if (s < now) s = Utc(AddCycleLengthTime(s, 1).Ticks());
    if (!IsValidStartDateTime(s)) return std::nullopt;
    return s;
}

std::optional<DateTime> TimeDescription::GetPreviousStartDateTime(DateTime nowDateTime) const {
    DateTime now = nowDateTime;
    if (startDate >= now) return std::nullopt;
    if (endDate < now) now = EndDateUtc();
    DateTime s = Utc(GetAdjacentStartTime(now).Ticks());
    if (s > now) s = Utc(AddCycleLengthTime(s, -1).Ticks());
    if (GetEndDateTimeFromStartTime(s) > now) s = Utc(AddCycleLengthTime(s, -1).Ticks());
    if (!IsValidStartDateTime(s)) return std::nullopt;
    return s;
}

std::optional<DateTime> TimeDescription::GetActiveStartDateTime(DateTime nowDateTime) const {
    const std::optional<int64_t> start = GetActiveStartDateTime(nowDateTime.Ticks());
    if (!start) return std::nullopt;
    return Utc(*start);
}

std::optional<DateTime> TimeDescription::GetActiveEndDateTime(DateTime nowDateTime) const {
    const std::optional<DateTime> start = GetActiveStartDateTime(nowDateTime);
    if (!start) return std::nullopt;
    return GetEndDateTimeFromStartTime(*start);
}

std::optional<TimeFrame> TimeDescription::GetActiveTimeFrame(DateTime nowDateTime) const {
    const std::optional<DateTime> start = GetActiveStartDateTime(nowDateTime);
    if (!start) return std::nullopt;
    return TimeFrame(*start, GetEndDateTimeFromStartTime(*start));
}

std::optional<DateTime> TimeDescription::GetUpcomingEndDateTime(DateTime nowDateTime) const {
    const std::optional<DateTime> start = GetUpcomingStartDateTime(nowDateTime);
    if (!start) return std::nullopt;
    return GetEndDateTimeFromStartTime(*start);
}

bool TimeDescription::IsUpcoming(DateTime dateTime) const {
    return !IsActive(dateTime) && GetUpcomingStartDateTime(dateTime).has_value();
}

// ---- every N days ----

int64_t TimeEveryDaysDescription::GetAdjacentStartTime(int64_t now) const {
    const DateTime start = StartDateUtc();
    const int64_t today = now - NonNegativeMod(now, kTicksPerDay);
    const int64_t startDay = start.Ticks() - NonNegativeMod(start.Ticks(), kTicksPerDay);
    const auto days = static_cast<int32_t>((today - startDay) / kTicksPerDay);
    const int32_t r = daysInterval != 0 ? days % daysInterval : 0;
    int64_t a = today + start.TimeOfDay().Ticks() - static_cast<int64_t>(r) * kTicksPerDay;
    if (a > now) a -= static_cast<int64_t>(daysInterval) * kTicksPerDay;
    return a;
}

int64_t TimeEveryDaysDescription::AddCycleLengthTime(int64_t dateTime, int32_t count) const {
    return dateTime + static_cast<int64_t>(WrappingMul32(count, daysInterval)) * kTicksPerDay;
}

DateTime TimeEveryDaysDescription::GetAdjacentStartTime(DateTime now) const {
    return Utc(GetAdjacentStartTime(now.Ticks()));
}

DateTime TimeEveryDaysDescription::AddCycleLengthTime(DateTime dateTime, int32_t count) const {
    return Utc(AddCycleLengthTime(dateTime.Ticks(), count));
}

// ---- back to back ----

int64_t TimeEveryDescription::GetAdjacentStartTime(int64_t now) const {
    const int64_t t0 = now - NonNegativeMod(now, kTicksPerSecond);
    const int64_t p = static_cast<int64_t>(duration) * kTicksPerSecond;
    if (p == 0) return t0;
    return t0 + p - NonNegativeMod(t0 - startDate.Ticks, p);
}

int64_t TimeEveryDescription::AddCycleLengthTime(int64_t dateTime, int32_t count) const {
    return dateTime + static_cast<int64_t>(duration) * count * kTicksPerSecond;
}

DateTime TimeEveryDescription::GetAdjacentStartTime(DateTime now) const {
    const DateTime start = StartDateUtc();
    const DateTime d = Utc(now.Ticks() - NonNegativeMod(now.Ticks(), kTicksPerSecond));
    const double x = (d - start).TotalSeconds();
    const double period = duration;
    double m = std::fmod(x, period);
    m = std::fmod(m + period, period);
    return Utc(d.AddSeconds(period - m).Ticks());
}

DateTime TimeEveryDescription::AddCycleLengthTime(DateTime dateTime, int32_t count) const {
    return Utc(dateTime.AddSeconds(static_cast<double>(count) * duration).Ticks());
}

// ---- every week ----

int32_t TimeEveryWeekDescription::ToDayOfWeek(int64_t ticks) { return static_cast<int32_t>(((ticks >> 14) + 1) % 7); }

int64_t TimeEveryWeekDescription::GetAdjacentStartTime(int64_t now) const {
    const int64_t day0 = now - NonNegativeMod(now, kTicksPerDay);
    return day0 + static_cast<int64_t>((weekDay % 7) - ToDayOfWeek(day0)) * kTicksPerDay;
}

int64_t TimeEveryWeekDescription::AddCycleLengthTime(int64_t dateTime, int32_t count) const {
    return dateTime + static_cast<int64_t>(count) * 7 * kTicksPerDay;
}

DateTime TimeEveryWeekDescription::GetAdjacentStartTime(DateTime now) const {
    const DateTime start = StartDateUtc();
    const DateTime v =
        DateTime(now.Year(), now.Month(), now.Day(), start.Hour(), start.Minute(), 0, dateTimeKind).ToUniversalTime();
    const int days = (weekDay % 7) - static_cast<int>(v.DayOfWeek());
    return Utc(v.Ticks() + static_cast<int64_t>(days) * kTicksPerDay);
}

DateTime TimeEveryWeekDescription::AddCycleLengthTime(DateTime dateTime, int32_t count) const {
    return Utc(AddCycleLengthTime(dateTime.Ticks(), count));
}

// ---- one specific window ----

DateTime TimeSpecificDescription::GetEndDateTimeFromStartTime(DateTime) const { return EndDateUtc(); }

int64_t TimeSpecificDescription::GetEndDateTimeFromStartTime(int64_t) const { return endDate.Ticks; }

std::optional<int64_t> TimeSpecificDescription::GetActiveStartDateTime(int64_t ticks) const {
    // The stored ticks are used whether or not the dates are marked as set.
    if (startDate.Ticks <= ticks && ticks < endDate.Ticks) return startDate.Ticks;
    return std::nullopt;
}

std::optional<DateTime> TimeSpecificDescription::GetUpcomingStartDateTime(DateTime nowDateTime) const {
    const DateTime start = StartDateUtc();
    if (nowDateTime >= start) return std::nullopt;
    return start;
}

std::optional<DateTime> TimeSpecificDescription::GetPreviousStartDateTime(DateTime nowDateTime) const {
    if (nowDateTime < EndDateUtc()) return std::nullopt;
    return Utc(startDate.Ticks);
}

int64_t TimeSpecificDescription::GetAdjacentStartTime(int64_t) const { NotImplemented(); }
int64_t TimeSpecificDescription::AddCycleLengthTime(int64_t, int32_t) const { NotImplemented(); }
DateTime TimeSpecificDescription::GetAdjacentStartTime(DateTime) const { NotImplemented(); }
DateTime TimeSpecificDescription::AddCycleLengthTime(DateTime, int32_t) const { NotImplemented(); }

// ---- the group ----

namespace {
template <class T>
void AppendMembers(std::vector<const TimeDescription*>& out, const std::optional<std::vector<std::unique_ptr<T>>>& a) {
    if (!a) return;
    for (const auto& member : *a)
        if (member) out.push_back(member.get());
}
template <class T>
bool Empty(const std::optional<std::vector<std::unique_ptr<T>>>& a) {
    return !a || a->empty();
}
}  // namespace

const std::vector<const TimeDescription*>& TimeGroupDescription::times() const {
    if (!_times) {
        std::vector<const TimeDescription*> all;
        AppendMembers(all, everyDaysTimes);
        AppendMembers(all, everyWeekTimes);
        AppendMembers(all, everyTimes);
        AppendMembers(all, specificTimes);
        _times = std::move(all);
    }
    return *_times;
}

bool TimeGroupDescription::HasNoMembers() const {
    return Empty(everyDaysTimes) && Empty(everyWeekTimes) && Empty(everyTimes) && Empty(specificTimes);
}

bool TimeGroupDescription::IsActive(int64_t tick) const {
    if (HasNoMembers()) return true;
    for (const TimeDescription* t : times())
        if (t->IsActive(tick)) return true;
    return false;
}

const TimeDescription* TimeGroupDescription::GetActiveTime(DateTime dateTime) const {
    for (const TimeDescription* t : times())
        if (t->IsActive(dateTime)) return t;
    return nullptr;
}

std::optional<TimeFrame> TimeGroupDescription::GetActiveTimeFrame(DateTime now) const {
    for (const TimeDescription* t : times())
        if (std::optional<TimeFrame> frame = t->GetActiveTimeFrame(now)) return frame;
    return std::nullopt;
}

std::optional<DateTime> TimeGroupDescription::GetActiveStartDateTime(DateTime now) const {
    const std::optional<TimeFrame> frame = GetActiveTimeFrame(now);
    if (!frame) return std::nullopt;
    return frame->startDateTime;
}

std::optional<DateTime> TimeGroupDescription::GetActiveEndDateTime(DateTime now) const {
    const std::optional<TimeFrame> frame = GetActiveTimeFrame(now);
    if (!frame) return std::nullopt;
    return frame->endDateTime;
}

const TimeDescription* TimeGroupDescription::GetUpcomingTime(DateTime dateTime) const {
    const TimeDescription* best = nullptr;
    DateTime bestStart = DateTime::MaxValue();
    for (const TimeDescription* t : times()) {
        const std::optional<DateTime> start = t->GetUpcomingStartDateTime(dateTime);
        if (start && *start < bestStart) {
            best = t;
            bestStart = *start;
        }
    }
    return best;
}

std::optional<DateTime> TimeGroupDescription::GetUpcomingStartDateTime(DateTime dateTime) const {
    std::optional<DateTime> best;
    for (const TimeDescription* t : times()) {
        const std::optional<DateTime> start = t->GetUpcomingStartDateTime(dateTime);
        if (start && (!best || *start < *best)) best = start;
    }
    return best;
}

std::optional<DateTime> TimeGroupDescription::GetPreviousStartDateTime(DateTime dateTime) const {
    std::optional<DateTime> best;
    for (const TimeDescription* t : times()) {
        const std::optional<DateTime> start = t->GetPreviousStartDateTime(dateTime);
        if (start && (!best || *start > *best)) best = start;
    }
    return best;
}

}  // namespace brenmoor
