// The preference file: any bytes on disk load as a store (malformed lines skipped, a bad
// header an empty store) and the store writes out again, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Preferences.h"

using namespace brenmoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / ("fuzz_preferences_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    {
        std::ofstream out(folder / "preferences.txt", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Preferences prefs(folder);
    (void)prefs.Load();
    (void)prefs.GetInt("a");
    (void)prefs.GetString("s");
    (void)prefs.GetFloat("f");
    return 0;
}
