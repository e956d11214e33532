#pragma once
// Our crash-reporting platform: it records the breadcrumb lines, non-fatal exceptions and
// custom keys it is given (the most recent of each kind), which a crash report of this
// desktop build would carry. Its dependency check completes on a worker thread, as a phone
// SDK's does.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/diagnostics/CrashlyticsLogger.h"

namespace brenmoor {

enum class CrashReporterDependencyStatus { Available, UnavailableOther };

class CrashReporterPlatform final : public ICrashReporter {
public:
    static constexpr std::size_t MaxKept = 1000;

    // The process's platform.
    static CrashReporterPlatform& Instance();

    // Calls back once, on a worker thread, with the status of the platform's dependencies;
    // returns once the callback has run.
    void CheckAndFixDependenciesAsync(std::function<void(CrashReporterDependencyStatus)> completion);
    // What the next checks answer (tests turn the platform off).
    void SetDependencyStatus(CrashReporterDependencyStatus status);

    void Log(std::string_view line) override;
    void RecordException(const ReportedException& exception) override;
    void SetCustomKey(std::string_view key, std::string_view value) override;

    std::vector<std::string> lines() const;
    std::vector<ReportedException> exceptions() const;
    std::map<std::string, std::string, std::less<>> customKeys() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    CrashReporterDependencyStatus status_ = CrashReporterDependencyStatus::Available;
    std::deque<std::string> lines_;
    std::deque<ReportedException> exceptions_;
    std::map<std::string, std::string, std::less<>> customKeys_;
};

}  // namespace brenmoor
