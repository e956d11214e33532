#include "data/items/RequirementPlatform.h"

#include <unistd.h>

#include "data/saves/Prefs.h"

namespace brenmoor::RequirementPlatform {

std::string ReadPrefString(PrefName pref, const std::string& fallback) {
    return Prefs::GetString(pref, fallback).value_or(fallback);
}
bool ReadPrefFlag(PrefName pref) { return Prefs::GetInt(pref, 0) == 1; }
std::string ReadCountryCode() { return Prefs::GetCountryCode(); }
int ReadPrefInt(PrefName pref, int fallback) { return Prefs::GetInt(pref, fallback); }
void WritePrefInt(PrefName pref, int value) { Prefs::SetInt(pref, value); }
int ReadGamesPlayedToday() { return Prefs::GetGamesPlayedToday(); }

int SystemMemorySizeMb() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024LL * 1024LL));
}

}  // namespace brenmoor::RequirementPlatform
