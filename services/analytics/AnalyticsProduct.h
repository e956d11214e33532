#pragma once
// The nested product form of an event's economy: a real-money price, virtual currencies and
// items, each part present only once something of its kind was added.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/utils/Decimal.h"
#include "data/saves/JsonValue.h"

namespace brenmoor {

class AnalyticsProduct {
public:
    // Written out unchanged: "realCurrency", "virtualCurrencies", "items".
    JsonValue::Object parameters;

    // std::invalid_argument "Type cannot be null or empty" for an empty type.
    void SetRealCurrency(const std::string& type, int32_t amount);
    // std::invalid_argument "Name cannot be null or empty" / "Type cannot be null or empty".
    void AddVirtualCurrency(const std::string& name, const std::string& type, int64_t amount);
    void AddItem(const std::string& name, const std::string& type, int32_t amount);
    const JsonValue::Object& AsDictionary() const { return parameters; }

    // `amount` (major units of the ISO 4217 `code`) in the currency's minor units, truncated
    // toward zero and held to the 32-bit range; 0, with a warning, for an unknown code.
    static int32_t ConvertCurrency(std::string_view code, const Decimal& amount);

    // Code to minor units, built on first use from the shipped text resource "iso_4217" (the
    // published XML list).
    static const std::map<std::string, int, std::less<>>& ISO4217();
    // The table of an XML text of that form (what the first use reads). Malformed XML gives
    // what was read before the fault.
    static std::map<std::string, int, std::less<>> ReadIso4217(std::string_view xml);
    // Forgets the table, so that the next use reads the resource again.
    static void ResetIso4217();

private:
    JsonValue::Array& List(const char* key);
};

}  // namespace brenmoor
