#pragma once
// A netcode.io server run in the application itself through the link server, serving up to
// 10 clients, with connect tokens it issues itself so a client on the same device or
// network can connect without the backend.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/netcode/NetcodeConstants.h"
#include "engine/netcode/Server.h"
#include "net/realtime/ServerService.h"

namespace brenmoor {

namespace NetcodeLink {
class NetcodeServer;
}

class NetcodeIOServerService final : public ServerService {
public:
    static constexpr std::uint64_t protocolId = 0x726F6F6D6E657262ull;
    static constexpr int kMaxClients = 10;
    static constexpr std::int32_t kTokenTimeoutSeconds = 10;
    static constexpr std::uint64_t kTokenExpireSeconds = 0x7FFFFFFF;
    static constexpr std::uint64_t kTokenClientId = 1;

    // The 32-byte private key shared by every instance: it encrypts the private part of the
    // tokens issued here and the server checks tokens against it. Unless configured, a key
    // drawn at random once per run (tokens are issued and checked in the same process).
    static const engine::netcode::Key& privateKey();
    static void SetPrivateKey(const engine::netcode::Key& key);

    NetcodeIOServerService() = default;
    ~NetcodeIOServerService() override;

    engine::Event<std::int32_t>& ConnectedEvent() override { return connectedEvent_; }
    engine::Event<std::int32_t>& DisconnectedEvent() override { return disconnectedEvent_; }
    engine::Event<std::int32_t, std::span<const std::uint8_t>>& MessageEvent() override { return messageEvent_; }

    // A 2048-byte connect token for this server: the end point (url, port) when url is an
    // IP address in text form, otherwise no address (a token no client can use).
    std::vector<std::uint8_t> GetToken(const std::string& url, int port) const;
    void Listen(const std::string& url, int port) override;
    void SendMessage(std::int32_t connectionId, std::span<const std::uint8_t> buffer) override;
    void BroadcastMessage(std::span<const std::uint8_t> buffer) override;

    NetcodeLink::NetcodeServer* server() const { return server_; }
    // False when Listen has not run or the address could not be bound.
    bool listening() const { return listening_; }
    const std::map<std::int32_t, engine::netcode::RemoteClient>& connections() const { return connections_; }

private:
    engine::Event<std::int32_t> connectedEvent_;
    engine::Event<std::int32_t> disconnectedEvent_;
    engine::Event<std::int32_t, std::span<const std::uint8_t>> messageEvent_;
    NetcodeLink::NetcodeServer* server_ = nullptr;
    std::map<std::int32_t, engine::netcode::RemoteClient> connections_;
    std::vector<engine::Subscription> subscriptions_;
    bool listening_ = false;
};

}  // namespace brenmoor
