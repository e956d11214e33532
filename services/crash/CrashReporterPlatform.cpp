#include "services/crash/CrashReporterPlatform.h"

#include <thread>

namespace brenmoor {

CrashReporterPlatform& CrashReporterPlatform::Instance() {
    static CrashReporterPlatform platform;
    return platform;
}

void CrashReporterPlatform::CheckAndFixDependenciesAsync(std::function<void(CrashReporterDependencyStatus)> completion) {
    CrashReporterDependencyStatus status;
    {
        std::lock_guard lock(mutex_);
        status = status_;
    }
    // The answer comes from a worker; it is waited for here, so that the continuation it
    // hands to the main thread is always queued before this returns (start-up stays
    // frame-for-frame the same from run to run).
    std::thread worker([completion = std::move(completion), status] {
        if (completion) completion(status);
    });
    worker.join();
}

void CrashReporterPlatform::SetDependencyStatus(CrashReporterDependencyStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void CrashReporterPlatform::Log(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
    if (lines_.size() > MaxKept) lines_.pop_front();
}

void CrashReporterPlatform::RecordException(const ReportedException& exception) {
    std::lock_guard lock(mutex_);
    exceptions_.push_back(exception);
    if (exceptions_.size() > MaxKept) exceptions_.pop_front();
}

void CrashReporterPlatform::SetCustomKey(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    customKeys_.insert_or_assign(std::string(key), std::string(value));
}

std::vector<std::string> CrashReporterPlatform::lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

std::vector<ReportedException> CrashReporterPlatform::exceptions() const {
    std::lock_guard lock(mutex_);
    return {exceptions_.begin(), exceptions_.end()};
}

std::map<std::string, std::string, std::less<>> CrashReporterPlatform::customKeys() const {
    std::lock_guard lock(mutex_);
    return customKeys_;
}

void CrashReporterPlatform::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    exceptions_.clear();
    customKeys_.clear();
}

}  // namespace brenmoor
