#pragma once
// The status values of the netcode.io bridge. A client status equals the netcode.io
// client's own state value; negative values are failures.
#include <cstdint>

namespace brenmoor::NetcodeLink {

enum class NetcodeClientStatus : std::int32_t {
    None = -99,
    ConnectTokenExpired = -6,
    InvalidConnectToken = -5,
    ConnectionTimedOut = -4,
    ConnectionResponseTimeout = -3,
    ConnectionRequestTimeout = -2,
    ConnectionDenied = -1,
    Disconnected = 0,
    SendingConnectionRequest = 1,
    SendingConnectionResponse = 2,
    Connected = 3,
};

enum class NetcodeIOSupportStatus : std::int32_t {
    Available = 0,
    Unavailable = 1,
    HelperNotInstalled = 2,
    Unknown = 3
};

enum class NetcodeIOClientProtocol : std::int32_t { IPv4 = 0, IPv6 = 1 };

}  // namespace brenmoor::NetcodeLink
