// Language files and the texts they hold: reading, lookups, token expansion and asterisk mode.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/localization/Localization.h"
#include "ui/localization/ScriptableObjectLocalizationLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    brenmoor::Localization localization("fr");
    localization.LoadTexts("en", text);
    localization.LoadTexts("fr", text.substr(size / 2));
    const size_t eq = text.find('=');
    const std::string_view key = eq == std::string_view::npos ? text : text.substr(0, eq);
    localization.SetReplacementToken(key, text);
    (void)localization.GetWithReplacementTokens(key);
    (void)brenmoor::Localization::ReplaceTokens(text, {{"a", "%b%"}, {"", "\\%"}});
    localization.SetDebugMode(true);
    (void)localization.Get(key);
    // The languages asset: every listed code is looked up, never used as a path unchecked.
    const brenmoor::LanguagesMetaDescription meta = brenmoor::LanguagesMetaDescription::Parse(text);
    for (const auto& entry : meta.languages) (void)meta.Find(entry.code);
    return 0;
}
