#include "core/diagnostics/CrashlyticsLogger.h"

#include <deque>
#include <mutex>
#include <typeinfo>
#include <utility>

#include "engine/Log.h"

namespace brenmoor {
namespace {

constexpr size_t kKept = 256;

struct State {
    std::mutex mutex;
    std::deque<std::string> recent;
    ICrashReporter* reporter = nullptr;
    bool enabled = false;
    std::deque<std::pair<DateTime, std::string>> logQueue;
    std::deque<ReportedException> exceptionQueue;
    std::size_t droppedLines = 0;
    std::size_t droppedExceptions = 0;
    std::function<DateTime()> clock;
};

State& TheState() {
    static State state;
    return state;
}

void TwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// Written under the lock.
void Write(State& state, const DateTime& time, std::string_view message) {
    if (state.reporter != nullptr) state.reporter->Log(CrashlyticsLogger::FormatLine(time, message));
}

}  // namespace

std::string CrashlyticsLogger::FormatLine(const DateTime& utc, std::string_view message) {
    std::string line;
    line.reserve(message.size() + 16);
    line += '<';
    TwoDigits(line, utc.Hour());
    line += ':';
    TwoDigits(line, utc.Minute());
    line += ':';
    TwoDigits(line, utc.Second());
    line += ':';
    const int millisecond = utc.Millisecond();
    line += static_cast<char>('0' + millisecond / 100);
    TwoDigits(line, millisecond % 100);
    line += "> ";
    line += message;
    return line;
}

void CrashlyticsLogger::SetClock(std::function<DateTime()> clock) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.clock = std::move(clock);
}

void CrashlyticsLogger::SetReporter(ICrashReporter* reporter) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.reporter = reporter;
}

void CrashlyticsLogger::Log(std::string_view message) {
    {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        const DateTime now = state.clock ? state.clock() : DateTime::UtcNow();
        state.recent.emplace_back(message);
        if (state.recent.size() > kKept) state.recent.pop_front();
        if (state.enabled) {
            Write(state, now, message);
        } else {
            state.logQueue.emplace_back(now, std::string(message));
            if (state.logQueue.size() > MaxQueued) {
                state.logQueue.pop_front();
                ++state.droppedLines;
            }
        }
    }
    engine::Log::Debug(message, "crash");
}

void CrashlyticsLogger::LogException(const std::exception& exception) {
    LogException(ReportedException{typeid(exception).name(), exception.what()});
}

void CrashlyticsLogger::LogException(ReportedException exception) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    if (state.enabled) {
        if (state.reporter != nullptr) state.reporter->RecordException(exception);
        return;
    }
    state.exceptionQueue.push_back(std::move(exception));
    if (state.exceptionQueue.size() > MaxQueued) {
        state.exceptionQueue.pop_front();
        ++state.droppedExceptions;
    }
}

void CrashlyticsLogger::SetEnabled(bool enabled) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.enabled = enabled;
    if (!enabled) return;
    if (state.droppedLines > 0 || state.droppedExceptions > 0) {
        const DateTime first = state.logQueue.empty() ? DateTime::UtcNow() : state.logQueue.front().first;
        Write(state, first,
              "[CrashlyticsLogger.SetEnabled] " + std::to_string(state.droppedLines) + " lines and " +
                  std::to_string(state.droppedExceptions) + " exceptions were dropped before crash reporting started");
    }
    for (const auto& [time, message] : state.logQueue) Write(state, time, message);
    state.logQueue.clear();
    if (state.reporter != nullptr)
        for (const ReportedException& exception : state.exceptionQueue) state.reporter->RecordException(exception);
    state.exceptionQueue.clear();
    state.droppedLines = 0;
    state.droppedExceptions = 0;
}

bool CrashlyticsLogger::isEnabled() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.enabled;
}

std::size_t CrashlyticsLogger::queuedLineCount() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.logQueue.size();
}

std::size_t CrashlyticsLogger::queuedExceptionCount() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.exceptionQueue.size();
}

std::vector<std::string> CrashlyticsLogger::Recent() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return {state.recent.begin(), state.recent.end()};
}

void CrashlyticsLogger::Clear() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.recent.clear();
    state.logQueue.clear();
    state.exceptionQueue.clear();
    state.droppedLines = 0;
    state.droppedExceptions = 0;
    state.enabled = false;
}

}  // namespace brenmoor
