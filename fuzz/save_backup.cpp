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
#include <string>
#include <string_view>
#include <vector>

#include "data/saves/GameSaveNode.h"
#include "data/saves/JsonGameSerializer.h"
#include "engine/Log.h"
#include "MemoryStorage.h"

using namespace brenmoor;

namespace {

using Serializer = JsonGameSerializer<GameSaveNode>;

using fuzzing::MemoryStorage;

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
