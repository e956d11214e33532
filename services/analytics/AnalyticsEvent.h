#pragma once
// One analytics record: a name and its parameters in the order they were first added. Code
// anywhere builds one and sends it; only the analytics suite talks to the relay.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/saves/JsonValue.h"
#include "engine/reflection/EnumInfo.h"
#include "services/analytics/AnalyticsEventName.h"
#include "services/analytics/AnalyticsEventParameter.h"

namespace brenmoor {

class AnalyticsEvent {
public:
    // A parameter's value: text, integer, float, boolean, a product's nested map or list, or
    // null. Enumeration values are kept as their member names.
    using Value = JsonValue;
    using Parameters = std::vector<std::pair<AnalyticsEventParameter, Value>>;

    explicit AnalyticsEvent(AnalyticsEventName eventName) : eventName(eventName) {}
    // A copy of every parameter of `other`, in its order, under a new name.
    AnalyticsEvent(const AnalyticsEvent& other, AnalyticsEventName eventName);
    virtual ~AnalyticsEvent() = default;
    AnalyticsEvent(const AnalyticsEvent&) = default;
    AnalyticsEvent& operator=(const AnalyticsEvent&) = default;

    AnalyticsEventName eventName;

    // Sets the parameter, replacing an earlier value in its place.
    void AddParam(AnalyticsEventParameter key, Value value);
    void AddParam(AnalyticsEventParameter key, const char* text) { AddParam(key, Value(std::string(text))); }
    void AddParam(AnalyticsEventParameter key, const std::string& text) { AddParam(key, Value(text)); }
    void AddParam(AnalyticsEventParameter key, std::string_view text) { AddParam(key, Value(std::string(text))); }
    template <class E, std::enable_if_t<std::is_enum_v<E> && engine::HasEnumInfo<E>, int> = 0>
    void AddParam(AnalyticsEventParameter key, E value) {
        AddParam(key, Value(std::string(engine::EnumName(value))));
    }
    bool ContainsParam(AnalyticsEventParameter key) const { return Find(key) != nullptr; }
    // The value, or null when absent.
    Value GetParam(AnalyticsEventParameter key) const;
    // The present integer (0 when absent) plus `amount`, kept as a 32-bit integer (wrapping as
    // 32-bit arithmetic does). A present value that is no integer is left as it is and logged.
    void IncrementParam(AnalyticsEventParameter key, int64_t amount);
    void CopyParamFrom(AnalyticsEventParameter key, const AnalyticsEvent& other);
    void CopyNullCheckedParamFrom(AnalyticsEventParameter key, const AnalyticsEvent& other);
    void IncrementParamFrom(AnalyticsEventParameter key, const AnalyticsEvent& other);

    const Parameters& parameters() const { return parameters_; }

    // The text-keyed parameters as sent, made on the first read and kept: a parameter added
    // later does not reach it. The relay adds its own keys to this map.
    JsonValue::Object& eventParams();
    bool hasConvertedParams() const { return converted_.has_value(); }

    // Hands the event to the analytics suite.
    void Send();

    // The text a configuration record compares a value with: booleans as "True" or "False",
    // integers in decimal digits, texts as they are; none for null.
    static std::optional<std::string> DefaultText(const Value& value);

protected:
    virtual JsonValue::Object ConvertParams() const;

private:
    const Value* Find(AnalyticsEventParameter key) const;

    Parameters parameters_;
    std::optional<JsonValue::Object> converted_;
};

}  // namespace brenmoor
