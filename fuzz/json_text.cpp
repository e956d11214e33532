// Arbitrary bytes as JSON text: the reader gives a value or none and the writer takes
// whatever it gave, with no crash and no undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/saves/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)brenmoor::Json::Serialize(brenmoor::Json::Deserialize(text));
    return 0;
}
