#pragma once
// Places that hold named files. LocalDataStorage keeps them in the persistent data folder;
// every write goes to a temporary file of its own (a fresh name each write, never following a
// link) that is flushed to disk and then renamed over the old one, so a file is either the old
// or the new version, never a torn mix. A file larger than a bound far above any real save is
// refused before it is read. Byte files carry an
// integrity header: flags (4 = a checksum follows), the checksum length (20), the SHA-1 digest
// of the payload, then the payload.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brenmoor {

using Bytes = std::vector<uint8_t>;

class DataStorage {
public:
    virtual ~DataStorage() = default;
    // Writes answer whether the file now holds the new content; a failure is logged and the
    // old file is left as it was.
    virtual bool WriteAllBytes(const std::string& name, const Bytes& bytes) = 0;
    virtual bool WriteAllLines(const std::string& name, const std::vector<std::string>& lines) = 0;
    virtual bool WriteAllText(const std::string& name, std::string_view text) = 0;
    // None when the file is missing or unreadable.
    virtual std::optional<std::vector<std::string>> ReadAllLines(const std::string& name) = 0;
    virtual std::optional<std::string> ReadAllText(const std::string& name) = 0;
    virtual std::optional<Bytes> ReadAllBytes(const std::string& name) = 0;
    // Removes the file when it exists; false only when it exists and cannot be removed.
    virtual bool Delete(const std::string& name) = 0;
    virtual void Flush() {}
    // Something (readable or not) is kept under the name.
    virtual bool Exists(const std::string& name) { return ReadAllText(name).has_value(); }
    // Gives a file a new name, replacing nothing; false when it cannot.
    virtual bool Rename(const std::string& name, const std::string& newName) {
        if (Exists(newName)) return false;
        std::optional<std::string> text = ReadAllText(name);
        return text && WriteAllText(newName, *text) && Delete(name);
    }
};

class LocalDataStorage : public DataStorage {
public:
    static constexpr uint8_t ChecksumFlag = 4;
    static constexpr uint8_t Sha1Length = 20;
    // The setting that bounds the size of a file read (bytes), and its default: far above any
    // real save, so that a damaged or hostile file cannot take the memory of the device.
    static constexpr const char* MAX_FILE_BYTES_SETTING = "MAX_DATA_FILE_BYTES";
    static constexpr uint64_t DEFAULT_MAX_FILE_BYTES = 16u * 1024u * 1024u;
    static uint64_t MaxFileBytesSetting();

    // The application's persistent data folder.
    LocalDataStorage();
    explicit LocalDataStorage(std::string basePersistentDataPath);

    std::string basePersistentDataPath;
    // Larger files read as none, with an error.
    uint64_t maxFileBytes = MaxFileBytesSetting();

    bool WriteAllBytes(const std::string& name, const Bytes& bytes) override;
    bool WriteAllLines(const std::string& name, const std::vector<std::string>& lines) override;
    bool WriteAllText(const std::string& name, std::string_view text) override;
    std::optional<std::vector<std::string>> ReadAllLines(const std::string& name) override;
    std::optional<std::string> ReadAllText(const std::string& name) override;
    std::optional<Bytes> ReadAllBytes(const std::string& name) override;
    bool Delete(const std::string& name) override;
    // Anything at the path, a folder or a link too.
    bool Exists(const std::string& name) override;
    bool Rename(const std::string& name, const std::string& newName) override;

    // basePersistentDataPath + "/" + name; empty for a name that is not a plain file name.
    std::string GetFilePath(const std::string& name) const;

    // The byte-file form of a payload, and the payload of a byte file (none, with the warning
    // "checksum mismatch when loading local data " + name, when the digest does not match; none
    // when the file is too short for its header).
    static Bytes EncodeByteFile(const Bytes& payload);
    static std::optional<Bytes> DecodeByteFile(const Bytes& file, std::string_view name);
    static Bytes ComputeSHA1(const Bytes& data);
    static bool CompareChecksum(const Bytes* checksum1, const Bytes* checksum2);

protected:
    // The last step of a write: puts the flushed temporary file in place of the old one.
    virtual bool ReplaceFile(const std::string& temporaryPath, const std::string& path);

private:
    bool WriteBytesToFile(std::string_view bytes, const std::string& name);
    std::optional<std::string> ReadFile(const std::string& name, bool reportErrors);
    // A file that keeps failing to save is reported once, until it saves again.
    void ReportWriteFailure(const std::string& name, const std::string& path, const char* step, int error);
    std::set<std::string> failingWrites_;
};

}  // namespace brenmoor
