#pragma once
// The guild code's texts (errors, roles, join policies, play styles, languages), the emblems
// players may choose and the order of roles. Text keys are a prefix, "_" and the member name.
// The guild library's enumerations are declared here opaquely; the texts of their members
// are read from their tables where the library is included.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization/ILocalization.h"
#include "data/saves/SaveNodeExtensions.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class JoinPolicy : int;
enum class PlayStyle : int;
enum class GuildError : int;
class GuildAvatarDescription;

struct GuildUtils {
    // ---- keys and their texts ----
    template <typename E = GuildError>
    static std::string GetErrorMessageLocalizationKey(E error) {
        return Key("GuildError_", error);
    }
    // The empty text for None (value 0).
    template <typename E = GuildError>
    static std::string GetErrorMessage(E error) {
        return static_cast<int64_t>(error) == 0 ? std::string() : Localize(GetErrorMessageLocalizationKey(error));
    }
    static std::string GetRoleLocalizationKey(Role role) { return Key("GuildRole_", role); }
    static std::string GetRoleName(Role role) { return Localize(GetRoleLocalizationKey(role)); }
    static std::vector<std::string> GetRoleNames(const std::vector<Role>& roles);
    template <typename E = JoinPolicy>
    static std::string GetJoinPolicyLocalizationKey(E joinPolicy) {
        return Key("GuildJoinPolicy_", joinPolicy);
    }
    template <typename E = JoinPolicy>
    static std::string GetJoinPolicyName(E joinPolicy) {
        return Localize(GetJoinPolicyLocalizationKey(joinPolicy));
    }
    template <typename E = JoinPolicy>
    static std::string GetJoinPolicyButtonLabelLocalizationKey(E joinPolicy) {
        return Key("ButtonLabelJoinPolicy_", joinPolicy);
    }
    template <typename E = JoinPolicy>
    static std::string GetJoinPolicyButtonLabel(E joinPolicy) {
        return Localize(GetJoinPolicyButtonLabelLocalizationKey(joinPolicy));
    }
    template <typename E = PlayStyle>
    static std::string GetPlayStyleLocalizationKey(E playStyle) {
        return Key("GuildPlayStyle_", playStyle);
    }
    template <typename E = PlayStyle>
    static std::string GetPlayStyleName(E playStyle) {
        return Localize(GetPlayStyleLocalizationKey(playStyle));
    }

    // ---- pickers ----
    // The identifier's member name first, then the names.
    static std::vector<std::string> IncludeAnyName(const std::vector<std::string>& currentNames,
                                                   LocalizationIdentifier anyId);
    // The policies in declaration order less the excluded ones, as keys (AnyJoinPolicy first
    // when asked), localised in one batch.
    template <typename E = JoinPolicy>
    static std::vector<std::string> GetJoinPolicyNames(bool includeAny,
                                                       const std::vector<E>* excludedPolicies = nullptr) {
        std::vector<std::string> keys;
        for (const engine::EnumMember& m : engine::EnumOf<E>()->Members()) {
            const E value = static_cast<E>(m.value);
            bool excluded = false;
            if (excludedPolicies != nullptr)
                for (E e : *excludedPolicies) excluded = excluded || e == value;
            if (!excluded) keys.push_back(GetJoinPolicyLocalizationKey(value));
        }
        if (includeAny) keys = IncludeAnyName(keys, LocalizationIdentifier::AnyJoinPolicy);
        return LocalizeAll(keys);
    }
    template <typename E = PlayStyle>
    static std::vector<std::string> GePlayStyleNames(bool includeAny) {
        std::vector<std::string> keys;
        for (const engine::EnumMember& m : engine::EnumOf<E>()->Members())
            keys.push_back(GetPlayStyleLocalizationKey(static_cast<E>(m.value)));
        if (includeAny) keys = IncludeAnyName(keys, LocalizationIdentifier::AnyPlayStyle);
        return LocalizeAll(keys);
    }
    // The display names of the supported languages in table order; currentLangIndex is the
    // current language's position (-1 when not in the table). With includeAny the AnyLanguage
    // text comes first and the index is 0 when anyIsDefault, else one more than before.
    static std::vector<std::string> GetLanguageNames(bool includeAny, bool anyIsDefault, int32_t& currentLangIndex);
    // The AnyLanguage text for an empty or missing code, else the code's display name.
    static std::string GetLanguageName(const std::optional<std::string>& langIsoCode);

    // Every emblem whose hide is not set, in database order.
    static std::vector<const GuildAvatarDescription*> GetActiveGuildAvatarDescriptions();

    // ---- roles ----
    static bool HasGreaterRank(Role role, std::optional<Role> otherRole) {
        return otherRole.has_value() && static_cast<int>(role) > static_cast<int>(*otherRole);
    }
    static bool HasGreaterRank(std::optional<Role> role, std::optional<Role> otherRole) {
        return role.has_value() && HasGreaterRank(*role, otherRole);
    }
    // Member, Manager, Owner (declaration order) for which the filter holds.
    template <typename Filter>
    static std::vector<Role> FilterRoles(Filter&& filter) {
        std::vector<Role> out;
        for (const engine::EnumMember& m : engine::EnumOf<Role>()->Members())
            if (filter(static_cast<Role>(m.value))) out.push_back(static_cast<Role>(m.value));
        return out;
    }

    // The text of a key through the current localisation (the key itself without one).
    static std::string Localize(std::string_view key);
    static std::vector<std::string> LocalizeAll(const std::vector<std::string>& keys);

private:
    template <typename E>
    static std::string Key(std::string_view prefix, E value) {
        return std::string(prefix) + std::string(engine::EnumName(value));
    }
};

}  // namespace brenmoor
