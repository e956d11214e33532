/*
 * Keeps named files in one data folder. Every write ends in WriteBytesToFile, which fills a
 * temporary file, flushes it and lets ReplaceFile rename it over the target, so a reader finds the
 * old content or the new, not a mixture. Every read goes through ReadFile, which holds the file to
 * maxFileBytes. Byte files carry a header with a SHA-1 digest, added by EncodeByteFile and checked
 * by DecodeByteFile, while text and lines are stored as they are. failingWrites_ remembers which
 * names are failing, so that repeated failures stay quiet until a save succeeds.
 */
#include "data/saves/DataStorage.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/app/BuildSettings.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace brenmoor {

namespace {

constexpr const char* kChannel = "storage";

// One write may take fewer bytes than asked: if 4 of 10 are taken, the next call starts at offset
// 4. An interrupted call is repeated; on any other error errno is left for the caller to report.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// The whole text must be a positive decimal number that fits 64 bits. "1048576" is used as it
// stands, while an empty text, "0", "12MB" or an overflowing number gives the default.
uint64_t LocalDataStorage::MaxFileBytesSetting() {
    const std::string text = BuildSettings::Get(MAX_FILE_BYTES_SETTING, "");
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value > 0 ? value : DEFAULT_MAX_FILE_BYTES;
}

void LocalDataStorage::ReportWriteFailure(const std::string& name, const std::string& path, const char* step,
                                          int error) {
    // insert reports true only for a name not yet in the set, so the first failure is logged as an
    // error and later ones as debug. WriteBytesToFile removes the name after a successful save.
    if (failingWrites_.insert(name).second) {
        engine::Log::Error(engine::Log::Format("Could not save {0}: {1} failed ({2}); it is tried again at the next "
                                               "save, and further failures are not logged until it saves",
                                               path, step, std::strerror(error)),
                           kChannel);
    } else {
        engine::Log::Debug(engine::Log::Format("Could not save {0} again: {1} failed ({2})", path, step,
                                               std::strerror(error)),
                           kChannel);
    }
}

LocalDataStorage::LocalDataStorage() : LocalDataStorage(engine::Application::persistentDataPath().string()) {}

LocalDataStorage::LocalDataStorage(std::string basePersistentDataPath)
    : basePersistentDataPath(std::move(basePersistentDataPath)) {}

// An empty result means the name was refused, and callers must test for it before using the path.
// An embedded NUL is refused because the system calls take C strings and would cut the path there.
std::string LocalDataStorage::GetFilePath(const std::string& name) const {
    // Names are plain file names inside the data folder; anything that could leave it is refused.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return {};
    return basePersistentDataPath + "/" + name;
}

// The buffer starts at the largest digest size and is trimmed to the length reported, 20 bytes for
// SHA-1. An empty result means that hashing failed.
Bytes LocalDataStorage::ComputeSHA1(const Bytes& data) {
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha1(), nullptr) != 1) return {};
    digest.resize(length);
    return digest;
}

bool LocalDataStorage::CompareChecksum(const Bytes* checksum1, const Bytes* checksum2) {
    // Also covers two null pointers, which count as equal; a single null is unequal to any
    // checksum.
    if (checksum1 == checksum2) return true;
    if (checksum1 == nullptr || checksum2 == nullptr) return false;
    return *checksum1 == *checksum2;
}

