#include "data/items/UserPreferences.h"

#include "core/app/interim/StartupPreferences.h"
#include "data/saves/Prefs.h"

namespace brenmoor::UserPreferences {

// Through the typed preferences once they are attached to the store; until the launcher
// attaches them, straight to the engine's store of the data folder under the same keys.
void StoreCountryCode(const std::string& countryCode) {
    if (Prefs::Store() != nullptr) {
        Prefs::SetCountryCode(countryCode);
        return;
    }
    StartupPreferences::Get().SetString(Prefs::KeyOf(PrefName::CountryCode), Prefs::StoredCountryCode(countryCode));
    StartupPreferences::Save();
}

void DeleteSessionToken() {
    if (Prefs::Store() != nullptr) {
        Prefs::TryDeleteSessionToken();
        return;
    }
    StartupPreferences::Get().DeleteKey(Prefs::KeyOf(PrefName::SessionToken));
    StartupPreferences::Save();
}

}  // namespace brenmoor::UserPreferences
