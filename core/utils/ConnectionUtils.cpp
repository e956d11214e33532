#include "core/utils/ConnectionUtils.h"

#include "engine/Time.h"
#include "engine/platform/PlatformRuntime.h"

namespace brenmoor {

ConnectionType ConnectionUtils::GetConnectionType() {
    switch (engine::PlatformRuntime::Get().InternetReachability()) {
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return ConnectionType::Carrier;
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return ConnectionType::Wifi;
        case engine::NetworkReachability::NotReachable: return ConnectionType::None;
    }
    return ConnectionType::None;
}

engine::Routine ConnectionUtils::Ping(std::string ip, std::function<void(int32_t)> callback) {
    engine::PlatformRuntime& runtime = engine::PlatformRuntime::Get();
    const int32_t ping = runtime.StartPing(ip);
    float elapsed = 0.0f;
    while (runtime.PingTime(ping) < 0 && elapsed <= PING_TIMEOUT_SECONDS) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    if (callback) callback(runtime.PingTime(ping) >= 0 ? runtime.PingTime(ping) : -1);
}

}  // namespace brenmoor
