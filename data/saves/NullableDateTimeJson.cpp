#include "data/saves/NullableDateTimeJson.h"

#include "data/saves/JsonMapping.h"

namespace brenmoor {

namespace {

[[noreturn]] void Invalid(const char* what) { throw JsonConversionError(std::string("Invalid stored date: ") + what); }

int64_t ReadInteger(const JsonValue& v) {
    if (v.IsBool()) return v.AsBool() ? 1 : 0;
    if (v.GetKind() == JsonValue::Kind::Int) return v.AsInt();
    if (v.GetKind() == JsonValue::Kind::UInt) {
        if (v.AsUInt() > static_cast<uint64_t>(INT64_MAX)) Invalid("ticks out of range");
        return static_cast<int64_t>(v.AsUInt());
    }
    Invalid("a field is not a number");
}

void CheckTicks(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) Invalid("ticks out of range");
}

}  // namespace

JsonValue WriteNullableDateTime(const NullableDateTime& value) {
    NullableDateTime stored = value;
    stored.OnBeforeSerialize();
    JsonValue::Object map(3);
    map[0].first = NullableDateTime::HasValueKey;
    map[0].second = JsonValue(stored.HasValue);
    map[1].first = NullableDateTime::TicksKey;
    map[1].second = JsonValue(stored.Ticks);
    map[2].first = "dateTimeString";
    map[2].second = JsonValue(stored.dateTimeString);
    return JsonValue(std::move(map));
}

NullableDateTime ReadNullableDateTime(const JsonValue& value) {
    NullableDateTime result;
    if (value.GetKind() == JsonValue::Kind::Int || value.GetKind() == JsonValue::Kind::UInt) {
        const int64_t ticks = ReadInteger(value);
        CheckTicks(ticks);
        result.HasValue = true;
        result.Ticks = ticks;
        result.OnAfterDeserialize();
        return result;
    }
    if (!value.IsObject()) Invalid("not an object");
    result.Ticks = -1;
    for (const auto& [key, v] : value.AsObject()) {
        if (v.IsNull()) continue;
        if (key == "dateTimeString") continue;  // never read back
        if (key == NullableDateTime::HasValueKey || key == NullableDateTime::FormerHasValueKey ||
            key == NullableDateTime::TicksKey || key == NullableDateTime::FormerTicksKey)
            result.ReadStoredField(key, ReadInteger(v));
    }
    if (result.HasValue)
        CheckTicks(result.Ticks);
    else
        result.Ticks = -1;
    result.OnAfterDeserialize();
    return result;
}

}  // namespace brenmoor
