/*
 * Resolves the language code from the preferences, the device language and the default. The
 * constructor fixes the device's code once, and the later lookups fall back on it. A non-empty
 * preference key sends reads and writes to the shared store; an empty one keeps the code in the
 * object.
 */
#include "ui/localization/I18nConfiguration.h"

#include <algorithm>

#include "data/saves/Prefs.h"
#include "engine/Preferences.h"
#include "ui/localization/LocalizationUtils.h"

namespace brenmoor {

const std::vector<std::string>& DefaultI18nConfiguration::languageIsoCodes() {
    // Built on the first call and then shared, so the returned reference stays valid.
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> list;
        for (const auto& [language, code] : LocalizationConstants::SystemLanguageCodes()) list.push_back(code);
        return list;
    }();
    return codes;
}

const std::vector<std::pair<std::string, std::string>>& DefaultI18nConfiguration::systemLanguageCodes() {
    return LocalizationConstants::SystemLanguageCodes();
}

DefaultI18nConfiguration::DefaultI18nConfiguration(std::string preferenceKey, std::string_view systemLanguage,
                                                   const std::vector<std::pair<std::string, std::string>>& table)
    : preferenceKey_(std::move(preferenceKey)), systemLanguageCode_(DefaultLanguageCode) {
    // The first matching name wins; without a match the code stays at the default set above.
    for (const auto& [language, code] : table)
        if (language == systemLanguage) {
            systemLanguageCode_ = code;
            break;
        }
}

std::string DefaultI18nConfiguration::languageCode() const {
    if (!preferenceKey_.empty()) {
        if (engine::Preferences* store = Prefs::Store(); store != nullptr && store->HasKey(preferenceKey_))
            return store->GetString(preferenceKey_, systemLanguageCode_);
        return systemLanguageCode_;
    }
    return unstoredCode_.value_or(systemLanguageCode_);
}

void DefaultI18nConfiguration::languageCode(const std::string& code) {
    if (!preferenceKey_.empty()) {
        // Without a store the code is dropped, and the getter goes on returning the device's code.
        if (engine::Preferences* store = Prefs::Store()) store->SetString(preferenceKey_, code);
        return;
    }
    unstoredCode_ = code;
}

std::string DefaultI18nConfiguration::ChooseLanguage(const std::optional<std::string>& storedCode,
                                                     const std::vector<std::string>& availableCodes) const {
    // An empty list means no restriction, so it accepts every code.
    auto available = [&](const std::string& code) {
        return availableCodes.empty() ||
               std::find(availableCodes.begin(), availableCodes.end(), code) != availableCodes.end();
    };
    // With "fr" stored, "de" on the device and only "en" and "de" available, the result is "de".
    if (storedCode && !storedCode->empty() && available(*storedCode)) return *storedCode;
    if (available(systemLanguageCode_)) return systemLanguageCode_;
    return DefaultLanguageCode;
}

}  // namespace brenmoor
