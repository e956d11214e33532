#include "engine/Preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/Log.h"

namespace brenmoor::engine {

namespace {

constexpr std::string_view kHeader = "brenmoor-preferences 1";

// Percent-escapes blanks, control bytes and '%' so that every entry fits on one line.
void AppendEscaped(std::string& out, std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (c <= 0x20 || c == '%' || c == 0x7f) {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) return false;
        int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The whole text as a number of type T, or nothing.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

template <typename T>
void AppendNumber(std::string& out, T value) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, r.ptr);
}

// The value of a key when it holds a T; null otherwise.
template <typename T, typename Values>
const T* Held(const Values& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

template <typename Values, typename V>
void Put(Values& values, std::string_view key, V value) {
    auto it = values.find(key);
    if (it == values.end())
        values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

}  // namespace

Preferences::Preferences(std::filesystem::path folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

Preferences::~Preferences() {
    if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
}

namespace {
std::string Reason(const char* what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}
}  // namespace

bool Preferences::CheckFolder(const std::filesystem::path& folder, std::string& error) {
    if (folder.empty()) {
        error = "the data folder is empty";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "the data folder " + folder.string() + " is not a folder and cannot be made" +
                (ec ? std::string(": ") + ec.message() : std::string());
        return false;
    }
    std::string probe = (folder / ".write-check.XXXXXX").string();
    int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = Reason("cannot write in the data folder", folder, errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool Preferences::LockFolder(std::string& error) {
    if (lockFd_ >= 0) return true;
    const std::filesystem::path path = folder_ / ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Reason("cannot open the lock file", path, errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        error = e == EWOULDBLOCK
                    ? "the data folder " + folder_.string() + " is in use by another instance of the program"
                    : Reason("cannot lock the data folder", folder_, e);
        return false;
    }
    lockFd_ = fd;
    // With the lock held no save of ours is running: temporary files left by a save that was
    // killed are removed.
    std::error_code ec;
    // The data storage's own saves leave "<name>.tmp.XXXXXX".
    const std::string prefix = fileName_ + ".";
    const std::string_view dataTemporary = ".tmp.";
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        const bool own = name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0;
        const bool data = name.size() > dataTemporary.size() + 6 &&
                          name.compare(name.size() - 6 - dataTemporary.size(), dataTemporary.size(), dataTemporary) == 0;
        if ((own || data) && entry.is_regular_file(ec)) std::filesystem::remove(entry.path(), ec);
    }
    return true;
}

bool Preferences::Load() {
    values_.clear();
    dirty_ = false;
    std::ifstream in(FilePath(), std::ios::binary);
    if (!in) {
        std::error_code ec;
        return !std::filesystem::exists(FilePath(), ec);
    }
    std::string line;
    if (!std::getline(in, line) || in.eof() || line != kHeader) return false;
    std::string key, text;
    std::string dropped;
    for (int number = 2; std::getline(in, line); ++number) {
        // Every record the store writes ends with a line end: a last line without one was cut
        // off (a damaged or truncated file) and its value cannot be trusted.
        const bool cut = in.eof();
        // "<kind> <key> <value>"
        const size_t sep = line.size() >= 3 && line[1] == ' ' ? line.find(' ', 2) : std::string::npos;
        const bool keyRead = sep != std::string::npos && Unescape(std::string_view(line).substr(2, sep - 2), key);
        const auto drop = [&](const char* why) {
            dropped += (dropped.empty() ? "" : ", ") + (keyRead ? key : "line " + std::to_string(number)) + " (" +
                       why + ")";
        };
        if (cut) {
            drop("cut off at the end of the file");
            break;
        }
        if (!keyRead) {
            if (!line.empty()) drop("not a record");
            continue;
        }
        std::string_view rawValue = std::string_view(line).substr(sep + 1);
        std::optional<Value> value;
        switch (line[0]) {
            case 'i':
                if (auto v = ParseWhole<int32_t>(rawValue)) value = *v;
                break;
            case 'f':
                if (auto v = ParseWhole<float>(rawValue)) value = *v;
                break;
            case 's':
                if (Unescape(rawValue, text)) value = text;
                break;
            default: break;
        }
        if (value)
            values_[key] = std::move(*value);
        else
            drop("unreadable value");
    }
    // Values are never logged, only what was lost.
    if (!dropped.empty())
        Log::Error("The preferences file " + FilePath().string() +
                       " is damaged; its whole records are kept, and these were dropped: " + dropped,
                   "preferences");
    return true;
}

bool Preferences::Save() {
    std::string out(kHeader);
    out.push_back('\n');
    for (const auto& [key, value] : values_) {
        // "<kind> <key> <value>"
        out += std::holds_alternative<int32_t>(value) ? "i " : std::holds_alternative<float>(value) ? "f " : "s ";
        AppendEscaped(out, key);
        out.push_back(' ');
        if (const auto* i = std::get_if<int32_t>(&value))
            AppendNumber(out, *i);
        else if (const auto* f = std::get_if<float>(&value))
            AppendNumber(out, *f);
        else
            AppendEscaped(out, std::get<std::string>(value));
        out.push_back('\n');
    }

    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path target = FilePath();
    // A temporary file of this save's own, made new (never an existing file or a link), so
    // that saves at once never write into each other's file.
    std::string temp = (folder_ / (fileName_ + ".XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        lastError_ = Reason("cannot create a temporary file in", folder_, errno);
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, out.data(), out.size()) && ::fsync(fd) == 0;
    int e = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        lastError_ = Reason("cannot write", target, e);
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    dirty_ = false;
    lastError_.clear();
    return true;
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

Preferences::ValueKind Preferences::KindOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return ValueKind::None;
    switch (it->second.index()) {
        case 0: return ValueKind::Int;
        case 1: return ValueKind::Float;
        default: return ValueKind::String;
    }
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto* held = Held<int32_t>(values_, key);
    return held ? *held : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const auto* held = Held<float>(values_, key);
    return held ? *held : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* held = Held<std::string>(values_, key);
    return held ? *held : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    Put(values_, key, value);
    dirty_ = true;
}

void Preferences::SetFloat(std::string_view key, float value) {
    Put(values_, key, value);
    dirty_ = true;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Put(values_, key, std::string(value));
    dirty_ = true;
}

}  // namespace brenmoor::engine
