#include "core/utils/NativeUtilities.h"

#include "core/app/GameConstants.h"
#include "engine/platform/PlatformRuntime.h"

namespace brenmoor {
namespace {
std::optional<bool> applicationContext_;
std::optional<std::string> androidNativeUtilities_;
}  // namespace

std::string NativeUtilities::ClassName() { return GameConstants::NATIVE_PLUGIN_PACKAGE + ".NativeUtilities"; }

const std::optional<std::string>& NativeUtilities::androidNativeUtilities() { return androidNativeUtilities_; }
std::optional<bool> NativeUtilities::applicationContext() { return applicationContext_; }

const std::string& NativeUtilities::PluginClass() {
    if (!androidNativeUtilities_) androidNativeUtilities_ = ClassName();
    return *androidNativeUtilities_;
}

void NativeUtilities::EnsureContext() {
    if (applicationContext_) return;
    // A failed read is passed on; the handle stays unset so that the next call tries again.
    applicationContext_ = engine::PlatformRuntime::Get().GetCurrentActivity();
}

std::string NativeUtilities::GetNetworkOperatorName() {
    EnsureContext();
    std::string name = engine::PlatformRuntime::Get().NativeCallString(PluginClass(), "getNetworkOperatorName", true);
    return name.empty() ? "N/A" : name;
}

int32_t NativeUtilities::GetSignalLevel() {
    engine::PlatformRuntime& runtime = engine::PlatformRuntime::Get();
    switch (runtime.InternetReachability()) {
        case engine::NetworkReachability::NotReachable: return 0;
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            EnsureContext();
            return runtime.NativeCallInt(PluginClass(), "getWifiSignalStrength", true);
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return runtime.NativeCallInt(PluginClass(), "getCellularSignalStrength", false);
    }
    return 0;
}

void NativeUtilities::OnApplicationLoaded() {
    EnsureContext();
    engine::PlatformRuntime::Get().NativeCallVoid(PluginClass(), "startListeningForSignalStrength", true);
}

}  // namespace brenmoor
