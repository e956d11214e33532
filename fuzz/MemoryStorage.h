// The device's two-file save storage, in memory: lines split and missing files answered as the
// device's own storage does, so that a fuzz program's reads take the paths the game takes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/saves/DataStorage.h"

namespace brenmoor::fuzzing {

// Keeps each file as one string of raw bytes under its name, whichever call wrote it, so what is
// written as lines can be read as text or bytes and the other way round. Writes replace the whole
// content and report success.
class MemoryStorage final : public DataStorage {
public:
    bool WriteAllBytes(const std::string& name, const Bytes& bytes) override {
        files[name] = std::string(bytes.begin(), bytes.end());
        return true;
    }
    bool WriteAllLines(const std::string& name, const std::vector<std::string>& lines) override {
        std::string text;
        // Each line gets a newline, the last included; a line that itself contains one reads back
        // as two.
        for (const std::string& line : lines) text += line + "\n";
        files[name] = text;
        return true;
    }
    bool WriteAllText(const std::string& name, std::string_view text) override {
        files[name] = std::string(text);
        return true;
    }
    std::optional<std::vector<std::string>> ReadAllLines(const std::string& name) override {
        auto found = files.find(name);
        // A missing file gives nullopt, while an existing empty file gives an empty list.
        if (found == files.end()) return std::nullopt;
        std::vector<std::string> lines;
        size_t start = 0;
        const std::string& text = found->second;
        // For "a\r\nb\n" the first pass takes "a\r", drops the carriage return and moves start to
        // 3; the second takes "b" and ends the loop, so a final newline adds no empty line. Blank
        // lines in between are kept.
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
            start = end + 1;
        }
        return lines;
    }
    std::optional<std::string> ReadAllText(const std::string& name) override {
        auto found = files.find(name);
        if (found == files.end()) return std::nullopt;
        return found->second;
    }
    std::optional<Bytes> ReadAllBytes(const std::string& name) override {
        auto found = files.find(name);
        if (found == files.end()) return std::nullopt;
        return Bytes(found->second.begin(), found->second.end());
    }
    // A missing file is no failure, as on the device.
    bool Delete(const std::string& name) override {
        files.erase(name);
        return true;
    }
    bool Exists(const std::string& name) override { return files.count(name) != 0; }

    // Public, so a fuzz program can plant or inspect contents directly.
    std::map<std::string, std::string> files;
};

}  // namespace brenmoor::fuzzing
