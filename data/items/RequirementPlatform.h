#pragma once
// What requirement rules read outside the player's record: stored preferences, the
// device's memory, and value comparison.
#include <string>

namespace brenmoor {

// Temporary stand-ins until the shared preference names and comparison types land.
enum class PrefName : int { CountryCode = 53, TestBucket = 27 };
enum class ComparisonType : int {
    EqualTo = 0, NotEqualTo = 1, GreaterThan = 2, GreaterThanOrEqualTo = 3, LessThan = 4, LessThanOrEqualTo = 5
};

namespace RequirementPlatform {
// The preference as text, or fallback when the key holds no text.
std::string ReadPrefString(PrefName pref, const std::string& fallback);
// The preference as a flag: its integer value is 1; absent reads false.
bool ReadPrefFlag(PrefName pref);
// The stored country code, empty when none is stored.
std::string ReadCountryCode();
int ReadPrefInt(PrefName pref, int fallback);
void WritePrefInt(PrefName pref, int value);
// The device's system memory in megabytes.
int SystemMemorySizeMb();
bool Compare(int left, int right, ComparisonType comparison);
}  // namespace RequirementPlatform

}  // namespace brenmoor
