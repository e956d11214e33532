#pragma once
// Where the localisation's texts come from: the default language, always loaded, and the
// current one, each loaded when it is first asked for.
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace brenmoor {

class ILocalizationLoader {
public:
    virtual ~ILocalizationLoader() = default;
    // Raised after every LoadDefaultLanguage and LoadLanguage.
    engine::Event<> LanguageLoadedEvent;

    // The name the languages asset gives the language; empty when the code is not listed.
    virtual std::string GetLanguageName(std::string_view languageCode) const = 0;
    // The current language's text, else the default language's, else the identifier.
    virtual std::string GetLanguageValueOrDefault(std::string_view identifier) const = 0;
    // Whether the current language's own table holds the identifier.
    virtual bool HasIdentifier(std::string_view identifier) const = 0;
    virtual void LoadDefaultLanguage(std::string_view defaultLanguageCode) = 0;
    virtual void LoadLanguage(std::string_view languageCode) = 0;
};

}  // namespace brenmoor
