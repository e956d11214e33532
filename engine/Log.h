#pragma once
// The one log of the platform: levels, named channels, a replaceable sink.
//
// Message templates are the game's composite format, known only at run time: "{0}", "{1}" ...
// with an optional alignment ("{0,5}" right, "{0,-5}" left) and format ("{0:D2}" digits of an
// integer, "{0:X4}" hexadecimal, "{0:F2}" fixed-point; other formats are fmt's); "{{" and "}}"
// are plain braces. A template that cannot be read is written as it is rather than thrown: a
// log line must never stop the game. Arguments read as the templates' authors wrote them: a
// truth value is "True" or "False", an enumeration value its member's name (its number when
// it has no table or names no member).
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/core.h>

#include "engine/reflection/EnumInfo.h"

namespace brenmoor::engine {

enum class LogLevel : int { Debug = 0, Info = 1, Warning = 2, Error = 3, Exception = 4 };

const char* LogLevelName(LogLevel level);

struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string channel;  // empty: no channel
    std::string message;
    const void* context = nullptr;  // the object the entry points at (a scene object), not owned
};

using LogSink = std::function<void(const LogRecord&)>;

namespace log_detail {
template <typename T>
decltype(auto) FormatArgument(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return std::string_view(value ? "True" : "False");
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (HasEnumInfo<T>) {
            const std::string_view name = EnumName(value);
            if (!name.empty()) return std::string(name);
        }
        return std::to_string(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else {
        return (value);
    }
}
}  // namespace log_detail

class Log {
public:
    // Writes one record through the sink when its level is at least the minimum level and
    // its channel is not muted. Thread-safe; the sink is called under the log's lock.
    static void Write(LogLevel level, std::string_view channel, std::string_view message,
                      const void* context = nullptr);

    static void Debug(std::string_view message, std::string_view channel = {}) {
        Write(LogLevel::Debug, channel, message);
    }
    static void Info(std::string_view message, std::string_view channel = {}) {
        Write(LogLevel::Info, channel, message);
    }
    static void Warning(std::string_view message, std::string_view channel = {}) {
        Write(LogLevel::Warning, channel, message);
    }
    static void Error(std::string_view message, std::string_view channel = {}) {
        Write(LogLevel::Error, channel, message);
    }
    static void Exception(std::string_view message, std::string_view channel = {}) {
        Write(LogLevel::Exception, channel, message);
    }

    // Formats a run-time template with positional fields; on a malformed template the
    // template itself is returned.
    template <typename... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        return FormatComposite(format, fmt::make_format_args(log_detail::FormatArgument(args)...),
                               static_cast<int>(sizeof...(Args)));
    }
    static std::string FormatComposite(std::string_view format, fmt::format_args args, int count);

    template <typename... Args>
    static void WriteFormat(LogLevel level, std::string_view channel, std::string_view format, const Args&... args) {
        if (!IsEnabled(level, channel)) return;
        Write(level, channel, Format(format, args...));
    }

    // Whether a record of this level and channel would be written.
    static bool IsEnabled(LogLevel level, std::string_view channel = {});

    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    // Muted channels drop every record below Error; errors and exceptions are always written.
    static void MuteChannel(std::string_view channel, bool muted = true);

    // Replaces the sink; an empty function restores the default (stderr). Returns the old one.
    static LogSink SetSink(LogSink sink);
    // The default sink's line: "[Warning] [net] message" (the channel part only when set).
    static std::string FormatLine(const LogRecord& record);
};

// Captures every record written while it lives (tests). Restores the previous sink.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> Records() const;
    // Messages only, in order.
    std::vector<std::string> Messages() const;
    size_t Count() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
    LogSink previous_;
};

}  // namespace brenmoor::engine
