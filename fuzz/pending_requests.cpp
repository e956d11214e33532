// The stored queue of unsent requests ("PendingRequests"): any text read back into requests,
// each written in its persisted form and read again into the same class with the same names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/WebServiceRequestManager.h"
#include "backend/requests/WebServiceRequestRegistry.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "engine/Log.h"

using namespace brenmoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    uint32_t startRequestId = 0;
    for (const auto& request : WebServiceRequestManager::ReadPendingRequests(text, startRequestId)) {
        if (!request->isPendingRequest()) __builtin_trap();
        const std::string written = request->ToString();
        auto again = WebServiceRequestRegistry::Create(request->className());
        if (!again) __builtin_trap();
        again->FromString(written);
        if (again->endpointName != request->endpointName || again->webServiceName != request->webServiceName)
            __builtin_trap();
    }
    CrashlyticsLogger::Clear();
    return 0;
}
