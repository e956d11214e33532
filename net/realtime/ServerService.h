#pragma once
// The server side of a real-time connection: listens on an address, reports clients
// connecting and disconnecting, delivers their payloads and sends to one client or all.
#include <cstdint>
#include <span>
#include <string>

#include "engine/Event.h"

namespace brenmoor {

class ServerService {
public:
    virtual ~ServerService() = default;

    // Client index.
    virtual engine::Event<std::int32_t>& ConnectedEvent() = 0;
    virtual engine::Event<std::int32_t>& DisconnectedEvent() = 0;
    // Client index and exactly the payload bytes, valid during the call.
    virtual engine::Event<std::int32_t, std::span<const std::uint8_t>>& MessageEvent() = 0;
    virtual void Listen(const std::string& url, int port) = 0;
    virtual void SendMessage(std::int32_t connectionId, std::span<const std::uint8_t> buffer) = 0;
    virtual void BroadcastMessage(std::span<const std::uint8_t> buffer) = 0;
    virtual void Update() {}
};

}  // namespace brenmoor
