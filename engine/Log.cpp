#include "engine/Log.h"

#include <cstdio>
#include <set>

namespace brenmoor::engine {
namespace {

struct LogState {
    std::recursive_mutex mutex;  // a sink may log again (it is then written through the same sink)
    LogSink sink;
    LogLevel minimum = LogLevel::Debug;
    std::set<std::string, std::less<>> muted;
};

LogState& State() {
    static LogState state;
    return state;
}

void DefaultSink(const LogRecord& record) {
    std::string line = Log::FormatLine(record);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

bool EnabledLocked(LogState& s, LogLevel level, std::string_view channel) {
    if (level < s.minimum && level < LogLevel::Error) return false;
    if (!channel.empty() && level < LogLevel::Error && s.muted.find(channel) != s.muted.end()) return false;
    return true;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "Debug";
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Exception: return "Exception";
    }
    return "Unknown";
}

void Log::Write(LogLevel level, std::string_view channel, std::string_view message, const void* context) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!EnabledLocked(s, level, channel)) return;
    LogRecord record{level, std::string(channel), std::string(message), context};
    if (s.sink) s.sink(record);
    else DefaultSink(record);
}

bool Log::IsEnabled(LogLevel level, std::string_view channel) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return EnabledLocked(s, level, channel);
}

void Log::SetMinimumLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.minimum = level;
}

LogLevel Log::MinimumLevel() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.minimum;
}

void Log::MuteChannel(std::string_view channel, bool muted) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (muted) s.muted.emplace(channel);
    else if (auto it = s.muted.find(channel); it != s.muted.end()) s.muted.erase(it);
}

LogSink Log::SetSink(LogSink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    LogSink old = std::move(s.sink);
    s.sink = std::move(sink);
    return old;
}

std::string Log::FormatLine(const LogRecord& record) {
    std::string line = fmt::format("[{0}] ", LogLevelName(record.level));
    if (!record.channel.empty()) line += fmt::format("[{0}] ", record.channel);
    line += record.message;
    return line;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](const LogRecord& r) {
        std::lock_guard lock(mutex_);
        records_.push_back(r);
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<LogRecord> LogCapture::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<std::string> LogCapture::Messages() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(records_.size());
    for (const auto& r : records_) out.push_back(r.message);
    return out;
}

size_t LogCapture::Count() const {
    std::lock_guard lock(mutex_);
    return records_.size();
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace brenmoor::engine
