#include "data/items/UserPreferences.h"

#include "core/app/interim/StartupPreferences.h"

namespace brenmoor::UserPreferences {

void StoreCountryCode(const std::string& countryCode) {
    StartupPreferences::Get().SetString("CountryCode", countryCode);
    StartupPreferences::Save();
}

void DeleteSessionToken() {
    StartupPreferences::Get().DeleteKey("SessionToken");
    StartupPreferences::Save();
}

}  // namespace brenmoor::UserPreferences
