/*
 * Builds the nested product map of an event and converts prices to minor units with a currency
 * table read from XML. The Add methods wrap their fields in a one-key map and append it to a list
 * that List creates on demand. ConvertCurrency looks its code up in ISO4217, which fills the
 * shared cached table on first use and keeps it until ResetIso4217.
 */
#include "services/analytics/AnalyticsProduct.h"

#include <pugixml.hpp>

#include <charconv>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "engine/AssetStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace brenmoor {
namespace {

using Table = std::map<std::string, int, std::less<>>;

// Held in a function so that ISO4217 and ResetIso4217 share one table; an empty optional means not
// read yet, which differs from a table without entries.
std::optional<Table>& CachedTable() {
    static std::optional<Table> table;
    return table;
}

int MinorUnits(std::string_view text) {
    int value = 0;
    // The whole text must be digits: "2" gives 2, while "2x" stops before the end and gives 0, as
    // does a leading space.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "N.A." and anything else that is no whole number.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return 0;
    return value;
}

// Walks the elements in document order: "Ccy" and "CcyMnrUnts" mark their texts, and the end
// of a "CcyNtry" stores the pair when both are there.
class Walker {
public:
    explicit Walker(Table& table) : table_(table) {}
    void Walk(const pugi::xml_node& node) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view name = child.name();
            if (name == "Ccy") code_ = child.text().get();
            else if (name == "CcyMnrUnts") units_ = child.text().get();
            // The children are walked before the entry is closed, so both texts are in place when
            // the "CcyNtry" check below runs.
            Walk(child);
            if (name == "CcyNtry") {
                // A code listed under several entries is stored again, and the last one wins.
                if (!code_.empty() && !units_.empty()) table_[code_] = MinorUnits(units_);
                // Cleared even when nothing was stored, so that an entry lacking a code or units
                // cannot borrow them from the one before.
                code_.clear();
                units_.clear();
            }
        }
    }

private:
    Table& table_;
    std::string code_;
    std::string units_;
};

void RequireText(const std::string& text, const char* message) {
    if (text.empty()) throw std::invalid_argument(message);
}

}  // namespace

void AnalyticsProduct::SetRealCurrency(const std::string& type, int32_t amount) {
    // Checked before anything is built, so a throw leaves `parameters` as it was.
    RequireText(type, "Type cannot be null or empty");
    JsonValue::Object real;
    real.emplace_back("realCurrencyType", JsonValue(type));
    real.emplace_back("realCurrencyAmount", JsonValue(amount));
    // A second price replaces the first in its place, whereas currencies and items accumulate.
    for (auto& [key, value] : parameters) {
        if (key == "realCurrency") {
            value = JsonValue(std::move(real));
            return;
        }
    }
    parameters.emplace_back("realCurrency", JsonValue(std::move(real)));
}

// Finds the named list or appends an empty one. The callers use the reference at once, since a
// later addition to `parameters` may move the list.
JsonValue::Array& AnalyticsProduct::List(const char* key) {
    for (auto& [name, value] : parameters)
        if (name == key && value.IsArray()) return value.AsArray();
    return parameters.emplace_back(key, JsonValue(JsonValue::Array())).second.AsArray();
}

void AnalyticsProduct::AddVirtualCurrency(const std::string& name, const std::string& type, int64_t amount) {
    RequireText(name, "Name cannot be null or empty");
    RequireText(type, "Type cannot be null or empty");
    JsonValue::Object currency;
    currency.emplace_back("virtualCurrencyName", JsonValue(name));
    currency.emplace_back("virtualCurrencyType", JsonValue(type));
    currency.emplace_back("virtualCurrencyAmount", JsonValue(amount));
    JsonValue::Object element;
    element.emplace_back("virtualCurrency", JsonValue(std::move(currency)));
    List("virtualCurrencies").emplace_back(JsonValue(std::move(element)));
}

void AnalyticsProduct::AddItem(const std::string& name, const std::string& type, int32_t amount) {
    RequireText(name, "Name cannot be null or empty");
    RequireText(type, "Type cannot be null or empty");
    JsonValue::Object item;
    item.emplace_back("itemName", JsonValue(name));
    item.emplace_back("itemType", JsonValue(type));
    item.emplace_back("itemAmount", JsonValue(amount));
    JsonValue::Object element;
    element.emplace_back("item", JsonValue(std::move(item)));
    List("items").emplace_back(JsonValue(std::move(element)));
}

int32_t AnalyticsProduct::ConvertCurrency(std::string_view code, const Decimal& amount) {
    const Table& table = ISO4217();
    const auto found = table.find(code);
    if (found == table.end()) {
        engine::Log::Warning("Failed to find currency for: " + std::string(code), "analytics");
        return 0;
    }
    // The table's number is a count of decimal places: with 2, an amount of 12.345 becomes 1234;
    // with 0 it becomes 12.
    return amount.ScaledToInt32(found->second);
}

Table AnalyticsProduct::ReadIso4217(std::string_view xml) {
    Table table;
    pugi::xml_document document;
    // A fragment parse keeps what was read before a fault.
    document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    Walker(table).Walk(document);
    return table;
}

const Table& AnalyticsProduct::ISO4217() {
    // First use is on the main thread; the lock only keeps a stray caller from racing it.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::optional<Table>& table = CachedTable();
    // An empty table is kept too, so after a failed read, or a first use without an engine, codes
    // stay unknown and convert to 0 until ResetIso4217.
    if (!table) {
        std::string text;
        if (engine::Engine::HasCurrent()) {
            try {
                text = engine::AssetStore::Get().ReadText("iso_4217");
            } catch (const std::exception&) {
                engine::Log::Warning("[AnalyticsProduct.ISO4217] The currency list is missing", "analytics");
            }
        }
        table = ReadIso4217(text);
    }
    return *table;
}

// References obtained earlier from ISO4217 end here and must not be used afterwards.
void AnalyticsProduct::ResetIso4217() { CachedTable().reset(); }

}  // namespace brenmoor
