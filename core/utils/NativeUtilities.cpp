#include "core/utils/NativeUtilities.h"

#include "core/app/GameConstants.h"
#include "engine/platform/PlatformRuntime.h"

namespace brenmoor {
namespace {
bool contextRead_ = false;
}  // namespace

std::string NativeUtilities::ClassName() { return GameConstants::NATIVE_PLUGIN_PACKAGE + ".NativeUtilities"; }

void NativeUtilities::EnsureContext() {
    if (contextRead_) return;
    // A failed read is passed on; the handle stays unset so that the next call tries again.
    engine::PlatformRuntime::Get().GetCurrentActivity();
    contextRead_ = true;
}

std::string NativeUtilities::GetNetworkOperatorName() {
    EnsureContext();
    std::string name = engine::PlatformRuntime::Get().NativeCallString(ClassName(), "getNetworkOperatorName", true);
    return name.empty() ? "N/A" : name;
}

int32_t NativeUtilities::GetSignalLevel() {
    engine::PlatformRuntime& runtime = engine::PlatformRuntime::Get();
    switch (runtime.InternetReachability()) {
        case engine::NetworkReachability::NotReachable: return 0;
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            EnsureContext();
            return runtime.NativeCallInt(ClassName(), "getWifiSignalStrength", true);
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return runtime.NativeCallInt(ClassName(), "getCellularSignalStrength", false);
    }
    return 0;
}

void NativeUtilities::OnApplicationLoaded() {
    EnsureContext();
    engine::PlatformRuntime::Get().NativeCallVoid(ClassName(), "startListeningForSignalStrength", true);
}

}  // namespace brenmoor
