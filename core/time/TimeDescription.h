#pragma once
// When timed content is active: repeating or fixed windows anchored at a start date. Every
// operation takes the current time from the caller (the game clock's UTC time); every date
// it produces is UTC, and the stored start and end dates are read as UTC.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/time/DateTime.h"
#include "core/time/NullableDateTime.h"
#include "core/time/TimeFrame.h"
#include "engine/reflection/Reflection.h"

namespace brenmoor {

// Reading an unset start or end date as a date-time.
class TimeDescriptionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class TimeDescription : public engine::Reflected {
public:
    // Seconds: the length of each window (and of each cycle for the back-to-back kind).
    int32_t duration = 0;
    // The time of day of the weekly kind's date-time forms is in this kind.
    DateTimeKind dateTimeKind = DateTimeKind::Utc;
    NullableDateTime startDate;
    NullableDateTime endDate;

    virtual DateTime GetEndDateTimeFromStartTime(DateTime startDateTime) const;
    virtual int64_t GetEndDateTimeFromStartTime(int64_t startDateTime) const;
    virtual std::optional<int64_t> GetActiveStartDateTime(int64_t ticks) const;
    virtual std::optional<DateTime> GetUpcomingStartDateTime(DateTime nowDateTime) const;
    virtual std::optional<DateTime> GetPreviousStartDateTime(DateTime nowDateTime) const;
    virtual int64_t GetAdjacentStartTime(int64_t now) const = 0;
    virtual int64_t AddCycleLengthTime(int64_t dateTime, int32_t count) const = 0;
    virtual DateTime GetAdjacentStartTime(DateTime now) const = 0;
    virtual DateTime AddCycleLengthTime(DateTime dateTime, int32_t count) const = 0;

    std::optional<DateTime> GetActiveStartDateTime(DateTime nowDateTime) const;
    std::optional<DateTime> GetActiveEndDateTime(DateTime nowDateTime) const;
    std::optional<TimeFrame> GetActiveTimeFrame(DateTime nowDateTime) const;
    std::optional<DateTime> GetUpcomingEndDateTime(DateTime nowDateTime) const;
    bool IsActive(DateTime dateTime) const { return IsActive(dateTime.Ticks()); }
    bool IsActive(int64_t ticks) const { return GetActiveStartDateTime(ticks).has_value(); }
    bool IsUpcoming(DateTime dateTime) const;

    BRENMOOR_REFLECT_ROOT(TimeDescription, duration, dateTimeKind, startDate, endDate)

protected:
    // The stored dates as UTC date-times; TimeDescriptionError when unset.
    DateTime StartDateUtc() const;
    DateTime EndDateUtc() const;

private:
    bool IsValidStartDateTime(int64_t startDateTime) const;
    bool IsValidStartDateTime(DateTime startDateTime) const { return IsValidStartDateTime(startDateTime.Ticks()); }
};
BRENMOOR_REGISTER(TimeDescription)

// A window at the start date's time of day on every daysInterval-th day from the start date.
class TimeEveryDaysDescription : public TimeDescription {
public:
    int32_t daysInterval = 0;

    int64_t GetAdjacentStartTime(int64_t now) const override;
    int64_t AddCycleLengthTime(int64_t dateTime, int32_t count) const override;
    DateTime GetAdjacentStartTime(DateTime now) const override;
    DateTime AddCycleLengthTime(DateTime dateTime, int32_t count) const override;
    using TimeDescription::GetActiveStartDateTime;

    BRENMOOR_REFLECT(TimeEveryDaysDescription, TimeDescription, daysInterval)
};
BRENMOOR_REGISTER(TimeEveryDaysDescription)

// Windows of `duration` seconds back to back on a grid anchored at the start date.
class TimeEveryDescription : public TimeDescription {
public:
    int64_t GetAdjacentStartTime(int64_t now) const override;
    int64_t AddCycleLengthTime(int64_t dateTime, int32_t count) const override;
    DateTime GetAdjacentStartTime(DateTime now) const override;
    DateTime AddCycleLengthTime(DateTime dateTime, int32_t count) const override;
    using TimeDescription::GetActiveStartDateTime;

