#pragma once
// The save of a root node kept as a one-line JSON file, "json_save", with the copy
// "json_save_backup". The backup is refreshed with the main save's text at every successful
// read; a main save that is unreadable, or reads into a tree its user cannot use (a root class
// with IsUsableSave() says which are usable), never replaces the backup and falls back to it.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/saves/DataStorage.h"
#include "data/saves/Json.h"
#include "data/saves/JsonNode.h"
#include "engine/Log.h"

namespace brenmoor {

template <class T>
class GameSerializer {
public:
    virtual ~GameSerializer() = default;
    virtual void DeleteGameSave(DataStorage& dataStorage, DataStorage* localDataStorage) = 0;
    virtual bool WriteGameSave(DataStorage& dataStorage, const T& node) = 0;
    virtual std::unique_ptr<T> ReadGameSave(DataStorage& dataStorage, DataStorage* localDataStorage) = 0;
};

template <class T>
class JsonGameSerializer : public GameSerializer<T> {
public:
    static constexpr const char* GAME_SAVE_DATA_STORAGE_KEY = "json_save";
    static constexpr const char* GAME_SAVE_BACKUP_DATA_STORAGE_KEY = "json_save_backup";

    void DeleteGameSave(DataStorage& dataStorage, DataStorage* localDataStorage) override {
        dataStorage.Delete(GAME_SAVE_DATA_STORAGE_KEY);
        dataStorage.Delete(GAME_SAVE_BACKUP_DATA_STORAGE_KEY);
        if (localDataStorage != nullptr && localDataStorage != &dataStorage)
            localDataStorage->Delete(GAME_SAVE_BACKUP_DATA_STORAGE_KEY);
    }

    // Replaces the main save only; false (the old save kept) when the write fails.
    bool WriteGameSave(DataStorage& dataStorage, const T& node) override {
        return dataStorage.WriteAllLines(GAME_SAVE_DATA_STORAGE_KEY, {node.ToJSONString()});
    }

    std::unique_ptr<T> ReadGameSave(DataStorage& dataStorage, DataStorage* localDataStorage) override {
        DataStorage* second = localDataStorage != &dataStorage ? localDataStorage : nullptr;
        std::unique_ptr<T> node;
        std::optional<std::string> json = ReadJsonFromStorage(dataStorage, GAME_SAVE_DATA_STORAGE_KEY);
        if (ReadGameSaveJson(json, node)) {
            dataStorage.WriteAllLines(GAME_SAVE_BACKUP_DATA_STORAGE_KEY, {*json});
            if (second != nullptr) second->WriteAllLines(GAME_SAVE_BACKUP_DATA_STORAGE_KEY, {*json});
            return node;
        }
        // Going back to the backup loses what the main save had since: never silently.
        const char* why = dataStorage.Exists(GAME_SAVE_DATA_STORAGE_KEY) ? "could not be read" : "is missing";
        if (ReadGameSaveJson(ReadJsonFromStorage(dataStorage, GAME_SAVE_BACKUP_DATA_STORAGE_KEY), node) ||
            (second != nullptr &&
             ReadGameSaveJson(ReadJsonFromStorage(*second, GAME_SAVE_BACKUP_DATA_STORAGE_KEY), node))) {
            engine::Log::Warning(std::string("The game save ") + GAME_SAVE_DATA_STORAGE_KEY + " " + why +
                                     "; using its backup " + GAME_SAVE_BACKUP_DATA_STORAGE_KEY,
                                 "storage");
            return node;
        }
        return nullptr;
    }

    // Moves every save file that is there (all unusable once ReadGameSave gave none) to a name
    // of its own, the file's name followed by ".unreadable-" and the tag (and a number when that
    // name is taken), so that a new save replaces nothing. Answers the names given.
    static std::vector<std::string> KeepSavesAside(DataStorage& dataStorage, DataStorage* localDataStorage,
                                                   const std::string& tag) {
        std::vector<std::string> kept;
        const auto keep = [&](DataStorage& storage, const char* name) {
            if (!storage.Exists(name)) return;
            const std::string base = std::string(name) + ".unreadable-" + tag;
            for (int n = 1; n < 100; ++n) {
                const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
                if (storage.Exists(aside)) continue;
                if (storage.Rename(name, aside)) kept.push_back(aside);
                return;
            }
        };
        keep(dataStorage, GAME_SAVE_DATA_STORAGE_KEY);
        keep(dataStorage, GAME_SAVE_BACKUP_DATA_STORAGE_KEY);
        if (localDataStorage != nullptr && localDataStorage != &dataStorage)
            keep(*localDataStorage, GAME_SAVE_BACKUP_DATA_STORAGE_KEY);
        return kept;
    }

    // The first line of the file; none when it is missing or has no lines.
    static std::optional<std::string> ReadJsonFromStorage(DataStorage& dataStorage, const std::string& name) {
        std::optional<std::vector<std::string>> lines = dataStorage.ReadAllLines(name);
        if (!lines || lines->empty()) return std::nullopt;
        return std::move(lines->front());
    }

    // A node only for text that is a JSON object, reads without error and, for a root class
    // that can tell, makes a usable save.
    static bool ReadGameSaveJson(const std::optional<std::string>& json, std::unique_ptr<T>& node) {
        node.reset();
        if (!json || json->empty()) return false;
        try {
            const JsonValue parsed = Json::Deserialize(*json);
            if (!parsed.IsObject()) return false;
            node = JsonNode::Create<T>(parsed);
        } catch (const std::exception&) {
            node.reset();
        }
        if constexpr (requires(const T& tree) { tree.IsUsableSave(); }) {
            if (node != nullptr && !node->IsUsableSave()) node.reset();
        }
        return node != nullptr;
    }
};

}  // namespace brenmoor
