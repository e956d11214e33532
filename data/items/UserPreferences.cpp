#include "data/items/UserPreferences.h"

#include "data/saves/Prefs.h"
#include "data/saves/prefs/AccountPrefs.h"

namespace brenmoor::UserPreferences {

void StoreCountryCode(const std::string& countryCode) { AccountPrefs::SetCountryCode(countryCode); }

void DeleteSessionToken() { AccountPrefs::TryDeleteSessionToken(); }

}  // namespace brenmoor::UserPreferences
