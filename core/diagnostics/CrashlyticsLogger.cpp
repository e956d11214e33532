#include "core/diagnostics/CrashlyticsLogger.h"

#include <mutex>

#include "engine/Log.h"

namespace brenmoor {
namespace {
constexpr size_t kKept = 256;
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::deque<std::string>& Crumbs() {
    static std::deque<std::string> crumbs;
    return crumbs;
}
ICrashReporter* g_reporter = nullptr;
}  // namespace

void CrashlyticsLogger::SetReporter(ICrashReporter* reporter) {
    std::lock_guard lock(Mutex());
    g_reporter = reporter;
}

void CrashlyticsLogger::Log(std::string_view text) {
    {
        std::lock_guard lock(Mutex());
        Crumbs().emplace_back(text);
        if (Crumbs().size() > kKept) Crumbs().pop_front();
        if (g_reporter != nullptr) g_reporter->Log(text);
    }
    engine::Log::Debug(text, "crash");
}

std::vector<std::string> CrashlyticsLogger::Recent() {
    std::lock_guard lock(Mutex());
    return {Crumbs().begin(), Crumbs().end()};
}

void CrashlyticsLogger::Clear() {
    std::lock_guard lock(Mutex());
    Crumbs().clear();
}

}  // namespace brenmoor
