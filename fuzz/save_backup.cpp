// The save and its backup read together: any two files (either may be missing) in a storage of
// two files. A usable backup is never replaced by an unusable one, a tree read is always one the
// user service can play from, and when neither file is usable both are kept aside unchanged.
//
// Input: one byte of flags (1: "json_save" is there, 2: "json_save_backup" is there), then the
// main file's bytes up to the first zero byte, then the backup's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/saves/DataStorage.h"
#include "data/saves/GameSaveNode.h"
#include "data/saves/JsonGameSerializer.h"
#include "engine/Log.h"

using namespace brenmoor;

namespace {

using Serializer = JsonGameSerializer<GameSaveNode>;

// Files in memory, split into lines as the device's storage splits them.
class MemoryStorage final : public DataStorage {
public:
    bool WriteAllBytes(const std::string& name, const Bytes& bytes) override {
        files[name] = std::string(bytes.begin(), bytes.end());
        return true;
    }
    bool WriteAllLines(const std::string& name, const std::vector<std::string>& lines) override {
        std::string text;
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
        if (found == files.end()) return std::nullopt;
        std::vector<std::string> lines;
        size_t start = 0;
        const std::string& text = found->second;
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
    bool Delete(const std::string& name) override {
        files.erase(name);
        return true;
    }
    bool Exists(const std::string& name) override { return files.count(name) != 0; }

    std::map<std::string, std::string> files;
};

bool Usable(MemoryStorage& storage, const char* name) {
    std::unique_ptr<GameSaveNode> node;
    return Serializer::ReadGameSaveJson(Serializer::ReadJsonFromStorage(storage, name), node);
}

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = rest.find('\0');
    MemoryStorage storage;
    if ((flags & 1) != 0) storage.files[Serializer::GAME_SAVE_DATA_STORAGE_KEY] = std::string(rest.substr(0, split));
    if ((flags & 2) != 0)
        storage.files[Serializer::GAME_SAVE_BACKUP_DATA_STORAGE_KEY] =
            split == std::string_view::npos ? std::string() : std::string(rest.substr(split + 1));
    const std::map<std::string, std::string> before = storage.files;
    const bool mainUsable = Usable(storage, Serializer::GAME_SAVE_DATA_STORAGE_KEY);
    const bool backupUsable = Usable(storage, Serializer::GAME_SAVE_BACKUP_DATA_STORAGE_KEY);

    std::unique_ptr<GameSaveNode> tree = Serializer().ReadGameSave(storage, &storage);
    Check((tree != nullptr) == (mainUsable || backupUsable));
    if (tree != nullptr) Check(tree->IsUsableSave());
    // The main save is never written by a read.
    Check(storage.files.count(Serializer::GAME_SAVE_DATA_STORAGE_KEY) ==
          before.count(Serializer::GAME_SAVE_DATA_STORAGE_KEY));
    if (backupUsable) Check(Usable(storage, Serializer::GAME_SAVE_BACKUP_DATA_STORAGE_KEY));
    if (!mainUsable) Check(storage.files == before);

    if (tree == nullptr) {
        // Nothing is thrown away: every file is kept, byte for byte, under a name of its own.
        const std::vector<std::string> kept = Serializer::KeepSavesAside(storage, &storage, "fuzz");
        Check(kept.size() == before.size());
        Check(storage.files.size() == before.size());
        Check(!storage.Exists(Serializer::GAME_SAVE_DATA_STORAGE_KEY));
        Check(!storage.Exists(Serializer::GAME_SAVE_BACKUP_DATA_STORAGE_KEY));
        for (const auto& [name, text] : before)
            Check(storage.files[name + ".unreadable-fuzz"] == text);
    }
    return 0;
}
