#pragma once
// What requirement rules read outside the player's record: stored preferences, the
// device's memory, and value comparison.
#include <string>

#include "core/collections/ComparisonUtils.h"
#include "data/saves/PrefName.h"

namespace brenmoor {

namespace RequirementPlatform {
// The preference as text, or fallback when the key holds no text.
std::string ReadPrefString(PrefName pref, const std::string& fallback);
// The preference as a flag: its integer value is 1; absent reads false.
bool ReadPrefFlag(PrefName pref);
// The stored country code, empty when none is stored.
std::string ReadCountryCode();
int ReadPrefInt(PrefName pref, int fallback);
void WritePrefInt(PrefName pref, int value);
// Matches played on the current game day.
int ReadGamesPlayedToday();
// The device's system memory in megabytes.
int SystemMemorySizeMb();
inline bool Compare(int left, int right, ComparisonType comparison) {
    return ComparisonUtils::Compare(left, right, comparison);
}
}  // namespace RequirementPlatform

}  // namespace brenmoor
