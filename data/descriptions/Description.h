#pragma once
// Base of every configuration record. Records are made only by the description database
// from the configuration asset; their fields are declared with BRENMOOR_REFLECT and the
// class registered with BRENMOOR_REGISTER next to its definition (see docs/ARCHITECTURE.md).
#include <cstdint>
#include <limits>
#include <string>

#include "core/time/NullableDateTime.h"
#include "engine/reflection/Reflection.h"

namespace brenmoor {

class Description : public engine::Reflected {
public:
    // A record made without an id holds this value.
    static constexpr int32_t NoId = std::numeric_limits<int32_t>::min();

    int32_t id = NoId;
    // The record's asset name (the last part of its path); not a configuration field.
    std::string name;

    BRENMOOR_REFLECT_ROOT(Description, id)
    BRENMOOR_NOT_FIELDS(Description, name)
};
BRENMOOR_REGISTER(Description)

// A card that may belong to every player. (The getters carry "Get" because the records that
// implement them hold configuration fields of the plain names.)
class ICardDescription {
public:
    virtual ~ICardDescription() = default;
    virtual bool GetIsFree() const = 0;
};

// Anything with a first-season start and a last-season end (each possibly empty).
class ISeasonal {
public:
    virtual ~ISeasonal() = default;
    virtual NullableDateTime GetFirstSeasonStart() const = 0;
    virtual NullableDateTime GetLastSeasonEnd() const = 0;
};

// A record that is active only inside time windows (the time group of timed links).
class IActiveInTime {
public:
    virtual ~IActiveInTime() = default;
    virtual bool IsActive(int64_t nowTicks) const = 0;
};

// The season rules on any ISeasonal (dates as ticks, empty when absent).
struct ISeasonalExtesions {
    static bool IsInSeason(const NullableDateTime& firstSeasonStart, const NullableDateTime& lastSeasonEnd,
                           int64_t now);
    static bool IsCurrentOrPastSeason(const NullableDateTime& firstSeasonStart, const NullableDateTime& lastSeasonEnd,
                                      int64_t now);
    static bool IsInSeason(const ISeasonal& seasonal, int64_t now) {
        return IsInSeason(seasonal.GetFirstSeasonStart(), seasonal.GetLastSeasonEnd(), now);
    }
    static bool IsInSeason(const ISeasonal& seasonal, DateTime now) { return IsInSeason(seasonal, now.Ticks()); }
    static bool IsCurrentOrPastSeason(const ISeasonal& seasonal, int64_t now) {
        return IsCurrentOrPastSeason(seasonal.GetFirstSeasonStart(), seasonal.GetLastSeasonEnd(), now);
    }
    static bool IsCurrentOrPastSeason(const ISeasonal& seasonal, DateTime now) {
        return IsCurrentOrPastSeason(seasonal, now.Ticks());
    }
};

}  // namespace brenmoor
