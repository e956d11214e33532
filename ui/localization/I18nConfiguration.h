#pragma once
// Which language the localisation starts in: the code stored under the preference key when
// there is one, else the language of the device, else the default.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brenmoor {

class DefaultI18nConfiguration {
public:
    static constexpr const char* DefaultLanguageCode = "en";
    // The supported languages in order.
    static const std::vector<std::string>& languageIsoCodes();
    // The device's system language names and their codes.
    static const std::map<std::string, std::string, std::less<>>& systemLanguageCodes();

    DefaultI18nConfiguration(std::string preferenceKey, std::string_view systemLanguage,
                             std::map<std::string, std::string, std::less<>> table = systemLanguageCodes());

    const std::string& preferenceKey() const { return preferenceKey_; }
    // The code of the device's language, or the default when the table has none.
    const std::string& systemLanguageCode() const { return systemLanguageCode_; }
    // The stored code when it is one of the available ones, else the device's code when
    // available, else the default.
    std::string ChooseLanguage(const std::optional<std::string>& storedCode,
                               const std::vector<std::string>& availableCodes) const;

private:
    std::string preferenceKey_;
    std::map<std::string, std::string, std::less<>> table_;
    std::string systemLanguageCode_;
};

}  // namespace brenmoor
