#pragma once
// Crash-report breadcrumbs, which every subsystem writes. Each line is stamped with the UTC
// time of day of its call ("<HH:MM:SS:mmm> text") and handed to the crash reporter; until
// the reporter is ready (SetEnabled) lines and non-fatal exceptions wait, the newest ones
// kept up to a cap, and the count of those dropped is written once when they are flushed.
// Lines also go to the engine log's "crash" channel and the most recent are kept for
// inspection.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/time/DateTime.h"

namespace brenmoor {

// A non-fatal exception as the reporter records it.
struct ReportedException {
    std::string type;
    std::string message;
    bool operator==(const ReportedException&) const = default;
};

// What a crash-reporting provider takes: log lines, non-fatal exceptions and custom keys.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;
    virtual void Log(std::string_view line) = 0;
    virtual void RecordException(const ReportedException& exception) = 0;
    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
};

class CrashlyticsLogger {
public:
    // Held while disabled, of each kind; older ones beyond this are dropped.
    static constexpr std::size_t MaxQueued = 500;

    // The provider lines and exceptions are written to; none by default.
    static void SetReporter(ICrashReporter* reporter);
    static void Log(std::string_view message);
    static void LogException(const std::exception& exception);
    static void LogException(ReportedException exception);
    static void SetEnabled(bool enabled);
    static bool isEnabled();
    static std::size_t queuedLineCount();
    static std::size_t queuedExceptionCount();

    // "<HH:MM:SS:mmm> message" of a UTC time.
    static std::string FormatLine(const DateTime& utc, std::string_view message);
    // Where the time of each call comes from (tests script it); none goes back to the system.
    static void SetClock(std::function<DateTime()> clock);

    // The most recent messages (unstamped), oldest first, whether written or held.
    static std::vector<std::string> Recent();
    // Forgets the recent messages and everything held, and disables.
    static void Clear();
};

}  // namespace brenmoor
