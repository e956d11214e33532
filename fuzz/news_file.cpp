// The news file comes from the content host and the cache: reading any text must either give
// items or nothing, and the items' text lookups and download addresses must stay usable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/news/NewsNodes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto items = brenmoor::ReadNewsText(text);
    if (!items) return 0;
    for (const brenmoor::NewsItemNode& item : *items) {
        for (const brenmoor::NewsLocalization& localization : item.localization)
            for (const brenmoor::NewsCaption& caption : item.content.captions)
                if (localization.Get(caption.key).empty() && !caption.key.empty()) __builtin_trap();
        (void)item.image.DownloadAddress("https://host.test/");
        (void)item.FindLocalization(brenmoor::NewsLanguage::English);
    }
    return 0;
}
