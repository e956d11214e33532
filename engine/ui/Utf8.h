#pragma once
// UTF-8 to code points and back, for text entry and drawing.

#include <string>
#include <string_view>

namespace brenmoor::engine {

/// Decodes UTF-8; each invalid byte (bad lead, missing continuation, overlong
/// form, surrogate, beyond U+10FFFF) becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
/// Encodes code points; ones that cannot be encoded become U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace brenmoor::engine
