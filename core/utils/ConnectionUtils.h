#pragma once
// How the device is connected, and a ping with a three-second time-out.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Routine.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class ConnectionType : int32_t { None = 0, Carrier = 1, Wifi = 2, Undefined = 3 };
BRENMOOR_ENUM(ConnectionType, None, Carrier, Wifi, Undefined)

class ConnectionUtils {
public:
    static constexpr float PING_TIMEOUT_SECONDS = 3.0f;
    static ConnectionType GetConnectionType();
    // Calls back once with the ping time in milliseconds, or -1 when no answer came within
    // the time-out. No callback, no call.
    static engine::Routine Ping(std::string ip, std::function<void(int32_t)> callback);
};

}  // namespace brenmoor
