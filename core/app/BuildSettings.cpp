#include "core/app/BuildSettings.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>

namespace brenmoor {
namespace {

struct Store {
    std::mutex mutex;
    std::optional<std::map<std::string, std::string, std::less<>>> file;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::map<std::string, std::string, std::less<>> ReadFile() {
    std::map<std::string, std::string, std::less<>> values;
    const char* path = std::getenv("BRENMOOR_SETTINGS_FILE");
    if (path == nullptr || *path == '\0') return values;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        const size_t eq = trimmed.find('=');
        if (eq == std::string::npos) continue;
        values[Trim(std::string_view(trimmed).substr(0, eq))] = Trim(std::string_view(trimmed).substr(eq + 1));
    }
    return values;
}

}  // namespace

std::string BuildSettings::Get(std::string_view name, std::string_view defaultValue) {
    const std::string variable = "BRENMOOR_" + std::string(name);
    if (const char* value = std::getenv(variable.c_str()); value != nullptr && *value != '\0') return value;
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.file) store.file = ReadFile();
    if (auto it = store.file->find(name); it != store.file->end() && !it->second.empty()) return it->second;
    return std::string(defaultValue);
}

void BuildSettings::Reload() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.file.reset();
}

}  // namespace brenmoor
