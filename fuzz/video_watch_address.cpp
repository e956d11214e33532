// Arbitrary bytes as a news item's video id and a stored language code (split at the first
// newline): the watch address is either refused or made only of the host, the fixed query
// and an id and language of safe characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "menus/video/FullscreenYoutubePlayer.h"

namespace {

bool SafeQueryValue(std::string_view value) {
    for (char ch : value) {
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                           c == '_' || c == '.' || c == '~' || c == '%';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const size_t split = text.find('\n');
    const std::string_view id = text.substr(0, split);
    const std::string_view language = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
    const std::string host = "https://video.test/";
    const std::vector<std::string> languages{"en", "fr", std::string(language)};
    const auto address = brenmoor::VideoWatchAddress::Build(host, id, language, languages);
    if (!address) return 0;
    const std::string prefix = host + "watch?v=";
    const std::string middle = "&cc_load_policy=1&hl=";
    if (address->compare(0, prefix.size(), prefix) != 0) __builtin_trap();
    const size_t at = address->find(middle, prefix.size());
    if (at == std::string::npos) __builtin_trap();
    const std::string_view rest(*address);
    if (!SafeQueryValue(rest.substr(prefix.size(), at - prefix.size()))) __builtin_trap();
    if (!SafeQueryValue(rest.substr(at + middle.size()))) __builtin_trap();
    return 0;
}
