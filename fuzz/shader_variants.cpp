// A level's shader variant list is read from the assets before its match shows: reading it
// must not crash or hang on any text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "presentation/assets/ShaderVariantCollection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    brenmoor::ShaderVariantCollection::FromJson(text, &error);
    return 0;
}
