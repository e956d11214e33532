#pragma once
// Crash-report breadcrumbs. Until the crash reporter is wired in, breadcrumbs go to the
// engine log's "crash" channel and are kept (the most recent ones) for inspection.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace brenmoor {

class CrashlyticsLogger {
public:
    static void Log(std::string_view text);
    // The most recent breadcrumbs, oldest first.
    static std::vector<std::string> Recent();
    static void Clear();
};

}  // namespace brenmoor
