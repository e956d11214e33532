#include "data/items/UserPreferences.h"

#include "data/saves/Prefs.h"

namespace brenmoor::UserPreferences {

void StoreCountryCode(const std::string& countryCode) { Prefs::SetCountryCode(countryCode); }

void DeleteSessionToken() { Prefs::TryDeleteSessionToken(); }

}  // namespace brenmoor::UserPreferences
