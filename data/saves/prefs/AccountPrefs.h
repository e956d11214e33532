#pragma once
// The stored identity of this installation and its account: installation id, session token,
// secret, last user and country.
#include <optional>
#include <string>
#include <string_view>

#include "data/saves/Prefs.h"

namespace brenmoor {

class AccountPrefs {
public:
    static std::optional<std::string> GetInstallationId() { return Prefs::GetString(PrefName::InstallationId); }
    static void SetInstallationId(std::string_view id) { Prefs::SetString(PrefName::InstallationId, id); }
    static std::optional<std::string> GetSessionToken() { return Prefs::GetString(PrefName::SessionToken); }
    static void SetSessionToken(std::string_view token) { Prefs::SetString(PrefName::SessionToken, token); }
    static void TryDeleteSessionToken() {
        if (Prefs::Has(PrefName::SessionToken)) Prefs::DeletePref(PrefName::SessionToken);
    }
    // The account's secret, kept in protected storage only.
    static std::optional<std::string> GetSecret() { return Prefs::GetString(PrefName::Secret); }
    static void SetSecret(std::string_view secret) { Prefs::SetString(PrefName::Secret, secret); }
    static std::optional<std::string> GetLastUserId() { return Prefs::GetString(PrefName::LastUserId); }
    static void SetLastUserId(std::string_view id) { Prefs::SetString(PrefName::LastUserId, id); }
    static std::string GetCountryCode() { return Prefs::GetString(PrefName::CountryCode, std::string()).value_or(""); }
    static void SetCountryCode(std::string_view countryCode);
    // The stored form of a country code: lower case.
    static std::string StoredCountryCode(std::string_view countryCode);
};

}  // namespace brenmoor
