/*
 * Runs the server side of the handshake and of the connected clients. A request carrying a valid
 * connect token earns its address an encryption entry and a challenge; the echoed response turns
 * that entry into a slot, and from then on packets are read with the slot's keys. Update, called
 * by the owner or by the optional thread, drains the socket, then handles timeouts and
 * keep-alives. Events gather in `pending` under `lock` and are raised after it is released, with
 * `updateLock` still held. Handlers may therefore call SendPayload or DisconnectClient, but must
 * not call Update or Stop.
 */
#include "engine/netcode/Server.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/netcode/ChallengeToken.h"
#include "engine/netcode/Clock.h"
#include "engine/netcode/Crypto.h"
#include "engine/netcode/Packet.h"
#include "engine/netcode/ReplayProtection.h"
#include "engine/netcode/UdpSocket.h"

namespace brenmoor::engine::netcode {

namespace {

// One place for a client. Connecting assigns a fresh Slot{} and FreeSlot does so again, so the
// sequence, replay window and times do not carry over to the next client.
struct Slot {
    bool connected = false;
    // Set by the first keep-alive or payload read from the client; until then it may not know its
    // slot index.
    bool confirmed = false;
    RemoteClient client;
    Key sendKey{};
    Key receiveKey{};
    // Number of the next packet sent to this client, and so its nonce: it has to go up with each
    // packet written under sendKey.
    std::uint64_t sequence = 0;
    double lastSendTime = 0;
    double lastReceiveTime = 0;
    std::int32_t timeoutSeconds = 0;
    ReplayProtection replay;
};

// The keys of an address that has sent a valid connection request, until it goes silent:
// `timeout` seconds after the request that made or refreshed it, and `timeout` seconds after
// the last packet it sent. A negative timeout keeps the keys until the address connects or
// the table needs the entry.
struct EncryptionEntry {
    bool used = false;
    Address address;
    Key sendKey{};
    Key receiveKey{};
    double lastAccessTime = 0;
    double expireTime = 0;
    std::int32_t timeoutSeconds = 0;
};

// A connect token seen, by the tag of its private part, with the address that used it.
struct TokenEntry {
    bool used = false;
    std::array<std::uint8_t, kMacBytes> mac{};
    Address address;
    double time = 0;
};

enum class EventKind { Connected, Disconnected, Payload };

struct ServerEvent {
    EventKind kind;
    RemoteClient client;
    std::vector<std::uint8_t> payload;
};

}  // namespace

// State behind Server. The functions that touch the slots, tables, buffers or `pending` expect the
// caller to hold `lock`; Raise is called without it.
struct Server::Impl {
    Impl(int max, std::string ipText, int portNumber, std::uint64_t protocol, std::span<const std::uint8_t> key,
         IClock& c)
        : clock(c), maxClients(max), ip(std::move(ipText)), port(portNumber), protocolId(protocol) {
        if (max < 1 || max > kMaxClients)
            throw std::invalid_argument("netcode server: 1 to 256 clients, not " + std::to_string(max));
        if (key.size() != kKeyBytes) throw std::invalid_argument("netcode server: the private key has 32 bytes");
        std::copy(key.begin(), key.end(), privateKey.begin());
        crypto::Init();
        // The tables get their full size here and are not resized later, so pointers and
        // references into them stay valid. There are 4 key entries and 8 token entries per client,
        // or 1024 and 2048 for 256 clients.
        slots.resize(static_cast<std::size_t>(max));
        encryption.resize(static_cast<std::size_t>(max) * 4);
        tokens.resize(static_cast<std::size_t>(max) * 8);
    }

    IClock& clock;
    const int maxClients;
    const std::string ip;
    const int port;
    const std::uint64_t protocolId;
    Key privateKey{};

    mutable std::mutex lock;
    std::mutex updateLock;  // one Update at a time; taken before `lock`
    UdpSocket socket;
    Address boundAddress;
    std::string error;
    std::atomic<bool> started{false};
    std::thread thread;
    std::atomic<bool> stopThread{false};

