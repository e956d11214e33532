#pragma once
// One window of timed content: from startDateTime (inclusive) to endDateTime (exclusive).
#include "core/time/DateTime.h"

namespace brenmoor {

struct TimeFrame {
    DateTime startDateTime;
    DateTime endDateTime;

    TimeFrame() = default;
    TimeFrame(DateTime start, DateTime end) : startDateTime(start), endDateTime(end) {}

    // Seconds from now to the end, 0 at and after the end.
    float GetSecondsLeft(DateTime now) const {
        return endDateTime > now ? static_cast<float>((endDateTime - now).TotalSeconds()) : 0.0f;
    }
    float GetDuration() const { return static_cast<float>((endDateTime - startDateTime).TotalSeconds()); }
    float GetDurationMinutes() const { return static_cast<float>((endDateTime - startDateTime).TotalMinutes()); }
    bool IsWithinTimeFrame(DateTime dateTime) const { return startDateTime <= dateTime && dateTime < endDateTime; }
};

}  // namespace brenmoor
