#pragma once
// Settings of the build that a deployment supplies: endpoints, application ids and service
// keys. Each is read once, at first use, from the environment variable BRENMOOR_<NAME>, else
// from the settings file named by BRENMOOR_SETTINGS_FILE (lines "NAME = value", "#" starts a
// comment), else the built-in default. Values are never logged.
#include <string>
#include <string_view>

namespace brenmoor {

class BuildSettings {
public:
    static std::string Get(std::string_view name, std::string_view defaultValue);
    // Forgets what was read, so the next Get reads the environment and the file again.
    static void Reload();
};

}  // namespace brenmoor
