#include "core/utils/MemoryUtils.h"

#include "core/diagnostics/CrashlyticsLogger.h"
#include "engine/platform/PlatformRuntime.h"

namespace brenmoor {

int64_t MemoryUtils::GetAvailableMemoryMB() {
    const int64_t bytes = engine::PlatformRuntime::Get().GetAvailableMemoryBytes();
    return bytes < 0 ? 0 : bytes / 1048576;
}

void MemoryUtils::LogAvailableMemory() {
    if (!engine::PlatformRuntime::Get().device.isAndroid) return;
    CrashlyticsLogger::Log("Available Memory: " + std::to_string(GetAvailableMemoryMB()) + " MB");
}

}  // namespace brenmoor
