// Typed and pasted text reaches the interface as UTF-8: decoding any bytes
// must give code points that encode back to valid UTF-8 decoding the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u32string decoded =
        brenmoor::engine::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string encoded = brenmoor::engine::EncodeUtf8(decoded);
    if (brenmoor::engine::DecodeUtf8(encoded) != decoded) __builtin_trap();
    return 0;
}
