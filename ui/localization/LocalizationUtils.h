#pragma once
// Small helpers over the localisation: batch lookups and language pickers.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/localization/ILocalization.h"

namespace brenmoor {

// The engine's system languages that have a language code, with the engine's numbers.
enum class SystemLanguage : int32_t {
    English = 10,
    French = 14,
    German = 15,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Portuguese = 28,
    Russian = 30,
    Spanish = 34,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
};

struct LocalizationConstants {
    // The supported languages, in order.
    static constexpr std::array<std::string_view, 11> languageIsoCodes = {"en", "ja", "fr",    "de",    "ko", "it",
                                                                          "ru", "pt", "zh-CN", "zh-TW", "es"};
    static constexpr const char* DefaultLanguageCode = "en";
    static constexpr const char* LocalizationPath = "BalanceData/Localization/";
    static constexpr const char* LanguagesMetaName = "LanguagesMeta";
    // Identifier prefixes of the guild texts.
    static constexpr const char* GuildErrorPrefix = "GuildError";
    static constexpr const char* GuildRolePrefix = "GuildRole";
    static constexpr const char* GuildJoinPolicyPrefix = "GuildJoinPolicy";
    static constexpr const char* ButtonLabelJoinPolicyPrefix = "ButtonLabelJoinPolicy";
    static constexpr const char* GuildPlayStylePrefix = "GuildPlayStyle";

    // The device's system languages and their codes, in the table's order.
    static const std::vector<std::pair<std::string, std::string>>& SystemLanguageCodes() {
        static const std::vector<std::pair<std::string, std::string>> table = {
            {"English", "en"},   {"Japanese", "ja"},   {"French", "fr"},
            {"German", "de"},    {"Korean", "ko"},     {"Italian", "it"},
            {"Russian", "ru"},   {"Portuguese", "pt"}, {"ChineseSimplified", "zh-CN"},
            {"ChineseTraditional", "zh-TW"}, {"Spanish", "es"}};
        return table;
    }
    // The table's code of a system language, the default code for any other.
    static std::string GetLanguageCode(std::string_view systemLanguage) {
        for (const auto& [language, code] : SystemLanguageCodes())
            if (language == systemLanguage) return code;
        return DefaultLanguageCode;
    }
};

struct LocalizationUtils {
    // The first system language of the table with that code; English for any other code.
    static SystemLanguage GetSystemLanguageFromCode(std::string_view isoCode) {
        static constexpr SystemLanguage kInTableOrder[] = {
            SystemLanguage::English, SystemLanguage::Japanese,   SystemLanguage::French,
            SystemLanguage::German,  SystemLanguage::Korean,     SystemLanguage::Italian,
            SystemLanguage::Russian, SystemLanguage::Portuguese, SystemLanguage::ChineseSimplified,
            SystemLanguage::ChineseTraditional, SystemLanguage::Spanish};
        const auto& table = LocalizationConstants::SystemLanguageCodes();
        for (size_t i = 0; i < table.size() && i < std::size(kInTableOrder); ++i)
            if (table[i].second == isoCode) return kInTableOrder[i];
        return SystemLanguage::English;
    }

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
