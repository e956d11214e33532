#pragma once
// Crash-report breadcrumbs, which every subsystem writes. Breadcrumbs go to the engine
// log's "crash" channel, are kept (the most recent ones) for inspection, and go to the
// crash reporter that the services install.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace brenmoor {

// What a crash-reporting provider takes from the breadcrumb log.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;
    virtual void Log(std::string_view text) = 0;
};

class CrashlyticsLogger {
public:
    // The provider breadcrumbs are also handed to; none by default.
    static void SetReporter(ICrashReporter* reporter);
    static void Log(std::string_view text);
    // The most recent breadcrumbs, oldest first.
    static std::vector<std::string> Recent();
    static void Clear();
};

}  // namespace brenmoor
