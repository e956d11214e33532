#include "data/saves/DataStorage.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"

namespace brenmoor {

namespace {

constexpr const char* kChannel = "storage";

void ReportWriteFailure(const std::string& path, const char* step) {
    engine::Log::Error(engine::Log::Format("Could not save {0}: {1} failed ({2})", path, step, std::strerror(errno)),
                       kChannel);
}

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

LocalDataStorage::LocalDataStorage() : LocalDataStorage(engine::Application::persistentDataPath().string()) {}

LocalDataStorage::LocalDataStorage(std::string basePersistentDataPath)
    : basePersistentDataPath(std::move(basePersistentDataPath)) {}

std::string LocalDataStorage::GetFilePath(const std::string& name) const {
    // Names are plain file names inside the data folder; anything that could leave it is refused.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return {};
    return basePersistentDataPath + "/" + name;
}

Bytes LocalDataStorage::ComputeSHA1(const Bytes& data) {
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha1(), nullptr) != 1) return {};
    digest.resize(length);
    return digest;
}

bool LocalDataStorage::CompareChecksum(const Bytes* checksum1, const Bytes* checksum2) {
    if (checksum1 == checksum2) return true;
    if (checksum1 == nullptr || checksum2 == nullptr) return false;
    return *checksum1 == *checksum2;
}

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

std::optional<Bytes> LocalDataStorage::DecodeByteFile(const Bytes& file, std::string_view name) {
    if (file.empty()) {
        engine::Log::Error(engine::Log::Format("Could not read local data {0}: the file is empty", name), kChannel);
        return std::nullopt;
    }
    size_t offset = 1;
    std::optional<Bytes> stored;
    if ((file[0] & ChecksumFlag) != 0) {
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
        ReportWriteFailure(path, "rename");
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(basePersistentDataPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    std::filesystem::create_directories(basePersistentDataPath, ec);
    const std::string temporaryPath = path + ".tmp";
    const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        ReportWriteFailure(path, "open");
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) ReportWriteFailure(path, "write");
    if (ok && ::fsync(fd) != 0) {
        ReportWriteFailure(path, "flush");
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        ReportWriteFailure(path, "close");
        ok = false;
    }
    if (!ok) {
        std::remove(temporaryPath.c_str());
        return false;
    }
    return ReplaceFile(temporaryPath, path);
}

std::optional<std::string> LocalDataStorage::ReadFile(const std::string& name, bool reportErrors) {
    const std::string path = GetFilePath(name);
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        if (reportErrors)
            engine::Log::Error(engine::Log::Format("Could not read local data {0}: {1}", name, std::strerror(errno)),
                               kChannel);
        return std::nullopt;
    }
    return text.str();
}

bool LocalDataStorage::WriteAllBytes(const std::string& name, const Bytes& bytes) {
    const Bytes file = EncodeByteFile(bytes);
    return WriteBytesToFile(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), name);
}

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
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> LocalDataStorage::ReadAllText(const std::string& name) { return ReadFile(name, true); }

std::optional<Bytes> LocalDataStorage::ReadAllBytes(const std::string& name) {
    std::optional<std::string> file = ReadFile(name, true);
    if (!file) return std::nullopt;
    return DecodeByteFile(Bytes(file->begin(), file->end()), name);
}

bool LocalDataStorage::Delete(const std::string& name) {
    const std::string path = GetFilePath(name);
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !ec;
}

}  // namespace brenmoor
