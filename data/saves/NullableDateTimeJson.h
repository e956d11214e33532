#pragma once
// The stored form of an optional date-time: {"HasValue": .., "Ticks": .., "dateTimeString": ..}.
// Every reader of such dates goes through ReadNullableDateTime, which also takes the former
// keys "hasValue" and "ticks" and, for the configuration asset's links, a bare tick count.
#include "core/time/NullableDateTime.h"
#include "data/saves/JsonValue.h"

namespace brenmoor {

// The stored form (Ticks -1 without a value; the text is for people reading the data).
JsonValue WriteNullableDateTime(const NullableDateTime& value);

// Reads the stored form or a bare tick count; the value comes back without a kind. Throws
// JsonConversionError for anything else, or for ticks outside the date range.
NullableDateTime ReadNullableDateTime(const JsonValue& value);

}  // namespace brenmoor
