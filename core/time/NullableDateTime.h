#pragma once
// An optional date-time that configuration assets and stored records can hold. The stored
// form (HasValue, Ticks, and a readable ISO text) sits beside the working value and is
// converted around serialisation.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/time/DateTime.h"

namespace brenmoor {

// Editor hint on NullableDateTime fields: the kind in which the value is shown and entered.
// No effect at run time.
struct NullableDateTimeAttribute {
    DateTimeKind kind = DateTimeKind::Utc;
};

struct NullableDateTime {
    // Keys of the stored form; data under the former lower-case keys is read as well.
    static constexpr const char* HasValueKey = "HasValue";
    static constexpr const char* TicksKey = "Ticks";
    static constexpr const char* FormerHasValueKey = "hasValue";
    static constexpr const char* FormerTicksKey = "ticks";

    std::optional<DateTime> dateTime;  // the working value, not stored
    bool HasValue = false;
    int64_t Ticks = 0;           // -1 in the stored form when there is no value
    std::string dateTimeString;  // for people reading stored data; never read back (obsolete: use ticks instead)

    NullableDateTime() = default;
    NullableDateTime(std::optional<DateTime> value)  // NOLINT: converts like the optional it holds
        : dateTime(value), HasValue(value.has_value()), Ticks(value ? value->Ticks() : 0) {}
    NullableDateTime(DateTime value) : NullableDateTime(std::optional<DateTime>(value)) {}  // NOLINT

    // Throws std::logic_error when there is no value. Stored fields set without
    // OnAfterDeserialize read as that callback would have made them (ticks, no kind).
    DateTime Value() const;
    operator std::optional<DateTime>() const;  // NOLINT: the working value when HasValue

    void OnBeforeSerialize();
    // The value comes back without a kind (unspecified); readers decide how to read it.
    void OnAfterDeserialize();
    // Reads one stored field by key (current or former name); false for another key.
    bool ReadStoredField(std::string_view key, int64_t value);

    bool Equals(const NullableDateTime& other) const {
        return HasValue == other.HasValue && (!HasValue || Ticks == other.Ticks);
    }
    bool Equals(DateTime other) const { return HasValue && Ticks == other.Ticks(); }
    bool Equals(int64_t ticks) const { return HasValue && Ticks == ticks; }
    // Low 32 bits of Ticks exclusive-or high 32 bits.
    int32_t GetHashCode() const {
        const auto u = static_cast<uint64_t>(Ticks);
        return static_cast<int32_t>(static_cast<uint32_t>(u) ^ static_cast<uint32_t>(u >> 32));
    }
    // ISO text of the value, or the empty text.
    std::string ToString() const;

    bool operator==(const NullableDateTime& o) const { return Equals(o); }

    // Every comparison is false without a value.
    friend bool operator>(const NullableDateTime& a, int64_t t) { return a.HasValue && a.Ticks > t; }
    friend bool operator<(const NullableDateTime& a, int64_t t) { return a.HasValue && a.Ticks < t; }
    friend bool operator>=(const NullableDateTime& a, int64_t t) { return a.HasValue && a.Ticks >= t; }
    friend bool operator<=(const NullableDateTime& a, int64_t t) { return a.HasValue && a.Ticks <= t; }
    friend bool operator>(int64_t t, const NullableDateTime& a) { return a.HasValue && t > a.Ticks; }
    friend bool operator<(int64_t t, const NullableDateTime& a) { return a.HasValue && t < a.Ticks; }
    friend bool operator>=(int64_t t, const NullableDateTime& a) { return a.HasValue && t >= a.Ticks; }
    friend bool operator<=(int64_t t, const NullableDateTime& a) { return a.HasValue && t <= a.Ticks; }
    friend bool operator>(const NullableDateTime& a, DateTime d) { return a > d.Ticks(); }
    friend bool operator<(const NullableDateTime& a, DateTime d) { return a < d.Ticks(); }
    friend bool operator>=(const NullableDateTime& a, DateTime d) { return a >= d.Ticks(); }
    friend bool operator<=(const NullableDateTime& a, DateTime d) { return a <= d.Ticks(); }
};

}  // namespace brenmoor
