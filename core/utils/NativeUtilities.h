#pragma once
// The maker's native plugin: the mobile network operator and the signal level, which the
// connection analytics carry.
#include <cstdint>
#include <optional>
#include <string>

namespace brenmoor {

class NativeUtilities {
public:
    // The plugin's fully qualified class name: the build's package and "NativeUtilities".
    static std::string ClassName();
    // "N/A" when the plugin gives nothing.
    static std::string GetNetworkOperatorName();
    // 0 without a connection; the Wi-Fi level on a local network, else the cellular level.
    static int32_t GetSignalLevel();
    // Once, from the load hook: the plugin starts listening for signal strength.
    static void OnApplicationLoaded();

    // The plugin class's handle (its name) and the current activity the calls take as their
    // context; each is read on first use and kept for the run.
    static const std::optional<std::string>& androidNativeUtilities();
    static std::optional<bool> applicationContext();

private:
    static void EnsureContext();
    static const std::string& PluginClass();
};

}  // namespace brenmoor
