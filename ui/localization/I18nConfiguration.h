#pragma once
// Which language the localisation starts in, and how replacement tokens are written: the code
// stored under the preference key when there is one, else the language of the device, else
// the default.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brenmoor {

class II18nConfiguration {
public:
    virtual ~II18nConfiguration() = default;
    virtual char replacementTokenDelimiter() const = 0;
    virtual const std::string& replacementTokenDelimiterString() const = 0;
    virtual const std::string& escapedReplacementTokenDelimiter() const = 0;
    virtual std::string languageCode() const = 0;
    virtual void languageCode(const std::string& code) = 0;
    virtual const std::string& defaultLanguageCode() const = 0;
    virtual const std::string& systemLanguageCodeOrDefault() const = 0;
};

class DefaultI18nConfiguration final : public II18nConfiguration {
public:
    static constexpr const char* DefaultLanguageCode = "en";
    // The supported languages in order.
    static const std::vector<std::string>& languageIsoCodes();
    // The device's system language names and their codes, in the table's order.
    static const std::vector<std::pair<std::string, std::string>>& systemLanguageCodes();

    // An empty preference key stores nothing (the code then lives in this object only).
    DefaultI18nConfiguration(std::string preferenceKey, std::string_view systemLanguage,
                             const std::vector<std::pair<std::string, std::string>>& table = systemLanguageCodes());

    char replacementTokenDelimiter() const override { return '%'; }
    const std::string& replacementTokenDelimiterString() const override { return delimiter_; }
    const std::string& escapedReplacementTokenDelimiter() const override { return escapedDelimiter_; }
    // The stored code, else the device's.
    std::string languageCode() const override;
    void languageCode(const std::string& code) override;
    const std::string& defaultLanguageCode() const override { return defaultLanguageCode_; }
    const std::string& systemLanguageCodeOrDefault() const override { return systemLanguageCode_; }

    const std::string& preferenceKey() const { return preferenceKey_; }
    // The code of the device's language, or the default when the table has none.
    const std::string& systemLanguageCode() const { return systemLanguageCode_; }
    // The stored code when it is one of the available ones, else the device's code when
    // available, else the default.
    std::string ChooseLanguage(const std::optional<std::string>& storedCode,
                               const std::vector<std::string>& availableCodes) const;

private:
    std::string preferenceKey_;
    std::string systemLanguageCode_;
    std::string delimiter_ = "%";
    std::string escapedDelimiter_ = "\\%";
    std::string defaultLanguageCode_ = DefaultLanguageCode;
    std::optional<std::string> unstoredCode_;
};

}  // namespace brenmoor
