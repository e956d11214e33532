#pragma once
// The face of the game clock that managers receive. Every time rule takes NowUtc.
#include "core/time/DateTime.h"
#include "engine/Routine.h"

namespace brenmoor {

class IGameDateTime {
public:
    virtual ~IGameDateTime() = default;

    // The corrected current time as device-local time.
    virtual DateTime Now() = 0;
    // The corrected current time in UTC.
    virtual DateTime NowUtc() = 0;
    // The per-user offset in seconds.
    virtual void timeOffset(float seconds) = 0;
    virtual void Invalidate() = 0;
    virtual void SetServerDateTime(DateTime serverDateTime) = 0;
    // A routine that ends once NowUtc has reached the given time.
    virtual engine::Routine WaitUntilDateTimeUtc(DateTime completeTime) = 0;
};

}  // namespace brenmoor
