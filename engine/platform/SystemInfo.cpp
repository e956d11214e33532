/*
 * Reads memory and processor counts from the system and draws identifiers from the shared random
 * source.
 */
#include "engine/platform/SystemInfo.h"

#include <unistd.h>

#include <thread>

#include "engine/Random.h"

namespace brenmoor::engine {

int SystemInfo::SystemMemorySizeMb() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, so a 32-bit long cannot overflow: 2097152 pages of 4096 bytes
    // give 8192.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024LL * 1024LL));
}

int SystemInfo::ProcessorCount() {
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(count);
}

std::string SystemInfo::NewGuidText() {
    static const char* hex = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 32; ++i) {
        // Hyphens go in before digits 8, 12, 16 and 20: 32 digits become 36 characters.
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        text += hex[Random::Range(0, 16)];
    }
    return text;
}

}  // namespace brenmoor::engine
