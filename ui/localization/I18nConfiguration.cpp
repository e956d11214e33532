#include "ui/localization/I18nConfiguration.h"

#include <algorithm>

namespace brenmoor {

const std::vector<std::string>& DefaultI18nConfiguration::languageIsoCodes() {
    static const std::vector<std::string> codes = {"en", "ja", "fr",    "de",    "ko", "it",
                                                   "ru", "pt", "zh-CN", "zh-TW", "es"};
    return codes;
}

const std::map<std::string, std::string, std::less<>>& DefaultI18nConfiguration::systemLanguageCodes() {
    static const std::map<std::string, std::string, std::less<>> table = {{"English", "en"},
                                                                          {"Japanese", "ja"},
                                                                          {"French", "fr"},
                                                                          {"German", "de"},
                                                                          {"Korean", "ko"},
                                                                          {"Italian", "it"},
                                                                          {"Russian", "ru"},
                                                                          {"Portuguese", "pt"},
                                                                          {"Chinese", "zh-CN"},
                                                                          {"ChineseSimplified", "zh-CN"},
                                                                          {"ChineseTraditional", "zh-TW"},
                                                                          {"Spanish", "es"}};
    return table;
}

DefaultI18nConfiguration::DefaultI18nConfiguration(std::string preferenceKey, std::string_view systemLanguage,
                                                   std::map<std::string, std::string, std::less<>> table)
    : preferenceKey_(std::move(preferenceKey)), table_(std::move(table)) {
    auto it = table_.find(systemLanguage);
    systemLanguageCode_ = it == table_.end() ? DefaultLanguageCode : it->second;
}

std::string DefaultI18nConfiguration::ChooseLanguage(const std::optional<std::string>& storedCode,
                                                     const std::vector<std::string>& availableCodes) const {
    auto available = [&](const std::string& code) {
        return availableCodes.empty() ||
               std::find(availableCodes.begin(), availableCodes.end(), code) != availableCodes.end();
    };
    if (storedCode && !storedCode->empty() && available(*storedCode)) return *storedCode;
    if (available(systemLanguageCode_)) return systemLanguageCode_;
    return DefaultLanguageCode;
}

}  // namespace brenmoor
