#include "data/saves/prefs/AccountPrefs.h"

#include <cctype>

namespace brenmoor {

std::string AccountPrefs::StoredCountryCode(std::string_view countryCode) {
    std::string lower(countryCode);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

void AccountPrefs::SetCountryCode(std::string_view countryCode) {
    Prefs::SetString(PrefName::CountryCode, StoredCountryCode(countryCode));
}

}  // namespace brenmoor
