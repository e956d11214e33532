/*
 * Turns enumeration members and language codes into display texts and picker lists. Lists are
 * first built as text keys and localised together at the end, while language names come ready-made
 * from the localisation. Without a localisation, keys and codes pass through unchanged, so callers
 * still get something to show.
 */
#include "data/utils/GuildUtils.h"

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"

namespace brenmoor {

std::string GuildUtils::Localize(std::string_view key) {
    const ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : std::string(key);
}

std::vector<std::string> GuildUtils::LocalizeAll(const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    out.reserve(keys.size());
    for (const std::string& key : keys) out.push_back(Localize(key));
    return out;
}

std::vector<std::string> GuildUtils::GetRoleNames(const std::vector<Role>& roles) {
    std::vector<std::string> keys;
    for (Role role : roles) keys.push_back(GetRoleLocalizationKey(role));
    return LocalizeAll(keys);
}

std::vector<std::string> GuildUtils::IncludeAnyName(const std::vector<std::string>& currentNames,
                                                    LocalizationIdentifier anyId) {
    std::vector<std::string> out;
    out.reserve(currentNames.size() + 1);
    // This is the bare member name, not yet a text, because the policy and play style pickers
    // localise the whole list afterwards.
    out.emplace_back(engine::EnumName(anyId));
    out.insert(out.end(), currentNames.begin(), currentNames.end());
    return out;
}

std::vector<std::string> GuildUtils::GetLanguageNames(bool includeAny, bool anyIsDefault, int32_t& currentLangIndex) {
    std::vector<std::string> names;
    currentLangIndex = -1;
    const ILocalization* localization = ILocalization::instance();
    if (localization != nullptr) {
        const std::string current = localization->languageCode();
        const std::vector<std::string> codes = localization->GetSupportedLanguageCodes();
        for (size_t i = 0; i < codes.size(); ++i) {
            // Only the first match counts, so a code listed twice keeps the earlier position.
            if (codes[i] == current && currentLangIndex < 0) currentLangIndex = static_cast<int32_t>(i);
            names.push_back(localization->GetLanguageName(codes[i]));
        }
    }
    if (includeAny) {
        names.insert(names.begin(), Localize(engine::EnumName(LocalizationIdentifier::AnyLanguage)));
        // The inserted entry moves each language down by one: position 2 becomes 3. A current
        // language that was not found goes from -1 to 0 and so selects the any entry.
        currentLangIndex = anyIsDefault ? 0 : currentLangIndex + 1;
    }
    return names;
}

std::string GuildUtils::GetLanguageName(const std::optional<std::string>& langIsoCode) {
    if (!langIsoCode.has_value() || langIsoCode->empty())
        return Localize(engine::EnumName(LocalizationIdentifier::AnyLanguage));
    const ILocalization* localization = ILocalization::instance();
    // Without a localisation the caller gets the code itself back.
    return localization != nullptr ? localization->GetLanguageName(*langIsoCode) : *langIsoCode;
}

std::vector<const GuildAvatarDescription*> GuildUtils::GetActiveGuildAvatarDescriptions() {
    std::vector<const GuildAvatarDescription*> out;
    for (GuildAvatarDescription& avatar : DescriptionDatabase::instance().FindDescriptions<GuildAvatarDescription>())
        if (!avatar.hide) out.push_back(&avatar);
    // The pointers do not own the descriptions, so callers must not delete them.
    return out;
}

}  // namespace brenmoor