    BRENMOOR_REFLECT(TimeEveryDescription, TimeDescription)
};
BRENMOOR_REGISTER(TimeEveryDescription)

// A window every week on one weekday (taken modulo 7; 0 = Sunday).
class TimeEveryWeekDescription : public TimeDescription {
public:
    int32_t weekDay = 0;

    int64_t GetAdjacentStartTime(int64_t now) const override;
    int64_t AddCycleLengthTime(int64_t dateTime, int32_t count) const override;
    DateTime GetAdjacentStartTime(DateTime now) const override;
    DateTime AddCycleLengthTime(DateTime dateTime, int32_t count) const override;
    using TimeDescription::GetActiveStartDateTime;

    BRENMOOR_REFLECT(TimeEveryWeekDescription, TimeDescription, weekDay)

private:
    static int32_t ToDayOfWeek(int64_t ticks);
};
BRENMOOR_REGISTER(TimeEveryWeekDescription)

// One window from the start date to the end date; both must be set.
class TimeSpecificDescription : public TimeDescription {
public:
    DateTime GetEndDateTimeFromStartTime(DateTime startDateTime) const override;
    int64_t GetEndDateTimeFromStartTime(int64_t startDateTime) const override;
    std::optional<int64_t> GetActiveStartDateTime(int64_t ticks) const override;
    std::optional<DateTime> GetUpcomingStartDateTime(DateTime nowDateTime) const override;
    std::optional<DateTime> GetPreviousStartDateTime(DateTime nowDateTime) const override;
    // Not supported by a single window: throw std::logic_error ("not implemented").
    int64_t GetAdjacentStartTime(int64_t now) const override;
    int64_t AddCycleLengthTime(int64_t dateTime, int32_t count) const override;
    DateTime GetAdjacentStartTime(DateTime now) const override;
    DateTime AddCycleLengthTime(DateTime dateTime, int32_t count) const override;
    using TimeDescription::GetActiveStartDateTime;

    BRENMOOR_REFLECT(TimeSpecificDescription, TimeDescription)
};
BRENMOOR_REGISTER(TimeSpecificDescription)

// The time group of timed content: active when any member is (or when it has none).
class TimeGroupDescription : public engine::Reflected {
public:
    std::optional<std::vector<std::unique_ptr<TimeEveryDaysDescription>>> everyDaysTimes;
    std::optional<std::vector<std::unique_ptr<TimeEveryWeekDescription>>> everyWeekTimes;
    std::optional<std::vector<std::unique_ptr<TimeEveryDescription>>> everyTimes;
    std::optional<std::vector<std::unique_ptr<TimeSpecificDescription>>> specificTimes;

    // Every-days, weekly, back-to-back then specific members, gathered at the first access;
    // later changes of the arrays are not seen.
    const std::vector<const TimeDescription*>& times() const;

    bool IsActive(DateTime dateTime) const { return IsActive(dateTime.Ticks()); }
    bool IsActive(int64_t tick) const;
    const TimeDescription* GetActiveTime(DateTime dateTime) const;
    std::optional<TimeFrame> GetActiveTimeFrame(DateTime now) const;
    std::optional<DateTime> GetActiveStartDateTime(DateTime now) const;
    std::optional<DateTime> GetActiveEndDateTime(DateTime now) const;
    // Earliest upcoming start; on a tie the member that comes first.
    const TimeDescription* GetUpcomingTime(DateTime dateTime) const;
    std::optional<DateTime> GetUpcomingStartDateTime(DateTime dateTime) const;
    // Latest previous start; on a tie the member that comes first.
    std::optional<DateTime> GetPreviousStartDateTime(DateTime dateTime) const;

    BRENMOOR_REFLECT_ROOT(TimeGroupDescription, everyDaysTimes, everyWeekTimes, everyTimes, specificTimes)

private:
    bool HasNoMembers() const;
    mutable std::optional<std::vector<const TimeDescription*>> _times;
};
BRENMOOR_REGISTER(TimeGroupDescription)

}  // namespace brenmoor
