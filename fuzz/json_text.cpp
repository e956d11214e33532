// Arbitrary bytes as JSON text: the reader gives a value or none and the writer takes
// whatever it gave, with no crash and no undefined behaviour. A parsed document keeps its lists
// in an arena owned by its root, so copies and values taken out of it must stay whole after it
// is gone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "data/saves/Json.h"

using brenmoor::Json;
using brenmoor::JsonValue;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonValue document = Json::Deserialize(text);
    const std::string written = Json::Serialize(document);
    const JsonValue copy = document;
    if (Json::Serialize(copy) != written) std::abort();

    // The first and the last element of the root, taken out before the document goes.
    JsonValue first;
    JsonValue last;
    std::string firstText;
    std::string lastText;
    if (document.IsArray() && !document.AsArray().empty()) {
        firstText = Json::Serialize(document.AsArray().front());
        lastText = Json::Serialize(document.AsArray().back());
        last = document.AsArray().back();
        first = std::move(document.AsArray().front());
    } else if (document.IsObject() && !document.AsObject().empty()) {
        firstText = Json::Serialize(document.AsObject().front().second);
        lastText = Json::Serialize(document.AsObject().back().second);
        last = document.AsObject().back().second;
        first = std::move(document.AsObject().front().second);
    }
    document = JsonValue();
    if (Json::Serialize(first) != (firstText.empty() ? "null" : firstText)) std::abort();
    if (Json::Serialize(last) != (lastText.empty() ? "null" : lastText)) std::abort();
    if (Json::Serialize(copy) != written) std::abort();
    return 0;
}
