/*
 * Keeps an event's parameters as an ordered list of key and value pairs, merges values from other
 * events into it, and turns it into the text-keyed map that is sent. Copying and incrementing end
 * in AddParam, which holds one entry per key, and read through Find, a linear search. The map is
 * built once by eventParams through ConvertParams, so parameters must be complete before its first
 * read.
 */
#include "services/analytics/AnalyticsEvent.h"

#include "data/saves/Json.h"
#include "engine/Log.h"
#include "services/analytics/AnalyticsSuite.h"

namespace brenmoor {

// The converted map is not taken over, so the renamed copy builds its own on first read, even when
// `other` has already been converted.
AnalyticsEvent::AnalyticsEvent(const AnalyticsEvent& other, AnalyticsEventName eventName)
    : eventName(eventName), parameters_(other.parameters_) {}

const AnalyticsEvent::Value* AnalyticsEvent::Find(AnalyticsEventParameter key) const {
    for (const auto& [name, value] : parameters_)
        if (name == key) return &value;
    return nullptr;
}

void AnalyticsEvent::AddParam(AnalyticsEventParameter key, Value value) {
    for (auto& [name, present] : parameters_) {
        if (name == key) {
            present = std::move(value);
            return;
        }
    }
    parameters_.emplace_back(key, std::move(value));
}

AnalyticsEvent::Value AnalyticsEvent::GetParam(AnalyticsEventParameter key) const {
    const Value* value = Find(key);
    return value != nullptr ? *value : Value();
}

void AnalyticsEvent::IncrementParam(AnalyticsEventParameter key, int64_t amount) {
    const Value* present = Find(key);
    int64_t base = 0;
    // A parameter holding null counts as 0, like an absent one, and the sum then replaces the
    // null.
    if (present != nullptr && !present->IsNull()) {
        if (!present->IsInt()) {
            engine::Log::Error("[AnalyticsEvent.IncrementParam] " + std::string(engine::EnumName(key)) +
                                   " holds no integer",
                               "analytics");
            return;
        }
        base = present->AsInt();
    }
    // 32-bit arithmetic wraps; done on unsigned numbers, where wrapping is defined.
    const uint32_t sum = static_cast<uint32_t>(base) + static_cast<uint32_t>(amount);
    // For example, 2147483647 plus 1 is stored as -2147483648. An `amount` beyond 32 bits loses
    // its upper bits in the cast.
    AddParam(key, Value(static_cast<int32_t>(sum)));
}

// A key that `other` lacks arrives here as null and overwrites an earlier value;
// CopyNullCheckedParamFrom leaves this event untouched in that case.
void AnalyticsEvent::CopyParamFrom(AnalyticsEventParameter key, const AnalyticsEvent& other) {
    AddParam(key, other.GetParam(key));
}

void AnalyticsEvent::CopyNullCheckedParamFrom(AnalyticsEventParameter key, const AnalyticsEvent& other) {
    const Value* value = other.Find(key);
    if (value != nullptr && !value->IsNull()) AddParam(key, *value);
}

void AnalyticsEvent::IncrementParamFrom(AnalyticsEventParameter key, const AnalyticsEvent& other) {
    const Value* value = other.Find(key);
    if (value == nullptr || value->IsNull()) return;
    if (!value->IsInt()) {
        engine::Log::Error("[AnalyticsEvent.IncrementParamFrom] " + std::string(engine::EnumName(key)) +
                               " holds no integer",
                           "analytics");
        return;
    }
    IncrementParam(key, value->AsInt());
}

JsonValue::Object& AnalyticsEvent::eventParams() {
    if (!converted_) converted_ = ConvertParams();
    return *converted_;
}

JsonValue::Object AnalyticsEvent::ConvertParams() const {
    JsonValue::Object converted;
    converted.reserve(parameters_.size());
    for (const auto& [key, value] : parameters_) {
        std::string name(engine::EnumName(key));
        // Booleans travel as the texts "True" and "False", the same spelling DefaultText gives to
        // configuration records; other kinds keep their type.
        if (value.IsBool())
            converted.emplace_back(std::move(name), JsonValue(std::string(value.AsBool() ? "True" : "False")));
        else
            converted.emplace_back(std::move(name), value);
    }
    return converted;
}

void AnalyticsEvent::Send() { AnalyticsSuite::Send(*this); }

std::optional<std::string> AnalyticsEvent::DefaultText(const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Null: return std::nullopt;
        case Value::Kind::Bool: return std::string(value.AsBool() ? "True" : "False");
        case Value::Kind::String: return value.AsString();
        case Value::Kind::Int:
        case Value::Kind::UInt:
        case Value::Kind::Float32:
        case Value::Kind::Double: {
            std::string text;
            Json::AppendValue(text, value);
            return text;
        }
        // The nested kinds have no comparable text and give an empty one, which differs from the
        // nullopt of null.
        default: return std::string();
    }
}

}  // namespace brenmoor
