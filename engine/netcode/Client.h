#pragma once
// The netcode.io 1.01 client. Beyond the published protocol it queues outgoing payloads
// (each may carry a stopwatch started when it actually leaves), ticks under its own lock,
// can disconnect without telling the server, sends keep-alives after a settable idle
// time, and stamps every received datagram with the time the socket read it.
//
// Threads: Connect, Disconnect*, and TryTick take the client's lock; state changes and
// received payloads are raised while it is held, on the thread that causes them. Send takes
// no lock. A receive thread reads the socket while a connection is open.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

#include "engine/netcode/Address.h"
#include "engine/netcode/NetcodeConstants.h"

namespace brenmoor::engine::netcode {

class IClock;
class Stopwatch;

enum class ClientState : int {
    ImmediatelyDisconnected = -98,
    ConnectTokenExpired = -6,
    InvalidConnectToken = -5,
    ConnectionTimedOut = -4,
    ChallengeResponseTimedOut = -3,
    ConnectionRequestTimedOut = -2,
    ConnectionDenied = -1,
    Disconnected = 0,
    SendingConnectionRequest = 1,
    SendingChallengeResponse = 2,
    Connected = 3,
};

const char* ToString(ClientState state);

// An operation the current state does not allow.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Client {
public:
    using HandlerId = std::uint64_t;
    using StateChangedHandler = std::function<void(ClientState)>;
    // Payload bytes (valid only during the call), their count, and the receive stamp in
    // 100 ns UTC ticks.
    using MessageReceivedHandler = std::function<void(const std::uint8_t*, int, std::int64_t)>;

    // With no connection a connected client times out after this much silence.
    static constexpr double kConnectedTimeoutSeconds = 30.0;
    static constexpr double kDefaultKeepAliveSeconds = 1.0 / kPacketSendRate;

    Client();
    explicit Client(IClock& clock);
    // Disconnects (telling the server when connected) without raising handlers.
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Begins connecting with a 2048-byte public connect token. Requires Disconnected
    // (InvalidOperationError otherwise); a malformed token sets InvalidConnectToken at once.
    void Connect(std::span<const std::uint8_t> connectToken);
    // When connected, sends the disconnect packet ten times; then Disconnected, socket
    // closed, queued payloads dropped.
    void Disconnect();
    void DisconnectWithoutNotifyingServer();
    // One protocol tick at the clock's time, unless Disconnected.
    void TryTick();
    // Queues a payload (1 to 1200 bytes) for the next tick. InvalidOperationError unless
    // connected; std::invalid_argument for a size the protocol cannot carry.
    void Send(std::span<const std::uint8_t> data, Stopwatch* stopwatchToStart = nullptr);

    ClientState state() const;
    int clientIndex() const;
    int maxClients() const;
    // The server address in use while connecting or connected.
    std::optional<Address> serverAddress() const;

    int tickRate() const;
    // 1 to 1000; std::out_of_range otherwise.
    void SetTickRate(int tickRate);
    double keepAlive() const;
    void SetKeepAlive(double seconds);

    HandlerId AddStateChangedHandler(StateChangedHandler handler);
    void RemoveStateChangedHandler(HandlerId id);
    HandlerId AddMessageReceivedHandler(MessageReceivedHandler handler);
    void RemoveMessageReceivedHandler(HandlerId id);

    // Packets of each type this client has sent, for statistics and tests.
    std::uint64_t sentPacketCount(PacketType type) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace brenmoor::engine::netcode
