#pragma once
// Small helpers over the localisation: batch lookups and language pickers.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization/ILocalization.h"

namespace brenmoor {

struct LocalizationConstants {
    // The supported languages, in order.
    static constexpr std::array<std::string_view, 11> languageIsoCodes = {"en", "ja", "fr",    "de",    "ko", "it",
                                                                          "ru", "pt", "zh-CN", "zh-TW", "es"};
};

struct LocalizationUtils {
    // The text of each key, in order.
    template <typename Keys>
    static std::vector<std::string> GetBatchLocalization(const ILocalization& localization, const Keys& keys) {
        std::vector<std::string> texts;
        for (const auto& key : keys) texts.push_back(localization.Get(key));
        return texts;
    }

    // Display names of the table's languages in table order; currentIndex receives the position
    // of the current language code, -1 when it is not in the table.
    template <typename Codes>
    static std::vector<std::string> GetLanguageNames(const ILocalization& localization, const Codes& languageTable,
                                                     int32_t& currentIndex) {
        std::vector<std::string> names;
        currentIndex = -1;
        const std::string current = localization.languageCode();
        for (const auto& code : languageTable) {
            if (currentIndex < 0 && std::string_view(code) == current)
                currentIndex = static_cast<int32_t>(names.size());
            names.push_back(localization.GetLanguageName(code));
        }
        return names;
    }
};

}  // namespace brenmoor
