#pragma once
// The netcode.io 1.01 server: up to 256 clients on one UDP socket. It checks connect
// tokens against its private key, challenges each new address, keeps one slot per
// connected client with its keys, sequence and replay window, sends keep-alives and frees
// silent slots.
//
// Threads: Update (its own thread after StartThread, or the caller's) reads the socket and
// raises the three events outside the server's lock; SendPayload and DisconnectClient may
// be called from any thread. Set the events before Start.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/netcode/Address.h"
#include "engine/netcode/ConnectToken.h"
#include "engine/netcode/NetcodeConstants.h"

namespace brenmoor::engine::netcode {

class IClock;

struct RemoteClient {
    int clientIndex = -1;
    std::uint64_t clientId = 0;
    Address address;
    UserData userData{};
};

class Server {
public:
    using ClientHandler = std::function<void(const RemoteClient&)>;
    // Payload bytes (valid only during the call) and their count.
    using PayloadHandler = std::function<void(const RemoteClient&, const std::uint8_t*, int)>;

    // `ip` is the address in text form the server binds to and finds in tokens (0.0.0.0 or
    // :: bind every interface and match tokens by port). maxClients is 1 to 256
    // (std::invalid_argument otherwise).
    Server(int maxClients, std::string ip, int port, std::uint64_t protocolId,
           std::span<const std::uint8_t> privateKey);
    Server(int maxClients, std::string ip, int port, std::uint64_t protocolId, std::span<const std::uint8_t> privateKey,
           IClock& clock);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds the socket. False (with the reason in error()) when the address does not parse
    // or cannot be bound.
    bool Start();
    // Runs Update on a thread of the server's own every `intervalSeconds` or when a
    // datagram arrives. Needs Start.
    void StartThread(double intervalSeconds = 0.005);
    // Disconnects every client (with the redundant disconnect packets), stops the thread
    // and closes the socket.
    void Stop();
    bool running() const;
    const std::string& error() const;
    // The bound address (with the port the system chose for port 0).
    Address address() const;

    // Reads every waiting datagram, sends keep-alives, frees timed-out slots, then raises
    // the events of what happened (payloads, connections and disconnections in order).
    void Update();

    // False when no client with that index (and, when given, that id) is connected or the
    // size is not 1 to 1200.
    bool SendPayload(int clientIndex, std::span<const std::uint8_t> payload, std::uint64_t clientId = 0);
    // With the redundant disconnect packets.
    bool DisconnectClient(int clientIndex, std::uint64_t clientId = 0);

    // Whether a second connection with the id of a connected client is ignored (true unless
    // set; a token issuer that gives every client the same id turns it off).
    void SetRefuseDuplicateClientIds(bool refuse);

    int maxClients() const;
    int connectedClientCount() const;
    bool ClientConnected(int clientIndex) const;

    ClientHandler onClientConnected;
    ClientHandler onClientDisconnected;
    PayloadHandler onPayloadReceived;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace brenmoor::engine::netcode