    Key challengeKey{};
    std::uint64_t challengeSequence = 0;
    std::uint64_t globalSequence = kGlobalSequenceStart;
    std::vector<Slot> slots;
    std::vector<EncryptionEntry> encryption;
    std::vector<TokenEntry> tokens;
    int connectedCount = 0;
    bool refuseDuplicateIds = true;
    // Filled under `lock`, swapped out by Update and Stop. An event from DisconnectClient waits
    // here for the next of those.
    std::vector<ServerEvent> pending;
    std::array<std::uint8_t, kMaxPacketBytes> packetOut{};
    std::array<std::uint8_t, 2048> packetIn{};
    std::array<std::uint8_t, 2048> scratch{};

    // ---- lookups ----

    int FindSlot(const Address& address) const {
        for (int i = 0; i < maxClients; ++i) {
            if (slots[i].connected && slots[i].client.address == address) return i;
        }
        return -1;
    }
    int FindSlotById(std::uint64_t clientId) const {
        // With duplicates allowed, -1 makes both callers go on as if the id were free.
        if (!refuseDuplicateIds) return -1;
        for (int i = 0; i < maxClients; ++i) {
            if (slots[i].connected && slots[i].client.clientId == clientId) return i;
        }
        return -1;
    }
    int FindFreeSlot() const {
        for (int i = 0; i < maxClients; ++i) {
            if (!slots[i].connected) return i;
        }
        return -1;
    }

    static bool Expired(const EncryptionEntry& e, double time) {
        // With a timeout of 5, a request at 100 gives expireTime 105. Silence ends the entry at
        // 105 by the first test; a packet at 104 moves lastAccessTime, yet the second test ends it
        // just after 105.
        return (e.timeoutSeconds > 0 && time - e.lastAccessTime >= e.timeoutSeconds) || e.expireTime < time;
    }

    EncryptionEntry* FindEncryption(const Address& address, double time) {
        for (EncryptionEntry& e : encryption) {
            if (!e.used || !(e.address == address)) continue;
            if (Expired(e, time)) {
                e.used = false;
                return nullptr;
            }
            return &e;
        }
        return nullptr;
    }

    EncryptionEntry* AddEncryption(const Address& address, const Key& sendKey, const Key& receiveKey, double time,
                                   double expireTime, std::int32_t timeoutSeconds) {
        EncryptionEntry* target = nullptr;
        // An address keeps one entry: with a second, FindEncryption could stop at the first and
        // use the older keys.
        for (EncryptionEntry& e : encryption) {
            if (e.used && e.address == address) {
                target = &e;
                break;
            }
        }
        if (target == nullptr) {
            for (EncryptionEntry& e : encryption) {
                // An expired entry is reused unless its address still holds a slot. Null from here
                // means a full table, and ProcessRequest then drops the request without an answer.
                if (!e.used || (Expired(e, time) && FindSlot(e.address) < 0)) {
                    target = &e;
                    break;
                }
            }
        }
        if (target == nullptr) return nullptr;
        target->used = true;
        target->address = address;
        target->sendKey = sendKey;
        target->receiveKey = receiveKey;
        target->lastAccessTime = time;
        target->expireTime = expireTime;
        target->timeoutSeconds = timeoutSeconds;
        return target;
    }

    void RemoveEncryption(const Address& address) {
        for (EncryptionEntry& e : encryption) {
            if (e.used && e.address == address) e.used = false;
        }
    }

    // False when the token was used from another address.
    bool RecordToken(std::span<const std::uint8_t> mac, const Address& address, double time) {
        // `oldest` ends as a free entry if there is one, else as the entry with the lowest time.
        // Finding a candidate does not stop the loop, because the same tag may sit further on.
        TokenEntry* oldest = &tokens[0];
        for (TokenEntry& t : tokens) {
            if (t.used && std::memcmp(t.mac.data(), mac.data(), kMacBytes) == 0) {
                if (!(t.address == address)) return false;
                t.time = time;
                return true;
            }
            if (!t.used) {
                if (oldest->used) oldest = &t;
            } else if (oldest->used && t.time < oldest->time) {
                oldest = &t;
            }
        }
        oldest->used = true;
        std::memcpy(oldest->mac.data(), mac.data(), kMacBytes);
        oldest->address = address;
        oldest->time = time;
        return true;
    }

