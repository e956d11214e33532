#pragma once
// What requirement rules read outside the player's record: stored preferences, the
// device's memory, and value comparison.
#include <string>

#include "core/collections/ComparisonUtils.h"

namespace brenmoor {

// Temporary stand-in until the shared preference names land.
enum class PrefName : int { CountryCode = 53, TestBucket = 27 };

namespace RequirementPlatform {
// The preference as text, or fallback when the key holds no text.
std::string ReadPrefString(PrefName pref, const std::string& fallback);
// The preference as a flag: its integer value is 1; absent reads false.
bool ReadPrefFlag(PrefName pref);
// The stored country code, empty when none is stored.
std::string ReadCountryCode();
int ReadPrefInt(PrefName pref, int fallback);
// Matches played on the current game day.
int ReadGamesPlayedToday();
void WritePrefInt(PrefName pref, int value);
// The device's system memory in megabytes.
int SystemMemorySizeMb();
inline bool Compare(int left, int right, ComparisonType comparison) {
    return ComparisonUtils::Compare(left, right, comparison);
}
}  // namespace RequirementPlatform

}  // namespace brenmoor
