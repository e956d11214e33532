#pragma once
// What the device tells about itself, and identifiers drawn on it. The one place where the
// game reads the operating system's own facilities.
#include <string>

namespace brenmoor::engine {

class SystemInfo {
public:
    // The physical memory in whole MiB; 0 when the system does not say.
    static int SystemMemorySizeMb();
    // Hardware threads the device runs; at least 1.
    static int ProcessorCount();
    // A new random identifier in the 8-4-4-4-12 lower-case hexadecimal form, drawn from the
    // shared random source (so tests can script it).
    static std::string NewGuidText();
};

}  // namespace brenmoor::engine
