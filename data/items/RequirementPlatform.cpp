#include "data/items/RequirementPlatform.h"

#include "engine/platform/SystemInfo.h"

#include "data/saves/Prefs.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "data/saves/prefs/MetaPrefs.h"

namespace brenmoor::RequirementPlatform {

std::string ReadPrefString(PrefName pref, const std::string& fallback) {
    return Prefs::GetString(pref, fallback).value_or(fallback);
}
bool ReadPrefFlag(PrefName pref) { return Prefs::GetInt(pref, 0) == 1; }
std::string ReadCountryCode() { return AccountPrefs::GetCountryCode(); }
int ReadPrefInt(PrefName pref, int fallback) { return Prefs::GetInt(pref, fallback); }
void WritePrefInt(PrefName pref, int value) { Prefs::SetInt(pref, value); }
int ReadGamesPlayedToday() { return MetaPrefs::GetGamesPlayedToday(); }

int SystemMemorySizeMb() { return engine::SystemInfo::SystemMemorySizeMb(); }

}  // namespace brenmoor::RequirementPlatform
