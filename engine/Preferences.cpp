#include "engine/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <system_error>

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

}  // namespace

Preferences::Preferences(std::filesystem::path folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

bool Preferences::Load() {
    values_.clear();
    dirty_ = false;
    std::ifstream in(FilePath(), std::ios::binary);
    if (!in) {
        std::error_code ec;
        return !std::filesystem::exists(FilePath(), ec);
    }
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    std::string key, text;
    while (std::getline(in, line)) {
        // "<kind> <key> <value>"
        if (line.size() < 3 || line[1] != ' ') continue;
        size_t sep = line.find(' ', 2);
        if (sep == std::string::npos) continue;
        std::string_view rawKey = std::string_view(line).substr(2, sep - 2);
        std::string_view rawValue = std::string_view(line).substr(sep + 1);
        if (!Unescape(rawKey, key)) continue;
        switch (line[0]) {
            case 'i': {
                int32_t v = 0;
                auto r = std::from_chars(rawValue.data(), rawValue.data() + rawValue.size(), v);
                if (r.ec == std::errc() && r.ptr == rawValue.data() + rawValue.size()) values_[key] = v;
                break;
            }
            case 'f': {
                float v = 0;
                auto r = std::from_chars(rawValue.data(), rawValue.data() + rawValue.size(), v);
                if (r.ec == std::errc() && r.ptr == rawValue.data() + rawValue.size()) values_[key] = v;
                break;
            }
            case 's':
                if (Unescape(rawValue, text)) values_[key] = text;
                break;
            default:
                break;
        }
    }
    return true;
}

bool Preferences::Save() {
    std::string out(kHeader);
    out.push_back('\n');
    char buffer[64];
    for (const auto& [key, value] : values_) {
        if (std::holds_alternative<int32_t>(value)) {
            out += "i ";
            AppendEscaped(out, key);
            auto r = std::to_chars(buffer, buffer + sizeof buffer, std::get<int32_t>(value));
            out.push_back(' ');
            out.append(buffer, r.ptr);
        } else if (std::holds_alternative<float>(value)) {
            out += "f ";
            AppendEscaped(out, key);
            auto r = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
            out.push_back(' ');
            out.append(buffer, r.ptr);
        } else {
            out += "s ";
            AppendEscaped(out, key);
            out.push_back(' ');
            AppendEscaped(out, std::get<std::string>(value));
        }
        out.push_back('\n');
    }

    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path target = FilePath();
    const std::filesystem::path temp = folder_ / (fileName_ + ".tmp");
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t length = out.size();
    const bool interrupted = interruptAfter_.has_value();
    if (interrupted) {
        length = std::min(length, *interruptAfter_);
        interruptAfter_.reset();
    }
    bool ok = WriteAll(fd, out.data(), length) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (interrupted) return false;  // the process "died" here: no rename, the old file stays
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    dirty_ = false;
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
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int32_t>(it->second)) return defaultValue;
    return std::get<int32_t>(it->second);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
    return std::get<float>(it->second);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::string(defaultValue);
    return std::get<std::string>(it->second);
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), value);
    else it->second = value;
    dirty_ = true;
}

void Preferences::SetFloat(std::string_view key, float value) {
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), value);
    else it->second = value;
    dirty_ = true;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), std::string(value));
    else it->second = std::string(value);
    dirty_ = true;
}

}  // namespace brenmoor::engine