    bool IsOurAddress(const std::vector<Address>& addresses) const {
        for (const Address& a : addresses) {
            // Bound to the wildcard address, the server has no single IP to compare, so a matching
            // address type and port are enough.
            if (boundAddress.IsUnspecified() ? (a.type == boundAddress.type && a.port == boundAddress.port)
                                             : a == boundAddress)
                return true;
        }
        return false;
    }

    // ---- sending ----

    void SendRaw(const Address& to, std::size_t size) {
        if (size > 0) socket.SendTo(to, std::span<const std::uint8_t>(packetOut.data(), size));
    }

    void SendToSlot(Slot& slot, PacketType type, std::span<const std::uint8_t> body, double time) {
        SendRaw(slot.client.address,
                WriteEncryptedPacket(type, body, slot.sequence++, protocolId, slot.sendKey, packetOut));
        slot.lastSendTime = time;
    }

    void SendKeepAlive(int index, double time) {
        Slot& slot = slots[index];
        KeepAlivePacket packet{static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(maxClients)};
        SendRaw(slot.client.address,
                WriteKeepAlivePacket(packet, slot.sequence++, protocolId, slot.sendKey, packetOut));
        slot.lastSendTime = time;
    }

    // The receiver has no slot, so this uses the server-wide counter, whose values from 1 << 63
    // stay apart from slot sequences counted from 0 under the same key.
    void SendDenied(const Address& to, const Key& key) {
        SendRaw(to,
                WriteEncryptedPacket(PacketType::ConnectionDenied, {}, globalSequence++, protocolId, key, packetOut));
    }

    void FreeSlot(int index, bool notifyClient, double time) {
        Slot& slot = slots[index];
        if (!slot.connected) return;
        if (notifyClient) {
            // UDP may lose packets and nothing acknowledges a disconnect, so it is repeated, each
            // copy under its own sequence.
            for (int i = 0; i < kNumDisconnectPackets; ++i) SendToSlot(slot, PacketType::Disconnect, {}, time);
        }
        pending.push_back({EventKind::Disconnected, slot.client, {}});
        // Without this, a late copy of the connection response could still be decrypted with the
        // stored keys and take a slot again.
        RemoveEncryption(slot.client.address);
        // The reset comes last: the sends, the event and RemoveEncryption read the slot's client.
        slot = Slot{};
        --connectedCount;
    }

    // ---- receiving ----

    void ProcessRequest(const Address& from, std::span<const std::uint8_t> bytes, double time) {
        ConnectionRequestPacket request;
        if (!ReadConnectionRequest(bytes, protocolId, request)) return;
        // The token is dead from the start of the second it names: with 100, a time of 99.9 passes
        // and 100.0 does not.
        if (static_cast<double>(request.expireTimestamp) <= std::floor(time)) return;
        // Decrypts a copy, since the tag at the end of request.privateData (bytes 1008 to 1023) is
        // needed below to identify the token.
        PrivateTokenBytes plain = request.privateData;
        if (!ConnectTokenPrivate::Decrypt(plain, protocolId, request.expireTimestamp, request.sequence, privateKey))
            return;
        ConnectTokenPrivate token;
        if (!ConnectTokenPrivate::Read(plain, token)) return;
        if (!IsOurAddress(token.serverAddresses)) return;
        if (FindSlot(from) >= 0 || FindSlotById(token.clientId) >= 0) return;
        std::span<const std::uint8_t> mac(request.privateData.data() + kConnectTokenPrivateBytes - kMacBytes,
                                          kMacBytes);
        // Recorded after the token decrypted and named this server, so junk requests cannot fill
        // the table.
        if (!RecordToken(mac, from, time)) return;
        if (connectedCount >= maxClients) {
            SendDenied(from, token.serverToClientKey);
            return;
        }
        // The keys live on the request's own time, not the token's: a request that arrives in
        // the token's last moments must still be able to finish its handshake.
        const double keysExpireTime =
            token.timeoutSeconds >= 0 ? time + token.timeoutSeconds : std::numeric_limits<double>::infinity();
        // A negative timeout makes the expiry infinite, so such an entry does not run out by time.
        if (AddEncryption(from, token.serverToClientKey, token.clientToServerKey, time, keysExpireTime,
                          token.timeoutSeconds) == nullptr)
            return;
        // The client id and user data travel inside the challenge, encrypted with challengeKey,
        // and come back in the response. Meanwhile the server stores the keys and timeout for the
        // address, but not the id.
        ChallengeToken challengeToken{token.clientId, token.userData};
        ChallengePacket challenge;
        challenge.challengeSequence = challengeSequence++;
        challengeToken.Write(challenge.challengeData);
        if (!ChallengeToken::Encrypt(challenge.challengeData, challenge.challengeSequence, challengeKey)) return;
        SendRaw(from, WriteChallengePacket(PacketType::ConnectionChallenge, challenge, globalSequence++, protocolId,
                                           token.serverToClientKey, packetOut));
    }

