#pragma once
// The device's available memory.
#include <cstdint>

namespace brenmoor {

class MemoryUtils {
public:
    // Whole megabytes, rounded down.
    static int64_t GetAvailableMemoryMB();
    // On the phone platform: the breadcrumb "Available Memory: {0} MB".
    static void LogAvailableMemory();
};

}  // namespace brenmoor
