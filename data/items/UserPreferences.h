#pragma once
// The stored preferences the user manager writes when the user record arrives.
#include <string>

namespace brenmoor::UserPreferences {

void StoreCountryCode(const std::string& countryCode);
void DeleteSessionToken();

}  // namespace brenmoor::UserPreferences
