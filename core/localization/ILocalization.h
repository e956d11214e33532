#pragma once
// The face of the localisation that the game's code receives.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

// Well-known text keys; a member's name is its key.
enum class LocalizationIdentifier : int32_t {
    ShopRemoveAdsText = 0,
    ShopInstantRewardsText = 1,
    AnyLanguage = 27,
    AnyJoinPolicy = 28,
    AnyPlayStyle = 29,
    VipEmailSubject = 42,
    VipEmailBody = 43,
    CCSEmailEnterFeedback = 44,
    CCSEmailSaveCorrupted = 45,
};
BRENMOOR_ENUM(LocalizationIdentifier, ShopRemoveAdsText, ShopInstantRewardsText, AnyLanguage, AnyJoinPolicy,
              AnyPlayStyle, VipEmailSubject, VipEmailBody, CCSEmailEnterFeedback, CCSEmailSaveCorrupted)

class ILocalization {
public:
    virtual ~ILocalization() = default;

    // The current language code, such as "en".
    virtual std::string languageCode() const = 0;
    // The text of the key in the current language, the default language's text when the
    // current one lacks it, else the key itself.
    virtual std::string Get(std::string_view key) const = 0;
    // The text of a well-known identifier, looked up by its member name.
    std::string Get(LocalizationIdentifier identifier) const { return Get(engine::EnumName(identifier)); }
    // As Get, with every token written between two "%" delimiters replaced by its pending
    // replacement (removed when it has none); "\%" is a plain "%". Clears the pending
    // replacements afterwards, so a replacement applies to one text only.
    virtual std::string GetWithReplacementTokens(std::string_view identifier) = 0;
    // Stores the pending replacement of `token` for the next GetWithReplacementTokens.
    virtual void SetReplacementToken(std::string_view token, std::string_view replacementValue) = 0;
    // The display name of a language code (the code itself when unknown).
    virtual std::string GetLanguageName(std::string_view languageCode) const = 0;
    // The codes of the supported languages, in the order of the language table.
    virtual std::vector<std::string> GetSupportedLanguageCodes() const { return {}; }

    // The process-wide current localisation (none until one is made current). Kept here so
    // that code below the UI can localise without knowing which implementation runs.
    static ILocalization* instance();
    static void SetInstance(ILocalization* localization);
};

}  // namespace brenmoor