    // Finishes the handshake. Decrypting the echoed token with challengeKey shows that this server
    // issued it during the current run.
    void ProcessResponse(const Address& from, std::span<const std::uint8_t> body, EncryptionEntry& entry, double time) {
        ChallengePacket challenge;
        if (!ParseChallengeBody(body, challenge)) return;
        if (!ChallengeToken::Decrypt(challenge.challengeData, challenge.challengeSequence, challengeKey)) return;
        ChallengeToken token;
        if (!ChallengeToken::Read(challenge.challengeData, token)) return;
        // Tested again, as another address may have connected with this id, or filled the last
        // slot, since the request.
        if (FindSlotById(token.clientId) >= 0) return;
        const int index = FindFreeSlot();
        if (index < 0) {
            SendDenied(from, entry.sendKey);
            return;
        }
        Slot& slot = slots[index];
        slot = Slot{};
        slot.connected = true;
        slot.client.clientIndex = index;
        slot.client.clientId = token.clientId;
        slot.client.address = from;
        slot.client.userData = token.userData;
        slot.sendKey = entry.sendKey;
        slot.receiveKey = entry.receiveKey;
        // Needed at once: Step checks timeouts right after reading packets, and a time left at 0
        // could free the slot again there.
        slot.lastReceiveTime = time;
        slot.timeoutSeconds = entry.timeoutSeconds;
        ++connectedCount;
        SendKeepAlive(index, time);
        pending.push_back({EventKind::Connected, slot.client, {}});
    }

    void ProcessPacket(const Address& from, std::span<const std::uint8_t> bytes, double time) {
        if (bytes.empty()) return;
        // An encrypted packet has 1 to 8 in the high four bits of its first byte, so 0 can only be
        // a request.
        if (bytes[0] == 0) {
            ProcessRequest(from, bytes, time);
            return;
        }
        const int index = FindSlot(from);
        EncryptionEntry* entry = nullptr;
        const Key* key = nullptr;
        ReplayProtection* replay = nullptr;
        // A slot wins over an encryption entry, which stays in the table after connecting; reading
        // through the slot brings in its replay window.
        if (index >= 0) {
            key = &slots[index].receiveKey;
            replay = &slots[index].replay;
        } else {
            entry = FindEncryption(from, time);
            if (entry == nullptr) return;
            key = &entry->receiveKey;
        }
        PacketView view;
        if (ReadEncryptedPacket(bytes, kServerAcceptedPackets, protocolId, *key, replay, scratch, view) !=
            ReadStatus::Ok)
            return;
        if (index < 0) {
            entry->lastAccessTime = time;
            if (view.type == PacketType::ConnectionResponse) ProcessResponse(from, view.body, *entry, time);
            return;
        }
        Slot& slot = slots[index];
        switch (view.type) {
            case PacketType::KeepAlive:
                slot.lastReceiveTime = time;
                slot.confirmed = true;
                break;
            case PacketType::Payload:
                slot.lastReceiveTime = time;
                slot.confirmed = true;
                pending.push_back({EventKind::Payload, slot.client, {view.body.begin(), view.body.end()}});
                break;
            case PacketType::Disconnect: FreeSlot(index, false, time); break;
            // For example a repeated connection response after the slot was made; it does not
            // count as a sign of life.
            default: break;
        }
    }

