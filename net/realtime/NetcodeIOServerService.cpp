/*
 * Runs a netcode.io server inside the application and issues the connect tokens that let clients
 * join it. GetToken encrypts a token under the private key shared by the whole process, and Listen
 * hands the same key to the server it creates. Listen also subscribes to that server's events,
 * which keep connections_ up to date and are passed on with the client's slot index as the
 * connection id. SendMessage and BroadcastMessage look clients up in connections_, so they reach
 * only clients whose connect event has been dispatched.
 */
#include "net/realtime/NetcodeIOServerService.h"

#include <cmath>
#include <mutex>

#include "engine/Log.h"
#include "engine/netcode/Clock.h"
#include "engine/netcode/ConnectToken.h"
#include "engine/netcode/Crypto.h"
#include "net/realtime/ByteBuffer.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "net/realtime/NetcodeLinkServer.h"

namespace brenmoor {

namespace {

std::mutex& KeyLock() {
    static std::mutex lock;
    return lock;
}

// The key is drawn on the first call, and the language makes that initialisation happen once even
// if threads race to it.
engine::netcode::Key& KeyStorage() {
    static engine::netcode::Key key = engine::netcode::crypto::RandomKey();
    return key;
}

}  // namespace

const engine::netcode::Key& NetcodeIOServerService::privateKey() {
    std::lock_guard guard(KeyLock());
    return KeyStorage();
}

// Tokens issued before this call stay encrypted under the previous key, so set the key before
// issuing tokens or listening.
void NetcodeIOServerService::SetPrivateKey(const engine::netcode::Key& key) {
    std::lock_guard guard(KeyLock());
    KeyStorage() = key;
}

// The subscribed handlers capture this and touch connections_ and the events, so their
// subscriptions go first.
NetcodeIOServerService::~NetcodeIOServerService() { subscriptions_.clear(); }

std::vector<std::uint8_t> NetcodeIOServerService::GetToken(const std::string& url, int port) const {
    engine::netcode::ConnectTokenSettings settings;
    // The range check comes before the narrowing cast, which would otherwise wrap: port 65536
    // would turn into 0.
    if (port >= 0 && port <= 65535) {
        if (auto address = engine::netcode::Address::Parse(url, static_cast<std::uint16_t>(port))) {
            settings.publicServerAddresses = {*address};
            settings.internalServerAddresses = {*address};
        }
    }
    // Rounded down to whole seconds: 1000.9 gives 1000.
    settings.createTimestamp =
        static_cast<std::uint64_t>(std::floor(engine::netcode::SystemClock::Instance().NowSeconds()));
    settings.expireSeconds = kTokenExpireSeconds;
    settings.timeoutSeconds = kTokenTimeoutSeconds;
    settings.clientId = kTokenClientId;
    settings.protocolId = protocolId;
    // A fresh random sequence per token: the sequence is the nonce of the private part, and a
    // nonce used twice under one key would expose the keys of both tokens.
    std::array<std::uint8_t, 8> random;
    engine::netcode::crypto::RandomBytes(random);
    // Assembles the bytes lowest first: 01 02 followed by zeros contributes 0x0201, or 513. The
    // cast must precede the shift, because a byte is promoted to int, too narrow for shifts up to
    // 56.
    for (int i = 0; i < 8; ++i) settings.sequence |= static_cast<std::uint64_t>(random[i]) << (8 * i);
    engine::netcode::ConnectTokenBytes token;
    // A failed generation gives an empty vector, so callers should check for that before using the
    // token.
    if (!engine::netcode::GenerateConnectToken(settings, privateKey(), token)) return {};
    return {token.begin(), token.end()};
}

void NetcodeIOServerService::Listen(const std::string& url, int port) {
    // Throws std::logic_error if the link manager's Init has not run.
    server_ = NetcodeLink::NetcodeLinkManager::CreateServer(url, port, protocolId, kMaxClients, privateKey());
    // Every issued token carries the same client id, so clients are told apart by address.
    server_->internalServer().SetRefuseDuplicateClientIds(false);
    subscriptions_.push_back(
        server_->ClientConnectedEvent.Subscribe([this](const engine::netcode::RemoteClient& client) {
            // Stored before the event is raised, so a listener can already answer the new client
            // with SendMessage.
            connections_[client.clientIndex] = client;
            connectedEvent_.Invoke(client.clientIndex);
        }));
    subscriptions_.push_back(
        server_->ClientDisconnectedEvent.Subscribe([this](const engine::netcode::RemoteClient& client) {
            // Erased before the event is raised, so a send to this id from a listener is dropped.
            connections_.erase(client.clientIndex);
            disconnectedEvent_.Invoke(client.clientIndex);
        }));
    subscriptions_.push_back(server_->ClientMessageEvent.Subscribe(
        [this](const engine::netcode::RemoteClient& client, const NetcodeLink::ByteBuffer& buffer) {
            // The link server returns the buffer to its pool after this event, so a listener must
            // copy the bytes it wants to keep.
            messageEvent_.Invoke(client.clientIndex, buffer.data());
        }));
    listening_ = server_->StartServer();
    if (!listening_)
        engine::Log::Error("[NetcodeIOServerService.Listen] cannot listen on " + url + ":" + std::to_string(port) +
                           ": " + server_->internalServer().error());
}

void NetcodeIOServerService::SendMessage(std::int32_t connectionId, std::span<const std::uint8_t> buffer) {
    auto entry = connections_.find(connectionId);
    // An unknown id, or a call before Listen, is ignored without an error.
    if (entry == connections_.end() || server_ == nullptr) return;
    NetcodeLink::ByteBuffer payload(static_cast<std::int32_t>(buffer.size()));
    payload.BufferCopy(buffer, 0, 0, static_cast<std::int32_t>(buffer.size()));
    server_->SendPayload(entry->second, payload);
}

void NetcodeIOServerService::BroadcastMessage(std::span<const std::uint8_t> buffer) {
    for (const auto& [index, client] : connections_) SendMessage(index, buffer);
}

}  // namespace brenmoor
