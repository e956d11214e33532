#include "core/time/NullableDateTime.h"

#include <stdexcept>

#include "core/time/TimeUtils.h"

namespace brenmoor {

DateTime NullableDateTime::Value() const {
    if (dateTime) return *dateTime;
    if (HasValue) return DateTime(Ticks, DateTimeKind::Unspecified);
    throw std::logic_error("Nullable object must have a value.");
}

NullableDateTime::operator std::optional<DateTime>() const {
    if (!HasValue) return std::nullopt;
    return Value();
}

void NullableDateTime::OnBeforeSerialize() {
    Ticks = -1;
    HasValue = dateTime.has_value();
    if (dateTime) {
        Ticks = dateTime->Ticks();
        dateTimeString = TimeUtils::ConvertDateTimeToIso8601String(*dateTime);
    }
}

void NullableDateTime::OnAfterDeserialize() {
    if (HasValue)
        dateTime = DateTime(Ticks, DateTimeKind::Unspecified);
    else
        dateTime.reset();
}

bool NullableDateTime::ReadStoredField(std::string_view key, int64_t value) {
    if (key == HasValueKey || key == FormerHasValueKey) {
        HasValue = value != 0;
        return true;
    }
    if (key == TicksKey || key == FormerTicksKey) {
        Ticks = value;
        return true;
    }
    return false;
}

std::string NullableDateTime::ToString() const {
    if (!dateTime && !HasValue) return {};
    return TimeUtils::ConvertDateTimeToIso8601String(Value());
}

}  // namespace brenmoor