    // Reads what the socket holds before looking at timeouts, so a packet that has already arrived
    // can still save its client. One `time` serves the whole pass.
    void Step(double time) {
        Address from;
        for (;;) {
            int size = socket.ReceiveFrom(from, packetIn);
            if (size <= 0) break;
            ProcessPacket(from, std::span<const std::uint8_t>(packetIn.data(), static_cast<std::size_t>(size)), time);
        }
        for (int i = 0; i < maxClients; ++i) {
            Slot& slot = slots[i];
            if (!slot.connected) continue;
            if (slot.timeoutSeconds > 0 && time - slot.lastReceiveTime >= slot.timeoutSeconds) {
                FreeSlot(i, true, time);
                continue;
            }
            // Any send to the slot resets lastSendTime, so a client that gets payloads more often
            // than every 0.1 s receives no extra keep-alives from here.
            if (slot.lastSendTime + 1.0 / kPacketSendRate <= time) SendKeepAlive(i, time);
        }
    }

    void Raise(Server& owner, std::vector<ServerEvent>& events) {
        for (const ServerEvent& e : events) {
            switch (e.kind) {
                case EventKind::Connected:
                    if (owner.onClientConnected) owner.onClientConnected(e.client);
                    break;
                case EventKind::Disconnected:
                    if (owner.onClientDisconnected) owner.onClientDisconnected(e.client);
                    break;
                case EventKind::Payload:
                    if (owner.onPayloadReceived)
                        owner.onPayloadReceived(e.client, e.payload.data(), static_cast<int>(e.payload.size()));
                    break;
            }
        }
    }
};

Server::Server(int maxClients, std::string ip, int port, std::uint64_t protocolId,
               std::span<const std::uint8_t> privateKey)
    : Server(maxClients, std::move(ip), port, protocolId, privateKey, SystemClock::Instance()) {}

Server::Server(int maxClients, std::string ip, int port, std::uint64_t protocolId,
               std::span<const std::uint8_t> privateKey, IClock& clock)
    : impl_(std::make_unique<Impl>(maxClients, std::move(ip), port, protocolId, privateKey, clock)) {}

Server::~Server() {
    onClientConnected = nullptr;
    onClientDisconnected = nullptr;
    onPayloadReceived = nullptr;
    Stop();
}

bool Server::Start() {
    Impl& s = *impl_;
    std::lock_guard guard(s.lock);
    if (s.started.load()) return true;
    // Checked before the cast below, which would turn 70000 into 4464.
    if (s.port < 0 || s.port > 65535) {
        s.error = "port out of range: " + std::to_string(s.port);
        return false;
    }
    auto address = Address::Parse(s.ip, static_cast<std::uint16_t>(s.port));
    if (!address) {
        s.error = "not an IP address: " + s.ip;
        return false;
    }
    if (!s.socket.Open(*address, &s.error)) return false;
    s.boundAddress = s.socket.localAddress();
    // A new key per start makes challenges of an earlier run fail to decrypt, so their sequence
    // can begin at 0 again.
    s.challengeKey = crypto::RandomKey();
    s.challengeSequence = 0;
    s.globalSequence = kGlobalSequenceStart;
    s.started.store(true);
    return true;
}

void Server::StartThread(double intervalSeconds) {
    Impl& s = *impl_;
    if (!s.started.load() || s.thread.joinable()) return;
    // 0.016 becomes 16 ms; 0.0001 would round to 0 and is raised to 1, so that the loop does not
    // spin.
    const int waitMs = std::max(1, static_cast<int>(std::lround(intervalSeconds * 1000.0)));
    s.stopThread.store(false);
    s.thread = std::thread([this, waitMs] {
        while (!impl_->stopThread.load()) {
            impl_->socket.Wait(waitMs);
            if (impl_->stopThread.load()) break;
            Update();
        }
    });
}

void Server::Stop() {
    Impl& s = *impl_;
    // Join before taking updateLock: the thread may be inside Update waiting for it, and the join
    // would then not return.
    if (s.thread.joinable()) {
        s.stopThread.store(true);
        s.socket.Wake();
        s.thread.join();
    }
    std::lock_guard updateGuard(s.updateLock);
    std::vector<ServerEvent> events;
    {
        std::lock_guard guard(s.lock);
        if (!s.started.load()) return;
        const double time = s.clock.NowSeconds();
        // Done before Close, since FreeSlot still has to send the disconnect packets.
        for (int i = 0; i < s.maxClients; ++i) s.FreeSlot(i, true, time);
        s.socket.Close();
        for (auto& e : s.encryption) e.used = false;
        for (auto& t : s.tokens) t.used = false;
        s.started.store(false);
        events.swap(s.pending);
    }
    s.Raise(*this, events);
}

bool Server::running() const { return impl_->started.load(); }
const std::string& Server::error() const { return impl_->error; }

Address Server::address() const {
    std::lock_guard guard(impl_->lock);
    return impl_->boundAddress;
}

void Server::Update() {
    Impl& s = *impl_;
    // Held through Raise as well, which keeps the events of two Updates on different threads in
    // order.
    std::lock_guard updateGuard(s.updateLock);
    std::vector<ServerEvent> events;
    {
        std::lock_guard guard(s.lock);
        if (!s.started.load()) return;
        s.Step(s.clock.NowSeconds());
        events.swap(s.pending);
    }
    s.Raise(*this, events);
}

bool Server::SendPayload(int clientIndex, std::span<const std::uint8_t> payload, std::uint64_t clientId) {
    Impl& s = *impl_;
    if (payload.empty() || payload.size() > kMaxPayloadBytes) return false;
    std::lock_guard guard(s.lock);
    if (!s.started.load() || clientIndex < 0 || clientIndex >= s.maxClients) return false;
    Slot& slot = s.slots[clientIndex];
    // An id other than 0 guards against an index that has passed to another client since the
    // caller looked it up; 0 skips the test.
    if (!slot.connected || (clientId != 0 && slot.client.clientId != clientId)) return false;
    const double time = s.clock.NowSeconds();
    // Until the client has answered, each payload follows a keep-alive that tells it its slot.
    if (!slot.confirmed) s.SendKeepAlive(clientIndex, time);
    s.SendToSlot(slot, PacketType::Payload, payload, time);
    return true;
}

bool Server::DisconnectClient(int clientIndex, std::uint64_t clientId) {
    Impl& s = *impl_;
    std::lock_guard guard(s.lock);
    if (!s.started.load() || clientIndex < 0 || clientIndex >= s.maxClients) return false;
    Slot& slot = s.slots[clientIndex];
    if (!slot.connected || (clientId != 0 && slot.client.clientId != clientId)) return false;
    // The event is raised by the next Update or Stop, not here.
    s.FreeSlot(clientIndex, true, s.clock.NowSeconds());
    return true;
}

void Server::SetRefuseDuplicateClientIds(bool refuse) {
    std::lock_guard guard(impl_->lock);
    impl_->refuseDuplicateIds = refuse;
}

int Server::maxClients() const { return impl_->maxClients; }

int Server::connectedClientCount() const {
    std::lock_guard guard(impl_->lock);
    return impl_->connectedCount;
}

bool Server::ClientConnected(int clientIndex) const {
    std::lock_guard guard(impl_->lock);
    return clientIndex >= 0 && clientIndex < impl_->maxClients && impl_->slots[clientIndex].connected;
}

}  // namespace brenmoor::engine::netcode