// Layout: the flag byte, the digest length, the digest, then the payload. A payload of 100 bytes
// makes a file of 1 + 1 + 20 + 100 = 122 bytes. DecodeByteFile depends on this order.
Bytes LocalDataStorage::EncodeByteFile(const Bytes& payload) {
    const Bytes digest = ComputeSHA1(payload);
    Bytes file;
    file.reserve(2 + digest.size() + payload.size());
    file.push_back(ChecksumFlag);
    file.push_back(static_cast<uint8_t>(digest.size()));
    file.insert(file.end(), digest.begin(), digest.end());
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

// None means unreadable or damaged; an empty payload is a valid result. Without the checksum flag
// the payload starts at byte 1 and is not verified; with a 20-byte digest it starts at byte 22.
std::optional<Bytes> LocalDataStorage::DecodeByteFile(const Bytes& file, std::string_view name) {
    if (file.empty()) {
        engine::Log::Error(engine::Log::Format("Could not read local data {0}: the file is empty", name), kChannel);
        return std::nullopt;
    }
    size_t offset = 1;
    std::optional<Bytes> stored;
    if ((file[0] & ChecksumFlag) != 0) {
        // The size test comes first so that file[1] exists and the subtraction cannot wrap. A file
        // of 10 bytes that claims a 20-byte digest fails, as 8 < 20.
        if (file.size() < 2 || file.size() - 2 < file[1]) {
            engine::Log::Error(engine::Log::Format("Could not read local data {0}: the file is too short", name),
                               kChannel);
            return std::nullopt;
        }
        stored = Bytes(file.begin() + 2, file.begin() + 2 + file[1]);
        offset = 2 + static_cast<size_t>(file[1]);
    }
    Bytes payload(file.begin() + static_cast<std::ptrdiff_t>(offset), file.end());
    if (stored) {
        const Bytes actual = ComputeSHA1(payload);
        if (!CompareChecksum(&*stored, &actual)) {
            engine::Log::Warning(std::string("checksum mismatch when loading local data ") + std::string(name),
                                 kChannel);
            return std::nullopt;
        }
    }
    return payload;
}

bool LocalDataStorage::ReplaceFile(const std::string& temporaryPath, const std::string& path) {
    if (std::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        // Saved at once, because building the strings for the report may change errno.
        const int error = errno;
        ReportWriteFailure(path.substr(path.rfind('/') + 1), path, "rename", error);
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(basePersistentDataPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new content is already in place, so a folder that cannot be opened does not
    // fail the save.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool LocalDataStorage::WriteBytesToFile(std::string_view bytes, const std::string& name) {
    const std::string path = GetFilePath(name);
    if (path.empty()) {
        engine::Log::Error(engine::Log::Format("Could not save {0}: not a plain file name", name), kChannel);
        return false;
    }
    std::error_code ec;
    // The result is not examined here; if the folder is still missing, creating the temporary file
    // below fails and is reported.
    std::filesystem::create_directories(basePersistentDataPath, ec);
    // A temporary file of this write's own, made new (never an existing file or a link), so
    // that nothing placed at a fixed name can redirect the save.
    std::string temporaryPath = path + ".tmp.XXXXXX";
    // mkostemp overwrites the X characters in place, so temporaryPath afterwards holds the real
    // name needed by the rename and the unlink. Being in the target's folder keeps the rename
    // within one file system.
    const int fd = ::mkostemp(temporaryPath.data(), O_CLOEXEC);
    if (fd < 0) {
        ReportWriteFailure(name, path, "open", errno);
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, bytes);
    if (!ok) ReportWriteFailure(name, path, "write", errno);
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on incomplete content.
    if (ok && ::fsync(fd) != 0) {
        ReportWriteFailure(name, path, "flush", errno);
        ok = false;
    }
    // The descriptor is closed on every path, but a close error is reported only when no earlier
    // step has failed.
    if (::close(fd) != 0 && ok) {
        ReportWriteFailure(name, path, "close", errno);
        ok = false;
    }
    // ReplaceFile runs only after all steps succeeded; in either failure the temporary file is
    // removed and the previous save stays untouched.
    if (!ok || !ReplaceFile(temporaryPath, path)) {
        ::unlink(temporaryPath.c_str());
        return false;
    }
    if (failingWrites_.erase(name) != 0)
        engine::Log::Warning(engine::Log::Format("Saved {0} again after failed saves", path), kChannel);
    return true;
}

// None stands for a refused name, a missing file or a failed read; an empty file gives an empty
// string.
std::optional<std::string> LocalDataStorage::ReadFile(const std::string& name, bool reportErrors) {
    const std::string path = GetFilePath(name);
    if (path.empty()) return std::nullopt;
    const auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (reportErrors)
            engine::Log::Error(engine::Log::Format("Could not read local data {0}: {1}", name, why), kChannel);
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an ordinary case and is not logged, even with reportErrors set.
        if (errno == ENOENT) return std::nullopt;
        return fail(std::strerror(errno));
    }
    struct stat info {};
    // Asking the open descriptor rather than the path makes the type and size checks apply to the
    // very file that is read.
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(std::strerror(error));
    }
    // Opening a folder for reading succeeds, so it has to be turned away here.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("it is not a file");
    }
    // Refused before anything is read: a damaged or hostile file must not take the memory.
    if (static_cast<uint64_t>(info.st_size) > maxFileBytes) {
        ::close(fd);
        return fail(engine::Log::Format("it holds {0} bytes, more than the {1} a data file may hold",
                                        static_cast<int64_t>(info.st_size), maxFileBytes));
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return fail(std::strerror(error));
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (text.size() + static_cast<size_t>(n) > maxFileBytes) {
            ::close(fd);
            return fail("it grew past the size a data file may hold");
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

bool LocalDataStorage::WriteAllBytes(const std::string& name, const Bytes& bytes) {
    const Bytes file = EncodeByteFile(bytes);
    return WriteBytesToFile(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), name);
}

// Every line gets its own '\n', the last included, so {"a", ""} becomes "a\n\n" and reads back as
// the same two lines. A line must not contain '\n' itself, or it comes back split.
bool LocalDataStorage::WriteAllLines(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return WriteBytesToFile(text, name);
}

bool LocalDataStorage::WriteAllText(const std::string& name, std::string_view text) {
    return WriteBytesToFile(text, name);
}

// Accepts both line endings and a last line without one: "a\r\nb" gives "a" and "b". An empty file
// gives an empty list, a missing one none.
std::optional<std::vector<std::string>> LocalDataStorage::ReadAllLines(const std::string& name) {
    std::optional<std::string> text = ReadFile(name, true);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // After a last line without '\n', end is the text's size, so this steps past it and ends
        // the loop.
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> LocalDataStorage::ReadAllText(const std::string& name) { return ReadFile(name, true); }

// Only for files in the WriteAllBytes format, since the first byte is taken as the flag byte and
// never returned.
std::optional<Bytes> LocalDataStorage::ReadAllBytes(const std::string& name) {
    std::optional<std::string> file = ReadFile(name, true);
    if (!file) return std::nullopt;
    return DecodeByteFile(Bytes(file->begin(), file->end()), name);
}

// lstat does not follow links, so a link whose target is gone still counts as existing, as does a
// folder.
bool LocalDataStorage::Exists(const std::string& name) {
    const std::string path = GetFilePath(name);
    struct stat info {};
    return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

bool LocalDataStorage::Rename(const std::string& name, const std::string& newName) {
    const std::string path = GetFilePath(name);
    const std::string newPath = GetFilePath(newName);
    // rename would silently replace an existing target, so a name already taken is refused first.
    if (path.empty() || newPath.empty() || Exists(newName)) return false;
    if (std::rename(path.c_str(), newPath.c_str()) != 0) {
        engine::Log::Error(engine::Log::Format("Could not rename {0} to {1}: {2}", path, newName,
                                               std::strerror(errno)),
                           kChannel);
        return false;
    }
    return true;
}

bool LocalDataStorage::Delete(const std::string& name) {
    const std::string path = GetFilePath(name);
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // Removing a file that is not there sets no error, so deleting a missing file answers true.
    return !ec;
}

}  // namespace brenmoor
