#include "engine/Log.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>
#include <set>
#include <type_traits>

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

struct MalformedTemplate {};

// Leading zeros up to `precision` digits.
std::string ZeroPadded(std::string digits, int precision) {
    if (precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
    return digits;
}

bool ReadNumber(std::string_view text, size_t& i, int& value) {
    const size_t start = i;
    value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (value > 100000) return false;
        value = value * 10 + (text[i] - '0');
        ++i;
    }
    return i > start;
}

// The standard numeric formats D, X and F with an optional precision of up to two digits;
// nothing for other formats or arguments of other types.
std::optional<std::string> StandardNumeric(const fmt::basic_format_arg<fmt::format_context>& arg,
                                           std::string_view formatSpec) {
    if (formatSpec.empty() || formatSpec.size() > 3) return std::nullopt;
    const char kind = formatSpec[0];
    if (kind != 'D' && kind != 'd' && kind != 'X' && kind != 'x' && kind != 'F' && kind != 'f') return std::nullopt;
    size_t i = 1;
    int precision = -1;
    if (i < formatSpec.size() && !ReadNumber(formatSpec, i, precision)) return std::nullopt;
    if (i != formatSpec.size()) return std::nullopt;
    return fmt::visit_format_arg(
        [&](auto v) -> std::optional<std::string> {
            using V = decltype(v);
            if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool> && !std::is_same_v<V, char>) {
                using U = std::make_unsigned_t<V>;
                if (kind == 'D' || kind == 'd') {
                    bool negative = false;
                    if constexpr (std::is_signed_v<V>) negative = v < 0;
                    const U magnitude = negative ? static_cast<U>(U{0} - static_cast<U>(v)) : static_cast<U>(v);
                    std::string digits = ZeroPadded(fmt::format("{}", magnitude), precision);
                    return negative ? "-" + digits : digits;
                }
                if (kind == 'X' || kind == 'x') {
                    return ZeroPadded(
                        kind == 'X' ? fmt::format("{:X}", static_cast<U>(v)) : fmt::format("{:x}", static_cast<U>(v)),
                        precision);
                }
                return fmt::format("{:.{}f}", static_cast<double>(v), precision < 0 ? 2 : precision);
            } else if constexpr (std::is_floating_point_v<V>) {
                if (kind == 'F' || kind == 'f') return fmt::format("{:.{}f}", v, precision < 0 ? 2 : precision);
                return std::nullopt;
            } else {
                return std::nullopt;
            }
        },
        arg);
}

}  // namespace

std::string Log::FormatComposite(std::string_view format, fmt::format_args args, int count) {
    try {
        std::string out;
        out.reserve(format.size() + 16);
        size_t i = 0;
        while (i < format.size()) {
            const char c = format[i];
            if (c == '}') {
                if (i + 1 < format.size() && format[i + 1] == '}') {
                    out.push_back('}');
                    i += 2;
                    continue;
                }
                throw MalformedTemplate{};
            }
            if (c != '{') {
                out.push_back(c);
                ++i;
                continue;
            }
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out.push_back('{');
                i += 2;
                continue;
            }
            const size_t close = format.find('}', i + 1);
            if (close == std::string_view::npos) throw MalformedTemplate{};
            const std::string_view item = format.substr(i + 1, close - i - 1);
            size_t k = 0;
            int index = 0;
            if (!ReadNumber(item, k, index) || index >= count) throw MalformedTemplate{};
            while (k < item.size() && item[k] == ' ') ++k;
            int width = 0;
            bool left = false;
            if (k < item.size() && item[k] == ',') {
                ++k;
                while (k < item.size() && item[k] == ' ') ++k;
                if (k < item.size() && item[k] == '-') {
                    left = true;
                    ++k;
                }
                if (!ReadNumber(item, k, width)) throw MalformedTemplate{};
                while (k < item.size() && item[k] == ' ') ++k;
            }
            std::string_view formatSpec;
            if (k < item.size()) {
                if (item[k] != ':') throw MalformedTemplate{};
                formatSpec = item.substr(k + 1);
            }
            std::optional<std::string> text = StandardNumeric(args.get(index), formatSpec);
            if (!text) {
                const std::string pattern =
                    formatSpec.empty() ? fmt::format("{{{0}}}", index) : fmt::format("{{{0}:{1}}}", index, formatSpec);
                text = fmt::vformat(pattern, args);
            }
            if (static_cast<int>(text->size()) < width) {
                const size_t pad = static_cast<size_t>(width) - text->size();
                if (left)
                    text->append(pad, ' ');
                else
                    text->insert(0, pad, ' ');
            }
            out += *text;
            i = close + 1;
        }
        return out;
    } catch (const MalformedTemplate&) {
        return std::string(format);
    } catch (const fmt::format_error&) {
        return std::string(format);
    }
}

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
    if (s.sink)
        s.sink(record);
    else
        DefaultSink(record);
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
    if (muted)
        s.muted.emplace(channel);
    else if (auto it = s.muted.find(channel); it != s.muted.end())
        s.muted.erase(it);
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
