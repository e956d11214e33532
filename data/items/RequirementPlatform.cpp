#include "data/items/RequirementPlatform.h"

#include <unistd.h>

namespace brenmoor::RequirementPlatform {

std::string ReadPrefString(PrefName, const std::string& fallback) { return fallback; }
bool ReadPrefFlag(PrefName) { return false; }
std::string ReadCountryCode() { return {}; }
int ReadPrefInt(PrefName, int fallback) { return fallback; }
void WritePrefInt(PrefName, int) {}
int ReadGamesPlayedToday() { return 0; }

int SystemMemorySizeMb() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024LL * 1024LL));
}


}  // namespace brenmoor::RequirementPlatform
