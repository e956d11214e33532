#pragma once
// Typed key-value preferences (integers, floats, texts) kept in one file in the data folder.
//
// Save() is atomic: the whole store goes to a temporary file of its own (a fresh name each
// save, never following a link) that is flushed to disk and then renamed over the old one, so
// an interrupted save, or two saves at once, leave a whole file. The file is created readable
// by the user only. A program holds the data folder's lock while it runs, so that a second
// instance on the same folder is refused. Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace brenmoor::engine {

class Preferences {
public:
    enum class ValueKind { None, Int, Float, String };

    // Nothing is read until Load().
    explicit Preferences(std::filesystem::path folder, std::string fileName = "preferences.txt");

    // Replaces the store with the saved file. A missing file gives an empty store (true); an
    // unreadable or malformed file gives an empty store and false. Malformed lines are skipped.
    bool Load();
    // Writes the store atomically; false when the file could not be written (the old one stays,
    // LastError() says why).
    bool Save();
    const std::string& LastError() const { return lastError_; }

    // The folder can hold the store: it exists or can be made, is a folder, and a file can be
    // written in it. False with the reason otherwise.
    static bool CheckFolder(const std::filesystem::path& folder, std::string& error);
    // Takes the folder's advisory lock (the file ".lock" in it) for as long as this object
    // lives, and removes temporary files that killed saves left. False with the reason when
    // another program holds it or it cannot be taken.
    bool LockFolder(std::string& error);
    bool HoldsFolderLock() const { return lockFd_ >= 0; }

    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool HasKey(std::string_view key) const;
    ValueKind KindOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // A key holding another kind of value reads as the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Changed since the last Load or Save.
    bool IsDirty() const { return dirty_; }
    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path FilePath() const { return folder_ / fileName_; }

private:
    using Value = std::variant<int32_t, float, std::string>;
    std::filesystem::path folder_;
    std::string fileName_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    std::string lastError_;
    int lockFd_ = -1;
};

}  // namespace brenmoor::engine
